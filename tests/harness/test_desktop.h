// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

// The desktop on which a test runs the real program as a user would start it,
// so that its windows can be seen and closed from outside its process. On
// Linux the CTest fixture "desktop" starts it for the whole run through the
// one desktop harness (desktop_session.py start: a virtual X display with
// openbox and no session bus) and names it in the file
// $PZELVO_DESKTOP/environment, and the harness finds and clicks the windows;
// on Windows it is the session's desktop, which tests/windows/wine-session
// starts through the same harness, and Windows lists the windows.
class TestDesktop {
public:
    TestDesktop();

    // Empty once the desktop is there, otherwise why it is not.
    [[nodiscard]] QString error() const { return error_; }
    // The name a program gives to reach it, ":3"; empty on Windows.
    [[nodiscard]] QString name() const;
    // The environment of a program started on this desktop.
    [[nodiscard]] QProcessEnvironment environment() const { return environment_; }

    // Waits until `process` shows a window titled `title` and no other window,
    // the way a user sees it start. Returns an empty string then; otherwise,
    // once the process has ended or the deadline has passed, what it showed.
    [[nodiscard]] QString waitForOnlyWindow(QProcess& process, const QString& title) const;

    // Asks the window titled `title` to close the way its title bar's close
    // box does: on X11 the harness clicks the box that the window manager
    // draws, on Windows the system command that the box sends. Returns false
    // when the window is not there.
    [[nodiscard]] bool clickCloseBox(const QProcess& process, const QString& title) const;

private:
    QString error_;
    QProcessEnvironment environment_;
};
