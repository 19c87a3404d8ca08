// SPDX-License-Identifier: MIT
// The command line as a user at a terminal meets it: the real program in a
// process of its own, without a display unless an option names a platform.
#include <QProcess>
#include <QTest>

namespace {

const QString kProgram = QStringLiteral(PZELVO_PROGRAM);

QProcessEnvironment WithoutDisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(name));
    }
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return environment;
}

}  // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void each_command_line_answers_and_exits_data();
    void each_command_line_answers_and_exits();
    void qt_options_open_the_window();
};

void CommandLineTest::each_command_line_answers_and_exits_data() {
    QTest::addColumn<QStringList>("arguments");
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
    const auto unknown = [](const QString& option) {
        return "pzelvo: unbekannte Option „" + option + "“\n„pzelvo --help“ zeigt die Optionen.\n";
    };

    QTest::addRow("--help") << QStringList{"--help"} << 0 << usage << QString();
    QTest::addRow("--version") << QStringList{"--version"} << 0 << version << QString();
    QTest::addRow("--version after a Qt option and its value")
        << QStringList{"-style", "fusion", "--version"} << 0 << version << QString();
    QTest::addRow("unknown long option")
        << QStringList{"--fast"} << 2 << QString() << unknown("--fast");
    QTest::addRow("unknown short option") << QStringList{"-v"} << 2 << QString() << unknown("-v");
    QTest::addRow("unknown option after a Qt option")
        << QStringList{"-platform=offscreen", "-x"} << 2 << QString() << unknown("-x");
    QTest::addRow("the first unknown option is named")
        << QStringList{"--Help", "--help"} << 2 << QString() << unknown("--Help");
}

void CommandLineTest::each_command_line_answers_and_exits() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, errors);

    QProcess process;
    process.setProcessEnvironment(WithoutDisplay());
    process.start(kProgram, arguments);
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // Windows programs end their lines with CR LF.
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()).replace("\r\n", "\n"), errors);
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()).replace("\r\n", "\n"), output);
    QCOMPARE(process.exitCode(), exitCode);
}

// Without a display the program ends at once with 217; with Qt's own options
// naming a platform and a style it runs until it is stopped.
void CommandLineTest::qt_options_open_the_window() {
    QProcess process;
    process.setProcessEnvironment(WithoutDisplay());
    process.start(kProgram, {"-platform", "offscreen", "-style", "fusion", "-reverse"});
    QVERIFY(process.waitForStarted());
    QVERIFY2(!process.waitForFinished(3000), process.readAllStandardError().constData());
    process.kill();
    process.waitForFinished();
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
