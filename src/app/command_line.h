// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

namespace zelvo::app {

// Exit code of a command line with an option that neither the program nor Qt knows.
inline constexpr int kUsageExitCode = 2;

// Answers the program's own options, which need no display. Returns the exit
// code when the program is to end here, nothing when it is to go on. Every
// text names the program by its file's name (ProgramName).
//   pzelvo --version     prints "pzelvo 1.0.0", returns 0
//   pzelvo --help        prints a short German usage, returns 0
[[nodiscard]] std::optional<int> AnswerProgramOptions(int argc, char** argv);

// Reads what is left of the command line once the application object has
// taken the options that Qt and its platform plugin know: any option still
// there is one that nobody reads. Returns the exit code when the program is
// to end here, nothing when it is to open its window.
//   pzelvo --fast        names the option on standard error, returns 2
//   pzelvo file          returns nothing: arguments that are no options stay ignored
[[nodiscard]] std::optional<int> RejectUnknownOption(int argc, char** argv);

}  // namespace zelvo::app
