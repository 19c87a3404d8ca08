// SPDX-License-Identifier: MIT
#include "error_reporting.h"

#include <QApplication>
#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "application.h"
#include "error_dialog.h"
#include "error_text.h"
#include "errors.h"

namespace zelvo::app {

namespace {

enum class HandlerState { Idle, DialogOpen, Ending };

HandlerState handlerState = HandlerState::Idle;
QPointer<QWidget> mainWindow;

// Ends the process without unwinding: the call may come from deep inside a
// modal loop nested in an event handler, where neither returning nor running
// Qt's teardown is safe.
[[noreturn]] void EndProgramNow() {
    handlerState = HandlerState::Ending;
    std::fflush(nullptr);
    std::_Exit(kErrorExitCode);
}

void WriteErrorLine(const QString& programName, const std::exception& error) {
    const QByteArray line =
        (programName + QStringLiteral(": ") + WithVisibleControls(MessageWithFullStop(error)))
            .toLocal8Bit();
    std::fprintf(stderr, "%s\n", line.constData());
    std::fflush(stderr);
}

QWidget* DialogParent() {
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    return mainWindow;
}

// Keeps every input away from the main window while the dialog is open.
// Modality stops mouse and keyboard, but a screen reader's actions reach the
// controls directly; a disabled control takes none of them (an EditField also
// keeps its text). The focus goes back where it was.
class MainWindowBlock {
public:
    explicit MainWindowBlock(QWidget* window) {
        if (window == nullptr) {
            return;
        }
        focus_ = window->focusWidget();
        for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!control->isWindow() && control->focusPolicy() != Qt::NoFocus &&
                control->isEnabled()) {
                KeepInactiveLookWhenDisabled(control);
                control->setEnabled(false);
                blocked_.emplace_back(control);
            }
        }
    }
    ~MainWindowBlock() {
        for (const QPointer<QWidget>& control : blocked_) {
            if (control != nullptr) {
                control->setEnabled(true);
            }
        }
        if (focus_ != nullptr) {
            focus_->setFocus();
        }
    }
    MainWindowBlock(const MainWindowBlock&) = delete;
    MainWindowBlock& operator=(const MainWindowBlock&) = delete;

private:
    // The controls are disabled only while they are blocked, and then keep
    // the look of a window behind a dialog: the colours of an inactive one.
    // The palette is set once, not at every dialog: setting it anew each
    // time made the program's memory grow with every dialog.
    static void KeepInactiveLookWhenDisabled(QWidget* control) {
        QPalette palette = control->palette();
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto colorRole = static_cast<QPalette::ColorRole>(role);
            palette.setBrush(QPalette::Disabled, colorRole,
                             palette.brush(QPalette::Inactive, colorRole));
        }
        if (!(palette == control->palette())) {
            control->setPalette(palette);
        }
    }

    std::vector<QPointer<QWidget>> blocked_;
    QPointer<QWidget> focus_;
};

}  // namespace

void SetMainWindow(QWidget* window) { mainWindow = window; }

QString MessageWithFullStop(const std::exception& error) {
    QString message;
    if (const auto* ours = dynamic_cast<const zelvo::Error*>(&error)) {
        const std::string_view whole = ours->message();
        message = QString::fromUtf8(whole.data(), static_cast<qsizetype>(whole.size()));
    } else {
        message = QString::fromUtf8(error.what());
    }
    if (!message.isEmpty() && !message.endsWith(u'.')) {
        message += u'.';
    }
    return message;
}

void HandleException(const std::exception& error) {
    if (handlerState == HandlerState::Ending) {
        return;
    }
    if (handlerState == HandlerState::DialogOpen) {
        WriteErrorLine(Application::title(), error);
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
    QWidget* const parent = DialogParent();
    {
        const MainWindowBlock block(mainWindow);
        ErrorDialog dialog(Application::title(), message, parent);
        handlerState = HandlerState::DialogOpen;
        dialog.exec();
        if (dialog.choice() == ErrorDialog::Choice::Abort) {
            EndProgramNow();
        }
        handlerState = HandlerState::Idle;
    }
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

void WriteCurrentErrorLine(const QString& programName) noexcept {
    try {
        throw;
    } catch (const std::exception& error) {
        WriteErrorLine(programName, error);
    } catch (...) {
        WriteErrorLine(programName, std::runtime_error("Unknown exception"));
    }
}

}  // namespace zelvo::app
