// SPDX-License-Identifier: MIT
#include "test_desktop.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QList>

#if defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace {

// Prepares the environment for programs under test and observes their windows from outside the
// process. Each platform branch supplies its own Window type and a VisibleWindows function with
// the same signature, so the waiting and clicking code at the end is shared. Windows is asked
// directly through its API, while elsewhere each look at the windows runs the harness script as a
// child process. This limit applies to one harness run and, separately, to the whole wait for a
// window.
constexpr int kDeadlineMs = 20000;
constexpr int kPollMs = 50;

#if defined(Q_OS_WIN)

struct Window {
    HWND handle;
    QString title;
};

QList<Window> VisibleWindows(const QProcessEnvironment& /*environment*/, qint64 processId) {
    struct Search {
        DWORD processId;
        QList<Window> found;
    } search{static_cast<DWORD>(processId), {}};
    // EnumWindows calls the callback before it returns, so passing the address of the local search
    // is valid.
    EnumWindows(
        [](HWND handle, LPARAM data) -> BOOL {
            auto& state = *reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(handle, &owner);
            if (owner == state.processId && IsWindowVisible(handle)) {
                wchar_t title[512];
                const int length = GetWindowTextW(handle, title, 512);
                state.found.push_back({handle, QString::fromWCharArray(title, length)});
            }
            // TRUE keeps the enumeration going; FALSE would stop it at this window.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

#else

struct Window {
    QString id;
    QString title;
};

// Runs the desktop harness, which finds and clicks the windows on X11 for
// every test; false when it fails or outlasts the deadline.
bool RunHarness(const QProcessEnvironment& environment, const QStringList& arguments,
                QString* output = nullptr) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("/usr/bin/python3"),
                  QStringList{QStringLiteral(PZELVO_DESKTOP_HARNESS)} + arguments);
    // A false result covers a failed start as well as the deadline. The wait after kill() lets the
    // child end before its QProcess is destroyed.
    if (!process.waitForFinished(kDeadlineMs)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (output != nullptr) {
        *output = QString::fromUtf8(process.readAllStandardOutput());
    }
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QList<Window> VisibleWindows(const QProcessEnvironment& environment, qint64 processId) {
    QString lines;
    QList<Window> windows;
    // A failed harness run gives an empty list, which callers cannot tell from a process without
    // windows.
    if (!RunHarness(
            environment,
            {QStringLiteral("windows"), QStringLiteral("--pid"), QString::number(processId)},
            &lines)) {
        return windows;
    }
    for (const QString& line : lines.split(u'\n', Qt::SkipEmptyParts)) {
        // Only the first blank separates, so titles may hold blanks: "7 My window" gives the id
        // "7" and the title "My window".
        windows.push_back({line.section(u' ', 0, 0), line.section(u' ', 1)});
    }
    return windows;
}

#endif

QString Titles(const QList<Window>& windows) {
    QStringList titles;
    for (const Window& window : windows) {
        titles << '"' + window.title + '"';
    }
    return titles.isEmpty() ? QStringLiteral("no window") : titles.join(", ");
}

}  // namespace

TestDesktop::TestDesktop() : environment_(QProcessEnvironment::systemEnvironment()) {
#if !defined(Q_OS_WIN)
    // Inherited values could send a Qt program to Wayland or another platform plugin, or scale its
    // windows. They go before the file is read, so an entry there can still set them.
    for (const char* name : {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR"}) {
        environment_.remove(QString::fromLatin1(name));
    }
    const QString folder = qEnvironmentVariable("PZELVO_DESKTOP");
    QFile variables(folder + QStringLiteral("/environment"));
    if (folder.isEmpty() || !variables.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error_ = QStringLiteral(
                     "no desktop in \"%1\": run the test through ctest, whose "
                     "fixture \"desktop\" starts it")
                     .arg(folder);
        return;
    }
    while (!variables.atEnd()) {
        // Drops the newline that readLine() keeps; the last line must end with one too, or it
        // loses a character.
        const QString line = QString::fromUtf8(variables.readLine()).chopped(1);
        // Splits at the first "=" only, so "A=b=c" sets A to "b=c".
        environment_.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    }
#endif
}

QString TestDesktop::name() const {
#if defined(Q_OS_WIN)
    return {};
#else
    return environment_.value(QStringLiteral("DISPLAY"));
#endif
}

QString TestDesktop::waitForOnlyWindow(QProcess& process, const QString& title) const {
    const QDeadlineTimer deadline(kDeadlineMs);
    QList<Window> windows;
    while (process.state() != QProcess::NotRunning) {
        windows = VisibleWindows(environment(), process.processId());
        // The right title is not enough: a second visible window keeps the wait going.
        if (windows.size() == 1 && windows[0].title == title) {
            return {};
        }
        if (deadline.hasExpired()) {
            return QStringLiteral("after %1 s it shows %2")
                .arg(kDeadlineMs / 1000)
                .arg(Titles(windows));
        }
        // This is the pause between two looks, and it also lets QProcess notice that the program
        // ended, which the loop condition then sees.
        process.waitForFinished(kPollMs);
    }
    return QStringLiteral("it ended with exit code %1 after showing %2: %3")
        .arg(process.exitCode())
        .arg(Titles(windows), QString::fromLocal8Bit(process.readAllStandardError()));
}

bool TestDesktop::clickCloseBox(const QProcess& process, const QString& title) const {
    for (const Window& window : VisibleWindows(environment(), process.processId())) {
        if (window.title != title) {
            continue;
        }
#if defined(Q_OS_WIN)
        // The message is only queued, so success means that it was posted, not that the window has
        // closed.
        return PostMessageW(window.handle, WM_SYSCOMMAND, SC_CLOSE, 0) != 0;
#else
        return RunHarness(environment(), {QStringLiteral("click-close-box"), window.id});
#endif
    }
    return false;
}
