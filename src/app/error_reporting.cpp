#include "error_reporting.h"

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "application.h"
#include "error_dialog.h"
#include "uzelvo.h"

namespace zelvo::app {

namespace {

enum class HandlerState { Idle, DialogOpen, Ending };

HandlerState handlerState = HandlerState::Idle;

// Ends the process without unwinding: the call may come from deep inside a
// modal loop nested in an event handler, where neither returning nor running
// Qt's teardown is safe.
[[noreturn]] void EndProgramNow() {
    handlerState = HandlerState::Ending;
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}

QString MessageWithFullStop(const std::exception& error) {
    QString message = QString::fromUtf8(error.what());
    if (!message.isEmpty() && !message.endsWith(u'.')) {
        message += u'.';
    }
    return message;
}

QWidget* DialogParent() {
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    return fzelvo;
}

}  // namespace

void HandleException(const std::exception& error) {
    if (handlerState == HandlerState::Ending) {
        return;
    }
    if (handlerState == HandlerState::DialogOpen) {
        EndProgramNow();
    }
    if (QCoreApplication::instance() != nullptr) {
        if (QWidget* grabber = QWidget::mouseGrabber()) {
            grabber->releaseMouse();
        }
    }
    ShowException(error);
}

void ShowException(const std::exception& error) {
    if (handlerState == HandlerState::Ending) {
        return;
    }
    const QString message = MessageWithFullStop(error);
    if (!Application::canShowDialogs()) {
        return;
    }
    const QString text = message +
                         QStringLiteral("\n\nPress OK to ignore and risk data corruption.") +
                         QStringLiteral("\nPress Abort to kill the program.");

    QWidget* const parent = DialogParent();
    ErrorDialog dialog(Application::title(), text, parent);
    handlerState = HandlerState::DialogOpen;
    dialog.exec();
    if (dialog.choice() == ErrorDialog::Choice::Abort) {
        EndProgramNow();
    }
    handlerState = HandlerState::Idle;
    // Not every window manager, and no display without one, hands the focus
    // back to the window the dialog was modal to.
    if (parent != nullptr) {
        parent->activateWindow();
    }
}

void HandleCurrentException() noexcept {
    try {
        throw;
    } catch (const std::exception& error) {
        HandleException(error);
    } catch (...) {
        HandleException(std::runtime_error("Unknown exception"));
    }
}

}  // namespace zelvo::app
