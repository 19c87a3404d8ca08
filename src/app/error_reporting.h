// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <concepts>
#include <exception>
#include <utility>

class QCoreApplication;
class QWidget;

namespace zelvo::app {

// Exit code of a program that an error ended: "Abort" in the error dialog, a
// second error while the dialog is open, or a start-up that failed.
inline constexpr int kErrorExitCode = 217;

// The program's main window, or null while there is none.
using MainWindowSource = QWidget* (*)();

// From now until `application` is about to quit, errors are shown in the
// error dialog: modal to the active window, or to `mainWindow()` when no
// window is active. A modal dialog blocks the window it is modal to; the
// window itself says what it does while blocked. Start-up calls this once the
// application is set up; before, no dialog can show an error.
void ShowErrorsInDialogs(QCoreApplication& application, MainWindowSource mainWindow);

// Reports an error that escaped one of our event handlers, then returns so
// that the event loop goes on. A second error while the dialog for the first
// is still open ends the program at once with exit code 217 and no second
// dialog, its message written to standard error; an error while the program
// is ending that way is ignored.
void HandleException(const std::exception& error);

// Shows the error dialog for `error` and acts on the button chosen: "&OK",
// Escape and the close box return, "Abort" ends the program at once with exit
// code 217. Shows nothing before ShowErrorsInDialogs, once the application is
// about to quit, or once "Abort" has been chosen.
//
//   message "\"x\" is an invalid float" -> first line "\"x\" is an invalid float."
//   message "Done."                      -> first line "Done." (no second full stop)
void ShowException(const std::exception& error);

// HandleException for the exception being handled; call only inside a catch
// block. An exception of no std::exception type is reported as an unknown one.
void HandleCurrentException() noexcept;

// Writes the exception being handled as one line "pzelvo: message." to
// standard error (ProgramName), for an error that no dialog can show.
void WriteCurrentErrorLine() noexcept;

// The whole message of an error with a full stop appended where it lacks one.
// Our own errors may quote typed text with a NUL in it, which what() would cut.
[[nodiscard]] QString MessageWithFullStop(const std::exception& error);

// Runs one of our event handlers so that no exception ever unwinds through
// Qt's frames: whatever escapes the handler is reported here.
template <std::invocable Handler>
void Guarded(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        HandleCurrentException();
    }
}

}  // namespace zelvo::app
