// SPDX-License-Identifier: MIT
#include "application.h"

#include "error_reporting.h"

namespace zelvo::app {

// Wraps Qt's delivery in a catch-all; the report is made inside the handler, while the exception
// is still the current one, and the event then counts as not handled.
bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleCurrentException();
        return false;
    }
}

}  // namespace zelvo::app
