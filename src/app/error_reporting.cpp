// SPDX-License-Identifier: MIT
#include "error_reporting.h"

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "error_dialog.h"
#include "error_dialog_text.h"
#include "errors.h"
#include "program_name.h"

namespace zelvo::app {

namespace {

// Reports exceptions in a modal dialog or as one line on standard error, with the state below
// guarding against nested errors. HandleCurrentException rethrows to recover the error's type,
// HandleException ends the program if a dialog is already open, and otherwise ShowException runs
// the dialog and acts on its button. The state returns to Idle after "&OK", while Ending is final.
// ShowErrorsInDialogs has to run first, or ShowException returns without showing anything.
enum class HandlerState { Idle, DialogOpen, Ending };

HandlerState handlerState = HandlerState::Idle;
MainWindowSource mainWindowSource = nullptr;
bool showingDialogs = false;

// Ends the process without unwinding: the call may come from deep inside a
// modal loop nested in an event handler, where neither returning nor running
// Qt's teardown is safe.
[[noreturn]] void EndProgramNow() {
    handlerState = HandlerState::Ending;
    // _Exit runs no exit handlers and need not flush the C streams, so buffered output could be
    // lost without this.
    std::fflush(nullptr);
    std::_Exit(kErrorExitCode);
}

// Our own errors may quote typed text with a NUL in it, which what() would cut.
std::string WholeMessage(const std::exception& error) {
    if (const auto* ours = dynamic_cast<const zelvo::Error*>(&error)) {
        return std::string(ours->message());
    }
    return error.what();
}

void WriteErrorLine(const std::exception& error) {
    const std::string message =
        zelvo::WithVisibleControls(zelvo::MessageWithFullStop(WholeMessage(error)));
    const QByteArray line =
        (ProgramName() + QStringLiteral(": ") +
         QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())))
            .toLocal8Bit();
    std::fprintf(stderr, "%s\n", line.constData());
    std::fflush(stderr);
}

bool CanShowDialogs() {
    return showingDialogs && QCoreApplication::instance() != nullptr &&
           !QCoreApplication::closingDown();
}

QWidget* DialogParent() {
    // No window is active while another program has the focus; the main window then serves as
    // parent.
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    return mainWindowSource != nullptr ? mainWindowSource() : nullptr;
}

}  // namespace

void ShowErrorsInDialogs(QCoreApplication& application, MainWindowSource mainWindow) {
    mainWindowSource = mainWindow;
    showingDialogs = true;
    QObject::connect(&application, &QCoreApplication::aboutToQuit, [] { showingDialogs = false; });
}

QString MessageWithFullStop(const std::exception& error) {
    const std::string message = zelvo::MessageWithFullStop(WholeMessage(error));
    return QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
}

void HandleException(const std::exception& error) {
    if (handlerState == HandlerState::Ending) {
        return;
    }
    // The dialog's exec() runs a nested event loop, so other handlers can still run, and throw,
    // before the first error is answered.
    if (handlerState == HandlerState::DialogOpen) {
        WriteErrorLine(error);
        EndProgramNow();
    }
    if (QCoreApplication::instance() != nullptr) {
        // A widget that kept the mouse grab would go on receiving the mouse events meant for the
        // dialog's buttons.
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
    if (!CanShowDialogs()) {
        return;
    }
    ErrorDialog dialog(ProgramName(), message, DialogParent());
    // Set before exec(), which returns only once the dialog is closed; an error raised meanwhile
    // has to find this state.
    handlerState = HandlerState::DialogOpen;
    dialog.exec();
    if (dialog.choice() == ErrorDialog::Choice::Abort) {
        EndProgramNow();
    }
    handlerState = HandlerState::Idle;
}

void HandleCurrentException() noexcept {
    try {
        // Rethrows the exception being handled; with none in flight, this would terminate the
        // program.
        throw;
    } catch (const std::exception& error) {
        HandleException(error);
    } catch (...) {
        HandleException(std::runtime_error("Unknown exception"));
    }
}

void WriteCurrentErrorLine() noexcept {
    try {
        throw;
    } catch (const std::exception& error) {
        WriteErrorLine(error);
    } catch (...) {
        WriteErrorLine(std::runtime_error("Unknown exception"));
    }
}

}  // namespace zelvo::app
