// SPDX-License-Identifier: MIT
#include "test_desktop.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QList>

#if defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace {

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

// What a tool prints; nothing when it fails.
QString Output(const QProcessEnvironment& environment, const QString& program,
               const QStringList& arguments) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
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
        if (Output(environment, "xprop", {"-id", id, "_NET_WM_PID"}).trimmed() !=
            "_NET_WM_PID(CARDINAL) = " + pid) {
            continue;
        }
        QString title = Output(environment, "xdotool", {"getwindowname", id});
        if (title.endsWith('\n')) {
            title.chop(1);
        }
        windows.push_back({id, title});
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
        const QString line = QString::fromUtf8(variables.readLine()).chopped(1);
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
        if (windows.size() == 1 && windows[0].title == title) {
            return {};
        }
        if (deadline.hasExpired()) {
            return QStringLiteral("after %1 s it shows %2")
                .arg(kDeadlineMs / 1000)
                .arg(Titles(windows));
        }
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
        return PostMessageW(window.handle, WM_SYSCOMMAND, SC_CLOSE, 0) != 0;
#else
        QProcess click;
        click.setProcessEnvironment(environment());
        click.start(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(PZELVO_DESKTOP_HARNESS), QStringLiteral("click-close-box"), window.id});
        return click.waitForFinished(kDeadlineMs) && click.exitStatus() == QProcess::NormalExit &&
               click.exitCode() == 0;
#endif
    }
    return false;
}
