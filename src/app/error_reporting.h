#pragma once

#include <concepts>
#include <exception>
#include <utility>

namespace zelvo::app {

// Reports an error that escaped one of our event handlers, then returns so
// that the event loop goes on. A second error while the dialog for the first
// is still open ends the program at once with exit code 0 and no second
// dialog; an error while the program is ending that way is ignored.
void HandleException(const std::exception& error);

// Shows the error dialog for `error` and acts on the button chosen: "&OK",
// Escape and the close box return, "Abort" ends the program at once with exit
// code 0. Shows nothing before the application is set up, while it is
// shutting down, or once "Abort" has been chosen.
//
//   message "\"x\" is an invalid float" -> first line "\"x\" is an invalid float."
//   message "Done."                      -> first line "Done." (no second full stop)
void ShowException(const std::exception& error);

// HandleException for the exception being handled; call only inside a catch
// block. An exception of no std::exception type is reported as an unknown one.
void HandleCurrentException() noexcept;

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
