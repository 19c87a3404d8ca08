// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

namespace zelvo::app {

// Exit code of a command line with an option that neither the program nor Qt knows.
inline constexpr int kUsageExitCode = 2;

// Reads the command line before anything needs a display. Returns the exit
// code when the program is to end here, nothing when it is to open its window.
//   pzelvo --version     prints "pzelvo 1.0.0", returns 0
//   pzelvo --help        prints a short German usage, returns 0
//   pzelvo --fast        names the option on standard error, returns 2
//   pzelvo -style X      returns nothing: Qt's own options are Qt's to read
//   pzelvo file          returns nothing: arguments that are no options stay ignored
[[nodiscard]] std::optional<int> HandleCommandLine(int argc, char** argv);

}  // namespace zelvo::app
