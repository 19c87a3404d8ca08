// SPDX-License-Identifier: MIT
// What a screen reader learns of the window's edit fields: Qt's own account
// of a line edit, except that the field's text is one run of text attributes.
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <bit>
#include <memory>

#include "application.h"
#include "edit_field.h"
#include "startup.h"
#include "uzelvo.h"
#include "window_controls.h"

namespace {

QAccessibleTextInterface* TextOf(QWidget* field) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
    if (accessible == nullptr || accessible->textInterface() == nullptr) {
        qFatal("%s offers no accessible text", qPrintable(field->objectName()));
    }
    return accessible->textInterface();
}

static_assert(sizeof(QAccessible::State) == sizeof(quint64));

// The states as one number, so that a difference shows which bits differ.
quint64 StateBits(QWidget* widget) {
    return std::bit_cast<quint64>(QAccessible::queryAccessibleInterface(widget)->state());
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void a_fields_text_is_one_attribute_run_at_every_offset_data();
    void a_fields_text_is_one_attribute_run_at_every_offset();
    void everything_else_is_what_qt_tells_of_a_line_edit_data();
    void everything_else_is_what_qt_tells_of_a_line_edit();
};

void AccessibilityTest::a_fields_text_is_one_attribute_run_at_every_offset_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addRow("one character") << "ex2"
                                   << "0";
    QTest::addRow("a remark's dash") << "ebemerkungen"
                                     << "-";
    QTest::addRow("a small root") << "ex2"
                                  << "0,01";
    QTest::addRow("a long entry") << "eB"
                                  << "-1000000";
    QTest::addRow("a remark") << "ebemerkungen"
                              << "keine reelle Lösung";
    QTest::addRow("empty") << "eA"
                           << "";
}

// Orca speaks a field's value run by run: a run that stops short of the end
// loses the rest of the value.
void AccessibilityTest::a_fields_text_is_one_attribute_run_at_every_offset() {
    QFETCH(QString, field);
    QFETCH(QString, text);

    zelvo::app::Tfzelvo window(zelvo::kGermanSettings);
    auto* control = FindControl<QLineEdit>(window, qPrintable(field));
    control->setText(text);
    QAccessibleTextInterface* accessible = TextOf(control);
    const int length = static_cast<int>(text.size());
    QCOMPARE(accessible->characterCount(), length);
    for (const int offset : {0, length / 2, length}) {
        int start = -1;
        int end = -1;
        const QString attributes = accessible->attributes(offset, &start, &end);
        QVERIFY2(
            start == 0 && end == length,
            qPrintable(QStringLiteral("offset %1: run %2 to %3").arg(offset).arg(start).arg(end)));
        QCOMPARE(attributes, QString());
    }
}

void AccessibilityTest::everything_else_is_what_qt_tells_of_a_line_edit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selectionStart");  // -1: the caret at cursor, nothing selected
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<int>("cursor");
    QTest::addRow("caret in a number") << "-1.234,5" << -1 << 0 << 3;
    QTest::addRow("selected whole") << "0,01" << 0 << 4 << 4;
    QTest::addRow("part selected") << "keine reelle Lösung" << 6 << 6 << 12;
    QTest::addRow("empty") << "" << -1 << 0 << 0;
}

// A plain line edit and an edit field, alike in all but their class, must
// tell a screen reader the same, and take the same edits the same way.
void AccessibilityTest::everything_else_is_what_qt_tells_of_a_line_edit() {
    QFETCH(QString, text);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(int, cursor);

    QWidget window;
    window.resize(400, 120);
    // Takes the focus, which would otherwise set one field apart.
    auto* focusHolder = new QLineEdit(&window);
    focusHolder->setGeometry(10, 90, 100, 26);
    focusHolder->setFocus();
    auto* plain = new QLineEdit(&window);
    QLineEdit* ours = new zelvo::app::EditField(&window);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    int top = 10;
    for (QLineEdit* field : {plain, ours}) {
        field->setGeometry(10, top, 100, 26);
        top += 40;
        field->setFont(font);
        field->setAccessibleName(QStringLiteral("x1"));
        field->setText(text);
        field->setCursorPosition(cursor);
        if (selectionStart >= 0) {
            field->setSelection(selectionStart, selectionLength);
        }
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QAccessibleInterface* expected = QAccessible::queryAccessibleInterface(plain);
    QAccessibleInterface* actual = QAccessible::queryAccessibleInterface(ours);
    QCOMPARE(actual->role(), expected->role());
    QCOMPARE(StateBits(ours), StateBits(plain));
    for (const QAccessible::Text t :
         {QAccessible::Name, QAccessible::Value, QAccessible::Description, QAccessible::Help}) {
        QCOMPARE(actual->text(t), expected->text(t));
    }
    QCOMPARE(actual->actionInterface()->actionNames(), expected->actionInterface()->actionNames());

    QAccessibleTextInterface* expectedText = TextOf(plain);
    QAccessibleTextInterface* actualText = TextOf(ours);
    const int length = static_cast<int>(text.size());
    QCOMPARE(actualText->characterCount(), expectedText->characterCount());
    QCOMPARE(actualText->cursorPosition(), expectedText->cursorPosition());
    QCOMPARE(actualText->selectionCount(), expectedText->selectionCount());
    int expectedStart = 0;
    int expectedEnd = 0;
    int actualStart = 0;
    int actualEnd = 0;
    expectedText->selection(0, &expectedStart, &expectedEnd);
    actualText->selection(0, &actualStart, &actualEnd);
    QCOMPARE(actualStart, expectedStart);
    QCOMPARE(actualEnd, expectedEnd);
    QCOMPARE(actualText->text(0, length), expectedText->text(0, length));
    QList<int> offsets{-2};  // AT-SPI's name for the caret
    for (int offset = 0; offset <= length; ++offset) {
        offsets << offset;
    }
    using TextAt =
        QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;
    // By words Qt 6.4's own line edit does not return at some offsets (at the
    // end of the text, and at 0 of "-1.234,5"), so words are left out.
    const struct {
        TextAt textAt;
        QAccessible::TextBoundaryType boundary;
    } queries[] = {
        {&QAccessibleTextInterface::textAtOffset, QAccessible::CharBoundary},
        {&QAccessibleTextInterface::textAtOffset, QAccessible::LineBoundary},
        {&QAccessibleTextInterface::textBeforeOffset, QAccessible::CharBoundary},
        {&QAccessibleTextInterface::textAfterOffset, QAccessible::CharBoundary},
    };
    for (const int offset : offsets) {
        for (const auto& query : queries) {
            const QString expectedAt =
                (expectedText->*query.textAt)(offset, query.boundary, &expectedStart, &expectedEnd);
            const QString actualAt =
                (actualText->*query.textAt)(offset, query.boundary, &actualStart, &actualEnd);
            QCOMPARE(actualAt, expectedAt);
            QCOMPARE(actualStart, expectedStart);
            QCOMPARE(actualEnd, expectedEnd);
        }
        if (offset >= 0) {
            const QPoint shift = ours->mapToGlobal(QPoint()) - plain->mapToGlobal(QPoint());
            const QRect expectedRect = expectedText->characterRect(offset);
            QCOMPARE(actualText->characterRect(offset),
                     expectedRect.isEmpty() ? QRect() : expectedRect.translated(shift));
        }
    }
    for (const int x : {0, 5, 30, 95}) {
        const QPoint inPlain = plain->mapToGlobal(QPoint(x, 13));
        const QPoint inOurs = ours->mapToGlobal(QPoint(x, 13));
        QCOMPARE(actualText->offsetAtPoint(inOurs), expectedText->offsetAtPoint(inPlain));
    }

    // Edits through the accessibility interface land alike.
    const auto edit = [length](QAccessibleInterface* accessible) {
        QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
        editable->insertText(length, QStringLiteral("9"));
        editable->replaceText(0, 1, QStringLiteral("ab"));
        editable->deleteText(1, 2);
        accessible->textInterface()->setSelection(0, 0, 1);
        accessible->textInterface()->setCursorPosition(1);
        return accessible->text(QAccessible::Value);
    };
    QCOMPARE(edit(actual), edit(expected));
    QCOMPARE(ours->text(), plain->text());
    QCOMPARE(ours->cursorPosition(), plain->cursorPosition());
    actual->setText(QAccessible::Value, QStringLiteral("1,5"));
    expected->setText(QAccessible::Value, QStringLiteral("1,5"));
    QCOMPARE(ours->text(), plain->text());
}

int main(int argc, char** argv) {
    zelvo::app::Application application(argc, argv);
    zelvo::app::SetUpApplication(application);
    AccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "accessibility_test.moc"
