// SPDX-License-Identifier: MIT
#include "private_display.h"

#include <QDeadlineTimer>
#include <QList>
#include <QRegularExpression>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <signal.h>
#include <sys/prctl.h>
#endif

namespace {

// Gives a program under test a display of its own and watches its windows from outside. On Windows
// the existing desktop serves and the system is asked directly; elsewhere the constructor starts
// Xvfb and, on request, openbox, and command-line tools do the looking and clicking. The tools,
// openbox and the program must share the variables from environment(), or they would not meet on
// the same display. Setup failures are left as text in error_.
constexpr int kDeadlineMs = 20000;
constexpr int kPollMs = 50;

#if defined(Q_OS_WIN)

// Both platforms define a Window with a title, which is the part the shared code below relies on.
struct Window {
    HWND handle;
    QString title;
};

QList<Window> VisibleWindows(const QProcessEnvironment& /*environment*/, qint64 processId) {
    struct Search {
        DWORD processId;
        QList<Window> found;
    } search{static_cast<DWORD>(processId), {}};
    // A lambda can serve as a Windows callback only without captures, so the search state travels
    // through the LPARAM.
    EnumWindows(
        [](HWND handle, LPARAM data) -> BOOL {
            auto& state = *reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(handle, &owner);
            if (owner == state.processId && IsWindowVisible(handle)) {
                // The buffer leaves room for 511 characters and the terminator; a longer title is
                // cut.
                wchar_t title[512];
                const int length = GetWindowTextW(handle, title, 512);
                state.found.push_back({handle, QString::fromWCharArray(title, length)});
            }
            // FALSE would end the enumeration at this window.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

#else

// The id stays the text that xdotool printed, since it is only handed back to the tools.
struct Window {
    QString id;
    QString title;
};

// Ends a process started for the test together with the test, however the test ends.
void DieWithTest() { prctl(PR_SET_PDEATHSIG, SIGKILL); }

// What a tool prints; nothing when it fails.
QString Output(const QProcessEnvironment& environment, const QString& program,
               const QStringList& arguments) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // The wait also fails when the tool could not be started. After a kill, the second wait
    // collects the process before the QProcess is destroyed.
    if (!process.waitForFinished(kDeadlineMs)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A process's windows are those whose _NET_WM_PID property, which Qt sets on
// each of its windows, names it. xdotool's search by process lists the root
// window as well, which has no such property.
QList<Window> VisibleWindows(const QProcessEnvironment& environment, qint64 processId) {
    QList<Window> windows;
    const QString pid = QString::number(processId);
    const QStringList ids =
        Output(environment, "xdotool", {"search", "--onlyvisible", "--pid", pid, "--name", ""})
            .split('\n', Qt::SkipEmptyParts);
    for (const QString& id : ids) {
        // The whole line is compared, so process 12 does not match a window of process 123. If the
        // window has gone since the search, xprop fails, the output is empty and the window is
        // skipped.
        if (Output(environment, "xprop", {"-id", id, "_NET_WM_PID"}).trimmed() !=
            "_NET_WM_PID(CARDINAL) = " + pid) {
            continue;
        }
        QString title = Output(environment, "xdotool", {"getwindowname", id});
        // Only the line break added by the tool goes; trimming would also remove spaces that
        // belong to the title, which is compared exactly.
        if (title.endsWith('\n')) {
            title.chop(1);
        }
        windows.push_back({id, title});
    }
    return windows;
}

// The numbers of an xprop or xwininfo line such as "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 24, 1".
QList<int> Numbers(const QString& text, const QString& after) {
    QList<int> numbers;
    const qsizetype start = text.indexOf(after);
    // A missing label gives an empty list, which clickCloseBox recognises by its size.
    if (start < 0) {
        return numbers;
    }
    const QString line = text.mid(start + after.size()).section('\n', 0, 0);
    // The sign matters because a window can lie partly beyond the left or top edge of the screen.
    static const QRegularExpression number(QStringLiteral("-?\\d+"));
    for (const QRegularExpressionMatch& match : number.globalMatch(line)) {
        numbers << match.captured().toInt();
    }
    return numbers;
}

#endif

QString Titles(const QList<Window>& windows) {
    QStringList titles;
    for (const Window& window : windows) {
        titles << '"' + window.title + '"';
    }
    return titles.isEmpty() ? QStringLiteral("no window") : titles.join(", ");
}

// Does nothing for a process that was never started, so the destructor can call it whatever the
// constructor got done. A process that ignores the polite request for five seconds is killed.
void Stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning) {
        return;
    }
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    }
}

}  // namespace

PrivateDisplay::PrivateDisplay(WindowManager windowManager) {
#if defined(Q_OS_WIN)
    Q_UNUSED(windowManager);
#else
    // The server picks a free display number and writes it to the descriptor named.
    server_.setChildProcessModifier(DieWithTest);
    // Descriptor 1 is standard output, so the display number arrives where the loop below reads
    // it.
    server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"});
    const QDeadlineTimer deadline(kDeadlineMs);
    QByteArray number;
    // The number can arrive in pieces: "9" and then "9\n" must give :99, not :9. The line break
    // marks its end.
    while (!number.endsWith('\n')) {
        if (!server_.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            error_ = "Xvfb did not report its display: " + server_.errorString() + ' ' +
                     QString::fromLocal8Bit(server_.readAllStandardError());
            return;
        }
        number += server_.readAllStandardOutput();
    }
    name_ = ':' + QString::fromLatin1(number.trimmed());
    if (!runtimeDirectory_.isValid()) {
        error_ = "no runtime directory: " + runtimeDirectory_.errorString();
        return;
    }
    if (windowManager == WindowManager::Openbox) {
        // The modifier runs in the child before openbox is loaded, so it must be set before start.
        // environment() needs name_, which is known by now.
        windowManager_.setChildProcessModifier(DieWithTest);
        windowManager_.setProcessEnvironment(environment());
        windowManager_.setStandardOutputFile(QProcess::nullDevice());
        windowManager_.setStandardErrorFile(QProcess::nullDevice());
        windowManager_.start("openbox", {"--sm-disable"});
        // A window manager sets this property on the root window once it is in charge. A program
        // started earlier could show its window without a frame. The deadline is the one that
        // began with the server's start.
        while (!Output(environment(), "xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"})
                    .contains("window id")) {
            // The wait doubles as the pause between two looks, and returns early if openbox ends.
            if (deadline.hasExpired() || windowManager_.waitForFinished(kPollMs)) {
                error_ = "openbox did not take charge of the display " + name_;
                return;
            }
        }
    }
#endif
}

PrivateDisplay::~PrivateDisplay() {
    // The window manager is a client of the server, so it is stopped while its display still
    // exists.
    Stop(windowManager_);
    Stop(server_);
}

QProcessEnvironment PrivateDisplay::environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
#if !defined(Q_OS_WIN)
    // Inherited values could send the program to the desktop's Wayland session or another Qt
    // platform, or change the size of its windows.
    for (const char* name : {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR"}) {
        environment.remove(QString::fromLatin1(name));
    }
    environment.insert(QStringLiteral("DISPLAY"), name_);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDirectory_.path());
    // No session bus: the program stays off the desktop's buses. Left unset,
    // the D-Bus library would try to start a bus for the display, and leaks
    // memory doing so, which the sanitizer builds report.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       "unix:path=" + runtimeDirectory_.filePath(QStringLiteral("no-bus")));
#endif
    return environment;
}

// Returns an empty string on success, otherwise the reason for the failure.
QString PrivateDisplay::waitForOnlyWindow(QProcess& process, const QString& title) const {
    const QDeadlineTimer deadline(kDeadlineMs);
    QList<Window> windows;
    while (process.state() != QProcess::NotRunning) {
        windows = VisibleWindows(environment(), process.processId());
        // A second window, or a different title, counts as not ready yet, and the loop keeps
        // looking until the deadline.
        if (windows.size() == 1 && windows[0].title == title) {
            return {};
        }
        if (deadline.hasExpired()) {
            return QStringLiteral("after %1 s it shows %2")
                .arg(kDeadlineMs / 1000)
                .arg(Titles(windows));
        }
        // Besides pausing, this lets QProcess notice that the program has ended, which the loop's
        // condition depends on when no event loop is running.
        process.waitForFinished(kPollMs);
    }
    // The titles come from the last look before the program ended. They are filled in together
    // with the error output, so a "%3" within a title stays as it is.
    return QStringLiteral("it ended with exit code %1 after showing %2: %3")
        .arg(process.exitCode())
        .arg(Titles(windows), QString::fromLocal8Bit(process.readAllStandardError()));
}

// The result tells whether the click was sent, not whether the window closed.
bool PrivateDisplay::clickCloseBox(const QProcess& process, const QString& title) const {
    for (const Window& window : VisibleWindows(environment(), process.processId())) {
        if (window.title != title) {
            continue;
        }
#if defined(Q_OS_WIN)
        // Posting returns at once; sending would block the test while the program handles the
        // message, for example while it shows a dialog.
        return PostMessageW(window.handle, WM_SYSCOMMAND, SC_CLOSE, 0) != 0;
#else
        // The box is a square as high as the title bar at the bar's right end.
        const QString geometry = Output(environment(), "xwininfo", {"-id", window.id});
        const QList<int> left = Numbers(geometry, "Absolute upper-left X:");
        const QList<int> top = Numbers(geometry, "Absolute upper-left Y:");
        const QList<int> width = Numbers(geometry, "Width:");
        const QList<int> frame =
            Numbers(Output(environment(), "xprop", {"-id", window.id, "_NET_FRAME_EXTENTS"}),
                    "_NET_FRAME_EXTENTS(CARDINAL) =");
        // Without a frame property the list is empty, and there is no box to click.
        if (left.size() != 1 || top.size() != 1 || width.size() != 1 || frame.size() != 4) {
            return false;
        }
        const int titleBar = frame[2];
        // xwininfo reports the area inside the frame, and the extents are left, right, top and
        // bottom. With left 100, top 200, width 300 and extents 1, 1, 24, 1, the click goes to x =
        // 100 + 300 + 1 - 12 = 389 and y = 200 - 12 = 188, the middle of the box.
        const int x = left[0] + width[0] + frame[1] - titleBar / 2;
        const int y = top[0] - titleBar / 2;
        QProcess click;
        click.setProcessEnvironment(environment());
        click.start("xdotool",
                    {"mousemove", "--sync", QString::number(x), QString::number(y), "click", "1"});
        return click.waitForFinished(kDeadlineMs) && click.exitStatus() == QProcess::NormalExit &&
               click.exitCode() == 0;
#endif
    }
    return false;
}
