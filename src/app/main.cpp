// SPDX-License-Identifier: MIT
#include "startup.h"

// Hands the arguments to RunProgram and returns its result as exit code.
int main(int argc, char* argv[]) { return zelvo::app::RunProgram(argc, argv); }
