// SPDX-License-Identifier: MIT
// The error dialog's message as text: control characters made visible, the
// quoted entry isolated, the full stop. error_dialog_test shows one row of
// each in the real dialog, which proves that the dialog goes through these.
#include "error_text.h"

#include <QTest>
#include <stdexcept>

#include "error_reporting.h"

namespace {

// The tests put an entry into the message, run the message through a function of error_text.h and
// compare the whole result. InvalidFloat builds both the input and the expected text, so the
// sentence around the entry must come back unchanged. Each slot ending in _data fills a table, and
// Qt Test runs the slot named without that ending once per row.
QString InvalidFloat(const QString& quoted) { return "\"" + quoted + "\" is an invalid float."; }

}  // namespace

// QTest pairs the slots by name through the moc data, so renaming one of a pair cuts the test off
// from its table.
class ErrorTextTest : public QObject {
    Q_OBJECT

private slots:
    void control_characters_show_as_symbols_data();
    void control_characters_show_as_symbols();
    void right_to_left_entries_are_isolated_data();
    void right_to_left_entries_are_isolated();
    void the_full_stop_is_appended_only_where_missing_data();
    void the_full_stop_is_appended_only_where_missing();
};

void ErrorTextTest::control_characters_show_as_symbols_data() {
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("shown");
    QTest::addRow("tab") << QByteArray("1\t2") << QStringLiteral("1\u24092");
    // A carriage return and line feed pair gives two symbols, not one.
    QTest::addRow("line breaks") << QByteArray("1\r\n2\n")
                                 << QStringLiteral("1\u240d\u240a2\u240a");
    // The length 4 counts the NUL; without it QByteArray would stop there and hold "1" alone. The
    // space keeps the compiler from reading \02 as one character.
    QTest::addRow("NUL, and what follows it")
        << QByteArray("1\0 2", 4) << QStringLiteral("1\u2400 2");
    // Escape, 0x1b, becomes 0x2400 + 0x1b = 0x241b, but delete, 0x7f, lies outside that run and
    // has its own symbol, 0x2421.
    QTest::addRow("escape and delete") << QByteArray("\x1b\x7f") << QStringLiteral("\u241b\u2421");
}

// The dialog keeps its four lines.
void ErrorTextTest::control_characters_show_as_symbols() {
    QFETCH(QByteArray, entry);
    QFETCH(QString, shown);

    const QString message = zelvo::app::WithVisibleControls(InvalidFloat(QString::fromUtf8(entry)));
    QCOMPARE(message, InvalidFloat(shown));
    QCOMPARE(message.count(u'\n'), 0);
}

void ErrorTextTest::right_to_left_entries_are_isolated_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("shown");
    QTest::addRow("Hebrew") << QStringLiteral("\u05e9\u05dc\u05d5\u05dd 12")
                            << QStringLiteral("\u2068\u05e9\u05dc\u05d5\u05dd 12\u2069");
    // These digits are not right-to-left letters in Unicode's terms, so a check for letters alone
    // would miss them.
    QTest::addRow("Arabic digits")
        << QStringLiteral("\u0661\u0662") << QStringLiteral("\u2068\u0661\u0662\u2069");
    // The closing U+2069 also ends the override opened inside the isolate.
    QTest::addRow("a right-to-left override")
        << QStringLiteral("\u202e12") << QStringLiteral("\u2068\u202e12\u2069");
    QTest::addRow("left-to-right text stays as typed") << "1,5 x"
                                                       << "1,5 x";
}

// The quoted entry is isolated, so that the English sentence around it reads
// left to right.
void ErrorTextTest::right_to_left_entries_are_isolated() {
    QFETCH(QString, entry);
    QFETCH(QString, shown);

    QCOMPARE(zelvo::app::WithQuotedTextIsolated(InvalidFloat(entry)), InvalidFloat(shown));
}

void ErrorTextTest::the_full_stop_is_appended_only_where_missing_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("firstLine");
    QTest::addRow("missing") << "Floating point overflow"
                             << "Floating point overflow.";
    QTest::addRow("already there") << "Form resource not found."
                                   << "Form resource not found.";
    // The stop inside the quotes does not count, as the message itself ends in "float".
    QTest::addRow("ends in a quote") << "\"a.\" is an invalid float"
                                     << "\"a.\" is an invalid float.";
    // An empty message stays empty and does not become a lone full stop.
    QTest::addRow("empty message") << ""
                                   << "";
}

void ErrorTextTest::the_full_stop_is_appended_only_where_missing() {
    QFETCH(QString, message);
    QFETCH(QString, firstLine);

    QCOMPARE(zelvo::app::MessageWithFullStop(std::runtime_error(message.toStdString())), firstLine);
}

// This main creates a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(ErrorTextTest)
#include "error_text_test.moc"
