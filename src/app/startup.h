// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>

#include "number_settings.h"

class QApplication;

namespace zelvo::app {

class Tfzelvo;

// The two steps of start-up that can fail, replaceable so that a test can make
// either fail; the program runs with the defaults.
struct StartupSteps {
    std::function<zelvo::NumberSettings()> loadNumberSettings;
    std::function<std::unique_ptr<Tfzelvo>(zelvo::NumberSettings)> createMainWindow;

    static StartupSteps Defaults();
};

// Sets the application object up for the program's window: its icon and
// desktop entry, what a screen reader is told, Qt's translations, on Windows
// the reload of the separators when the regional settings change, and from
// here on errors shown in the error dialog.
void SetUpApplication(QApplication& application);

// Starts the program and runs it until its window closes:
//  0. reads the command line: --help and --version end it here (exit code 0),
//  1. loads the regional number settings,
//  2. sets up the application object (from here on errors are shown), which
//     takes Qt's options from the command line; an option left over ends the
//     program (exit code 2),
//  3. creates the main window and shows it with the focus in eA,
//  4. runs the event loop.
// Returns 0 after the window has closed. An error in steps 1 to 3 returns 217:
// before step 2 is done after one line on standard error, afterwards after
// the error dialog. Without a display it prints one line with the platform's
// reason and returns 217.
int RunProgram(int& argc, char** argv, const StartupSteps& steps = StartupSteps::Defaults());

}  // namespace zelvo::app
