// SPDX-License-Identifier: MIT
// The command line as a user at a terminal meets it: the real program in a
// process of its own, on a display of the test's own or on none at all.
#include <QProcess>
#include <QTest>

#include "test_desktop.h"

namespace {

const QString kProgram = QStringLiteral(PZELVO_PROGRAM);
const QString kWindowTitle = QStringLiteral("Quadratische Gleichungen");

QProcessEnvironment WithoutDisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(name));
    }
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return environment;
}

QString Unknown(const QString& option) {
    return "pzelvo: unbekannte Option „" + option + "“\n„pzelvo --help“ zeigt die Optionen.\n";
}

// What the program wrote on standard error, with Windows' CR LF line ends as
// LF. Wine refuses the per-monitor DPI awareness that Qt asks for with "invalid
// parameter", where Windows answers that the manifest has set it already, which
// Qt keeps quiet about; that one line of Qt's is Wine's, not the program's.
QString ProgramErrors(QProcess& process) {
    QStringList lines = QString::fromUtf8(process.readAllStandardError())
                            .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                            .split(u'\n');
    lines.removeIf([](const QString& line) {
        return line.startsWith(
            QStringLiteral("qt.qpa.windows: SetProcessDpiAwarenessContext(") +
            QStringLiteral("DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) failed: COM error 0x57"));
    });
    return lines.join(u'\n');
}

}  // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void each_command_line_answers_and_exits_data();
    void each_command_line_answers_and_exits();
    void options_that_qt_takes_open_the_window_data();
    void options_that_qt_takes_open_the_window();

private:
    std::unique_ptr<TestDesktop> display_;
};

void CommandLineTest::initTestCase() {
    display_ = std::make_unique<TestDesktop>();
    QVERIFY2(display_->error().isEmpty(), qPrintable(display_->error()));
}

void CommandLineTest::cleanupTestCase() { display_.reset(); }

void CommandLineTest::each_command_line_answers_and_exits_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("onDisplay");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errors");

    const QString usage = QStringLiteral(
        "Aufruf: pzelvo [Option]\n"
        "Löst quadratische Gleichungen der Form 0 = A x² + B x + C in einem Fenster.\n"
        "\n"
        "Optionen:\n"
        "  --help       diese Hilfe zeigen\n"
        "  --version    die Version zeigen\n"
        "\n"
        "Dazu die Optionen von Qt, etwa -platform NAME und -style NAME.\n");
    const QString version = QStringLiteral("pzelvo " PZELVO_VERSION "\n");

    // The program's own options need no display.
    QTest::addRow("--help") << QStringList{"--help"} << false << 0 << usage << QString();
    QTest::addRow("--version") << QStringList{"--version"} << false << 0 << version << QString();
    QTest::addRow("--version after a Qt option and its value")
        << QStringList{"-style", "fusion", "--version"} << false << 0 << version << QString();
    QTest::addRow("--help after an option nobody knows")
        << QStringList{"--Help", "--help"} << false << 0 << usage << QString();

    // Which options Qt takes depends on its platform, so an option is found
    // unknown once the program reaches its display.
    QTest::addRow("unknown long option")
        << QStringList{"--fast"} << true << 2 << QString() << Unknown("--fast");
    QTest::addRow("unknown short option")
        << QStringList{"-v"} << true << 2 << QString() << Unknown("-v");
    QTest::addRow("unknown option after Qt's options")
        << QStringList{"-style", "fusion", "--reverse", "-x"} << true << 2 << QString()
        << Unknown("-x");
    QTest::addRow("the first unknown option is named")
        << QStringList{"--fast", "-v"} << true << 2 << QString() << Unknown("--fast");
    QTest::addRow("an option Qt reads only as -platform NAME")
        << QStringList{"-platform=offscreen"} << true << 2 << QString()
        << Unknown("-platform=offscreen");
#if !defined(Q_OS_WIN)
    // Without a display nothing can tell an option of Qt's platform from an
    // unknown one; what stops the program is the missing display.
    QTest::addRow("unknown option without a display")
        << QStringList{"--fast"} << false << 217 << QString()
        << "pzelvo: cannot open a display to show its window on (DISPLAY and WAYLAND_DISPLAY "
           "are unset): could not connect to display; Could not load the Qt platform plugin "
           "\"xcb\" in \"\" even though it was found.\n";
#endif
}

void CommandLineTest::each_command_line_answers_and_exits() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, onDisplay);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, errors);

    QProcess process;
    process.setProcessEnvironment(onDisplay ? display_->environment() : WithoutDisplay());
    process.start(kProgram, arguments);
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(ProgramErrors(process), errors);
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()).replace("\r\n", "\n"), output);
    QCOMPARE(process.exitCode(), exitCode);
}

void CommandLineTest::options_that_qt_takes_open_the_window_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addRow("none") << QStringList{};
    QTest::addRow("-style fusion -reverse") << QStringList{"-style", "fusion", "-reverse"};
    QTest::addRow("--style=fusion") << QStringList{"--style=fusion"};
    QTest::addRow("a Qt option whose value starts with a dash")
        << QStringList{"-qwindowgeometry", "400x300+10+10", "-qwindowicon", "-x"};
    QTest::addRow("-testability") << QStringList{"-testability"};
    QTest::addRow("an argument that is no option") << QStringList{"file.txt"};
#if !defined(Q_OS_WIN)
    // Options of Qt's X11 platform.
    QTest::addRow("-icon x") << QStringList{"-icon", "x"};
    QTest::addRow("-display") << QStringList{"-display", display_->name(), "-name", "pzelvo"};
#endif
}

// The program runs until it is stopped, showing its window and nothing else:
// neither an error nor a program that never gets there counts as started.
void CommandLineTest::options_that_qt_takes_open_the_window() {
    QFETCH(QStringList, arguments);
    QProcess process;
    process.setProcessEnvironment(display_->environment());
    process.start(kProgram, arguments);
    const QString seen = display_->waitForOnlyWindow(process, kWindowTitle);
    process.kill();
    process.waitForFinished();
    QVERIFY2(seen.isEmpty(), qPrintable(seen));
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
