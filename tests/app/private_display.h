// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A display of the test's own on which the real program runs as a user would
// start it, so that its windows can be seen and closed from outside its
// process: on Linux a virtual X server with the platform Qt picks there, and
// openbox as window manager where asked; on Windows the session's desktop.
// Everything it starts ends with it.
class PrivateDisplay {
public:
    enum class WindowManager { None, Openbox };

    explicit PrivateDisplay(WindowManager windowManager = WindowManager::None);
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // Empty once the display is ready, otherwise why it is not.
    [[nodiscard]] QString error() const { return error_; }
    // The name a program gives to reach it, ":3"; empty on Windows.
    [[nodiscard]] QString name() const { return name_; }
    // The environment of a program started on this display.
    [[nodiscard]] QProcessEnvironment environment() const;

    // Waits until `process` shows a window titled `title` and no other window,
    // the way a user sees it start. Returns an empty string then; otherwise,
    // once the process has ended or the deadline has passed, what it showed.
    [[nodiscard]] QString waitForOnlyWindow(QProcess& process, const QString& title) const;

    // Asks the window titled `title` to close the way its title bar's close
    // box does: on X11 a click on the box that the window manager draws, on
    // Windows the system command that the box sends. Returns false when the
    // window is not there.
    [[nodiscard]] bool clickCloseBox(const QProcess& process, const QString& title) const;

private:
    QString error_;
    QString name_;
#if !defined(Q_OS_WIN)
    // Private to the user, as Qt asks of the directory it keeps its sockets in.
    QTemporaryDir runtimeDirectory_;
#endif
    QProcess server_;
    QProcess windowManager_;
};
