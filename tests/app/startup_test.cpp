// SPDX-License-Identifier: MIT
// Start-up and ending as the operating system sees them: exit codes, what is
// printed, and which dialogs appear. Each case runs in a process of its own,
// since ending the program is what it tests.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "error_dialog_controls.h"
#include "test_desktop.h"

namespace {

// Runs the probe or the real program as a child process and judges it from outside. Run starts it,
// waits for its end and packs exit code, both output streams and the dialogs the probe printed
// into an Outcome, which the tests compare with what they expect. The first argument to the probe
// picks the scenario and the second says how a dialog is answered or the window closed. Only the
// close box test handles its process itself, since it must act on the window while the program
// runs.
struct Outcome {
    // Stays -1 after a crash, a timeout or a failed start, so a comparison with 0 or 217 fails
    // then.
    int exitCode = -1;
    QStringList dialogs;  // "caption<TAB>text" of each error dialog shown
    QString output;
    QString errors;
};

// Other X servers may run beside the tests (a virtual display of another
// suite): a number without a socket has no server behind it.
QString UnusedDisplayNumber() {
    // If X99 and X100 exist, the result is "101".
    int number = 99;
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))) {
        ++number;
    }
    return QString::number(number);
}

// Blocks for up to 20 seconds. A program that does not end in time is killed and yields an Outcome
// with its initial values, so the caller's comparison of the exit code reports the failure.
Outcome Run(const QString& program, const QStringList& arguments,
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Outcome outcome;
    if (!process.waitForFinished(20000)) {
        process.kill();
        // Waits for the kill to take effect, so that the QProcess is not destroyed with its
        // program still running.
        process.waitForFinished();
        qWarning("%s %s did not end", qPrintable(program), qPrintable(arguments.join(' ')));
        return outcome;
    }
    // The exit code has a meaning only after a normal exit.
    if (process.exitStatus() == QProcess::NormalExit) {
        outcome.exitCode = process.exitCode();
    }
    // Windows programs end their lines with CR LF.
    outcome.output = QString::fromUtf8(process.readAllStandardOutput()).replace("\r\n", "\n");
    outcome.errors = QString::fromUtf8(process.readAllStandardError()).replace("\r\n", "\n");
    for (const QString& line : outcome.output.split('\n', Qt::SkipEmptyParts)) {
        if (line.startsWith("dialog\t")) {
            // Seven is the length of "dialog" and its tab, so "dialog<TAB>caption<TAB>text" leaves
            // "caption<TAB>text". Other lines, such as "returned to the window", stay in the
            // output only.
            outcome.dialogs << line.mid(7);
        }
    }
    return outcome;
}

// Both paths are macros that the build has to define as string literals.
const QString kProbe = QStringLiteral(STARTUP_PROBE);
const QString kProgram = QStringLiteral(PZELVO_PROGRAM);
// The probe writes each line break of a dialog's text as the two characters \n.
const QString kFixedLines = QString(kErrorDialogFixedLines).replace(u'\n', QStringLiteral("\\n"));

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void an_error_before_the_application_is_set_up_exits_217_with_one_line();
    void an_error_creating_the_window_is_shown_then_exits_217();
    void abort_during_start_up_exits_217();
    void the_caption_follows_the_program_file_name();
    void abort_after_a_failed_click_exits_217_without_a_second_dialog();
    void ok_after_a_failed_click_returns_to_the_window();
    void a_second_error_while_the_dialog_is_open_exits_217_and_says_why();
    void an_error_while_the_program_ends_shows_nothing();
    void every_close_path_exits_0_data();
    void every_close_path_exits_0();
    void the_close_box_exits_0();
    void without_a_display_the_program_says_why_in_one_line_data();
    void without_a_display_the_program_says_why_in_one_line();
    void the_window_opens_wholly_on_the_screen_data();
    void the_window_opens_wholly_on_the_screen();
};

void StartupTest::an_error_before_the_application_is_set_up_exits_217_with_one_line() {
    const Outcome outcome = Run(kProbe, {"fail-loading-settings"});
    QCOMPARE(outcome.exitCode, 217);
    QCOMPARE(outcome.output, QString());
    // The whole of standard error is compared, so one further line, even a warning, fails the
    // test.
    QCOMPARE(outcome.errors, QStringLiteral("app_startup_probe: no locale.\n"));
}

// The probe throws in place of creating its window. OK has no window to return to here, so the
// exit code is the same as after Abort.
void StartupTest::an_error_creating_the_window_is_shown_then_exits_217() {
    const Outcome outcome = Run(kProbe, {"fail-creating-window", "ok"});
    QCOMPARE(outcome.exitCode, 217);
    QCOMPARE(outcome.dialogs,
             QStringList{"app_startup_probe\tForm resource TFZELVO not found." + kFixedLines});
}

void StartupTest::abort_during_start_up_exits_217() {
    const Outcome outcome = Run(kProbe, {"fail-creating-window", "abort"});
    QCOMPARE(outcome.exitCode, 217);
    QCOMPARE(outcome.dialogs.size(), 1);
}

void StartupTest::the_caption_follows_the_program_file_name() {
#if defined(Q_OS_WIN)
    // Windows finds the program's DLLs beside it: the copy stays in its folder.
    const QString renamed = QFileInfo(kProbe).dir().filePath(QStringLiteral("Gleichungen.v2.bin"));
    // QFile::copy does not overwrite, so a copy left by an interrupted run would make it fail.
    QFile::remove(renamed);
    // A failed QVERIFY or QCOMPARE returns from the function at once; the guard removes the copy
    // then too.
    const auto removeCopy = qScopeGuard([&renamed] { QFile::remove(renamed); });
#else
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString renamed = folder.filePath(QStringLiteral("Gleichungen.v2.bin"));
#endif
    QVERIFY(QFile::copy(kProbe, renamed));
    const Outcome outcome = Run(renamed, {"fail-creating-window", "ok"});
    // Must come before the access to dialogs[0], which needs an entry to exist.
    QCOMPARE(outcome.dialogs.size(), 1);
    // Only the last suffix is dropped: "Gleichungen.v2.bin" gives the caption "Gleichungen.v2".
    QVERIFY2(outcome.dialogs[0].startsWith("Gleichungen.v2\t"), qPrintable(outcome.dialogs[0]));
}

void StartupTest::abort_after_a_failed_click_exits_217_without_a_second_dialog() {
    const Outcome outcome = Run(kProbe, {"failing-click", "abort"});
    QCOMPARE(outcome.exitCode, 217);
    QCOMPARE(outcome.dialogs,
             QStringList{"app_startup_probe\t\"x\" is an invalid float." + kFixedLines});
    // The probe prints this line right after its simulated click returns. Its absence shows that
    // Abort ended the process from within the click.
    QVERIFY(!outcome.output.contains("returned to the window"));
}

void StartupTest::ok_after_a_failed_click_returns_to_the_window() {
    const Outcome outcome = Run(kProbe, {"failing-click", "ok"});
    // After OK the probe goes on to click its close button, which is why the exit code is 0 in
    // spite of the error.
    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(outcome.dialogs.size(), 1);
    QVERIFY(outcome.output.contains("returned to the window"));
}

// For "error" the probe presses no button but throws again while the first dialog is open. One
// dialog in the output and the message on standard error show that the second error opened no
// dialog of its own.
void StartupTest::a_second_error_while_the_dialog_is_open_exits_217_and_says_why() {
    const Outcome outcome = Run(kProbe, {"failing-click", "error"});
    QCOMPARE(outcome.exitCode, 217);
    QCOMPARE(outcome.dialogs.size(), 1);
    QVERIFY(!outcome.output.contains("returned to the window"));
    // Qt's own warnings about the probe's missing icons come before it.
    QCOMPARE(outcome.errors.split('\n', Qt::SkipEmptyParts).last(),
             QStringLiteral("app_startup_probe: second error."));
}

// The probe throws from a handler of aboutToQuit, when the window has already closed; the exit
// code must stay 0.
void StartupTest::an_error_while_the_program_ends_shows_nothing() {
    const Outcome outcome = Run(kProbe, {"error-while-ending"});
    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(outcome.dialogs, QStringList());
}

void StartupTest::every_close_path_exits_0_data() {
    QTest::addColumn<QString>("path");
    // The first path is a mouse click on the button of that name, the second a key press sent to
    // the window.
    for (const char* path : {"BitBtn1", "Alt+C"}) {
        QTest::addRow("%s", path) << path;
    }
}

void StartupTest::every_close_path_exits_0() {
    QFETCH(QString, path);
    const Outcome outcome = Run(kProbe, {"close-by", path});
    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(outcome.dialogs, QStringList());
}

// The close box is the window manager's: a click on it asks the program to
// close its window, and the program ends as after Close.
void StartupTest::the_close_box_exits_0() {
    const QString title = QStringLiteral("Quadratische Gleichungen");
    // Declared before the program's QProcess and so destroyed after it: when a check fails early,
    // the program is gone before its display.
    const TestDesktop display;
    QVERIFY2(display.error().isEmpty(), qPrintable(display.error()));
    QProcess program;
    program.setProcessEnvironment(display.environment());
    program.start(kProgram, QStringList());
    // Returns only once the window is there, so the click that follows has a target.
    const QString seen = display.waitForOnlyWindow(program, title);
    QVERIFY2(seen.isEmpty(), qPrintable(seen));
    QVERIFY(display.clickCloseBox(program, title));
    QVERIFY2(program.waitForFinished(20000), "the program is still running");
    QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
             program.readAllStandardError().constData());
}

// The text after the closing bracket and colon is Qt's own wording, passed on by the program.
void StartupTest::without_a_display_the_program_says_why_in_one_line_data() {
    QTest::addColumn<QString>("platform");  // empty: Qt's choice
    QTest::addColumn<QString>("display");   // empty: unset
    QTest::addColumn<QString>("line");
    QTest::addRow("no display at all")
        << QString() << QString()
        << "pzelvo: cannot open a display to show its window on (DISPLAY and WAYLAND_DISPLAY "
           "are unset): could not connect to display; Could not load the Qt platform plugin "
           "\"xcb\" in \"\" even though it was found.\n";
    // "%1" stands for a display number no X server listens on at the time.
    QTest::addRow("no X server behind DISPLAY")
        << QString() << ":%1"
        << "pzelvo: cannot open a display to show its window on (DISPLAY=:%1): could not "
           "connect to display :%1; Could not load the Qt platform plugin \"xcb\" in \"\" even "
           "though it was found.\n";
    QTest::addRow("unknown platform plugin")
        << "nosuchplatform" << QString()
        << "pzelvo: cannot open a display to show its window on (DISPLAY and WAYLAND_DISPLAY "
           "are unset): Could not find the Qt platform plugin \"nosuchplatform\" in \"\"\n";
}

void StartupTest::without_a_display_the_program_says_why_in_one_line() {
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, line);
#if defined(Q_OS_WIN)
    QSKIP("a Windows program always has the desktop of its session to show its window on");
#endif
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The suite's own display or platform must not reach the program; each row then adds back only
    // what it names.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(variable);
    }
    if (!platform.isEmpty()) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    }
    if (!display.isEmpty()) {
        const QString unused = UnusedDisplayNumber();
        // QFETCH made local copies, so the table keeps its "%1". With 99 unused, DISPLAY becomes
        // ":99", and arg replaces both places in the expected line.
        display = display.arg(unused);
        line = line.arg(unused);
        environment.insert(QStringLiteral("DISPLAY"), display);
    }
    const Outcome outcome = Run(kProgram, {}, environment);
    QCOMPARE(outcome.exitCode, 217);
    QCOMPARE(outcome.output, QString());
    QCOMPARE(outcome.errors, line);
}

void StartupTest::the_window_opens_wholly_on_the_screen_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("scaleFactor");
    QTest::addColumn<QRect>("area");   // the screen's, in Qt's scaled pixels
    QTest::addColumn<QRect>("frame");  // where the window's frame lies
    // The window is stored at 284, 155 with its client area of 588 x 385; the
    // offscreen platform frames it with 2 px at scale 1 and 1 px when scaled.
    const QString desktop = QProcessEnvironment::systemEnvironment().value("QT_QPA_PLATFORM");
    // The frame adds 2 px on each side: 284 - 2 = 282, 155 - 2 = 153, 588 + 4 = 592 and 385 + 4 =
    // 389.
    QTest::addRow("1280 x 800, where it fits")
        << desktop << "1" << QRect(0, 0, 1280, 800) << QRect(282, 153, 592, 389);
    // The stored place would end at 282 + 592 = 874, beyond 800, so x becomes 800 - 592 = 208.
    QTest::addRow("800 x 600: moved left to the right edge")
        << SMALL_SCREEN << "1" << QRect(0, 0, 800, 600) << QRect(208, 153, 592, 389);
    // Scaling leaves 533 x 400. A width of 590 does not fit, so x is 0; the height of 387 does, so
    // y is 400 - 387 = 13.
    QTest::addRow("800 x 600 at scale 1.5: at the left edge, moved up to the bottom edge")
        << SMALL_SCREEN << "1.5" << QRect(0, 0, 533, 400) << QRect(0, 13, 590, 387);
    // Both 590 and 387 exceed 400 x 300; the top-left corner then stays visible.
    QTest::addRow("800 x 600 at scale 2: fits nowhere, at the top-left corner")
        << SMALL_SCREEN << "2" << QRect(0, 0, 400, 300) << QRect(0, 0, 590, 387);
}

void StartupTest::the_window_opens_wholly_on_the_screen() {
    QFETCH(QString, platform);
    QFETCH(QString, scaleFactor);
    QFETCH(QRect, area);
    QFETCH(QRect, frame);
#if defined(Q_OS_WIN)
    QSKIP(
        "sizes its screen through the offscreen platform's configuration, which a Windows "
        "program under Wine does not read");
#endif
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scaleFactor);
    const Outcome outcome = Run(kProbe, {"placement"}, environment);
    QCOMPARE(outcome.exitCode, 0);
    const QStringList fields = outcome.output.trimmed().split('\t');
    // Three names and three rectangles make six fields. If the probe gave up waiting it printed a
    // sentence instead, which this message shows.
    QVERIFY2(fields.size() == 6, qPrintable(outcome.output));
    const auto parse = [](const QString& text) {
        // "208,153 592x389" becomes the four numbers 208, 153, 592 and 389.
        const QStringList numbers = QString(text).replace(',', ' ').replace('x', ' ').split(' ');
        return QRect(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(),
                     numbers[3].toInt());
    };
    // Compared first: if the screen does not have the expected size, the frame's place says
    // nothing.
    QCOMPARE(parse(fields[5]), area);
    QCOMPARE(parse(fields[1]), frame);
}

// The test opens no window in its own process, so it needs no display itself.
QTEST_GUILESS_MAIN(StartupTest)

#include "startup_test.moc"
