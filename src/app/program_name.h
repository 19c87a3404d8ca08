// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace zelvo::app {

// The running program file's name without its folder and last extension: the
// error dialog's caption and the first word of every line the program writes.
// Renaming the file renames the program. Read from the system, not from the
// command line or the application object, so that it is the same before the
// application exists (a start-up that fails, --help) as after.
//
//   /usr/bin/pzelvo                            -> "pzelvo"
//   C:\Program Files\pzelvo\bin\pzelvo.exe     -> "pzelvo"
//   /tmp/rechner.v2 (a renamed copy)           -> "rechner"
[[nodiscard]] QString ProgramName();

}  // namespace zelvo::app
