// SPDX-License-Identifier: MIT
// What a screen reader learns of the window's edit fields: Qt's own account
// of a line edit, except that the field's text is one run of text attributes
// and that every question for the text at, before or after an offset gets an
// answer at once.
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <array>
#include <bit>
#include <memory>

#include "announcement.h"
#include "application.h"
#include "dialog_answerer.h"
#include "edit_field.h"
#include "error_dialog_controls.h"
#include "startup.h"
#include "uzelvo.h"
#include "window_controls.h"

namespace {

// A field without accessible text ends the whole run through qFatal, so callers use the result
// without a null check. The interface stays Qt's, kept for as long as the widget lives: callers
// must not delete it or hold it longer than the field.
QAccessibleTextInterface* TextOf(QWidget* field) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
    if (accessible == nullptr || accessible->textInterface() == nullptr) {
        qFatal("%s offers no accessible text", qPrintable(field->objectName()));
    }
    return accessible->textInterface();
}

// StateBits copies the bit-fields of State with std::bit_cast, which takes only types of equal
// size.
static_assert(sizeof(QAccessible::State) == sizeof(quint64));

// The states as one number, so that a difference shows which bits differ.
quint64 StateBits(QWidget* widget) {
    return std::bit_cast<quint64>(QAccessible::queryAccessibleInterface(widget)->state());
}

using TextAt = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*,
                                                     int*) const;

// A piece of text as an answer gives it: the text and its range.
struct Piece {
    QString text;
    int start = 0;
    int end = 0;

    // Compares text, start and end together. Two empty pieces at different places are therefore
    // unequal: "" from 0 to 0 is not "" from 2 to 2.
    bool operator==(const Piece&) const = default;
};

// Calls the question through a member pointer. The call is still virtual, so it reaches the
// field's own implementation even though the pointer names the base interface. One function can
// thus put all three questions.
Piece Ask(QAccessibleTextInterface* accessible, TextAt verb, int offset,
          QAccessible::TextBoundaryType boundary) {
    Piece piece;
    piece.text = (accessible->*verb)(offset, boundary, &piece.start, &piece.end);
    return piece;
}

// Used for failure messages and by toString below: the piece of "-3" that covers everything reads
// "-3" 0 to 2, with the text in quotes so that blanks and empty pieces show.
QString Describe(const Piece& piece) {
    return QStringLiteral("\"%1\" %2 to %3").arg(piece.text).arg(piece.start).arg(piece.end);
}

// How QCOMPARE shows a piece.
char* toString(const Piece& piece) { return QTest::toString(Describe(piece)); }

// One answer a row checks exactly: the verb, boundary and offset asked, and
// the piece expected.
struct ExactAnswer {
    TextAt verb;
    QAccessible::TextBoundaryType boundary;
    // May be -2 for the caret or -1 for the end of the text, as well as a plain offset.
    int offset;
    Piece piece;
};
using ExactAnswers = QList<ExactAnswer>;

constexpr TextAt kBefore = &QAccessibleTextInterface::textBeforeOffset;
constexpr TextAt kAt = &QAccessibleTextInterface::textAtOffset;
constexpr TextAt kAfter = &QAccessibleTextInterface::textAfterOffset;

// The general checks run through all of these for each offset. A boundary left out here would be
// tested only where a row names it in its exact answers.
constexpr std::array kBoundaries{QAccessible::CharBoundary,     QAccessible::WordBoundary,
                                 QAccessible::SentenceBoundary, QAccessible::ParagraphBoundary,
                                 QAccessible::LineBoundary,     QAccessible::NoBoundary};

}  // namespace

// Lets a test column carry the list inside a QVariant. The macro specialises a Qt template, so it
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(ExactAnswers)

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its rows by name alone: the slot ending in _data runs first, then
    // its partner once per row. Rename both together, or the test loses its rows.
    void a_fields_text_is_one_attribute_run_at_every_offset_data();
    void a_fields_text_is_one_attribute_run_at_every_offset();
    void every_text_question_gets_a_piece_of_the_text_at_once_data();
    void every_text_question_gets_a_piece_of_the_text_at_once();
    void everything_else_is_what_qt_tells_of_a_line_edit_data();
    void everything_else_is_what_qt_tells_of_a_line_edit();
    void each_press_of_berechnen_tells_its_outcome_once_data();
    void each_press_of_berechnen_tells_its_outcome_once();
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
    // With no text the only right run is 0 to 0, and all three offsets tried are 0.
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
    // Offsets in the accessibility interface are int, while QString counts in a wider type.
    const int length = static_cast<int>(text.size());
    QCOMPARE(accessible->characterCount(), length);
    // The start, the middle and the place behind the last character, where the caret stands after
    // typing. For "0,01" these are 0, 2 and 4; for a single character 0, 0 and 1.
    for (const int offset : {0, length / 2, length}) {
        // Neither -1 is a right answer, not even for an empty text, so a call that leaves start or
        // end unwritten fails the check below.
        int start = -1;
        int end = -1;
        const QString attributes = accessible->attributes(offset, &start, &end);
        QVERIFY2(
            start == 0 && end == length,
            qPrintable(QStringLiteral("offset %1: run %2 to %3").arg(offset).arg(start).arg(end)));
        // The run carries no formatting. A null and an empty string compare equal here.
        QCOMPARE(attributes, QString());
    }
}

// Each row goes through the general checks; its exact answers add what those cannot decide, such
// as where a word ends. An entry reads as verb, boundary, offset and expected piece. Offsets
// outside the text expect an empty piece at the nearer end: for "-3", offset 3 gives 2 to 2 and
// offset -3 gives 0 to 0.
void AccessibilityTest::every_text_question_gets_a_piece_of_the_text_at_once_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<ExactAnswers>("exactly");
    const auto C = QAccessible::CharBoundary;
    const auto W = QAccessible::WordBoundary;
    const auto S = QAccessible::SentenceBoundary;
    const auto L = QAccessible::LineBoundary;
    const auto N = QAccessible::NoBoundary;
    QTest::addRow("empty") << "" << 0
                           << ExactAnswers{{kAt, W, 0, {"", 0, 0}},
                                           {kAt, C, -1, {"", 0, 0}},
                                           {kBefore, L, 0, {"", 0, 0}}};
    // The caret is behind the digit. The word there is still "0", but the character there is
    // empty, from 1 to 1, since nothing follows; the character before it is the digit.
    QTest::addRow("one digit") << "0" << 1
                               << ExactAnswers{{kAt, W, -2, {"0", 0, 1}},
                                               {kAt, C, 1, {"", 1, 1}},
                                               {kBefore, C, -2, {"0", 0, 1}}};
    QTest::addRow("a dash") << "-" << 0 << ExactAnswers{{kAt, S, 1, {"-", 0, 1}}};
    // After typing, the caret stands at the end, where the word is the last.
    QTest::addRow("a sign and a digit")
        << "-3" << 2 << ExactAnswers{{kAt, W, 0, {"-3", 0, 2}},    {kAt, W, -2, {"-3", 0, 2}},
                                     {kAt, W, -1, {"-3", 0, 2}},   {kAt, C, -2, {"", 2, 2}},
                                     {kBefore, C, 2, {"3", 1, 2}}, {kAt, S, 0, {"-3", 0, 2}},
                                     {kBefore, L, 1, {"", 0, 0}},  {kAfter, L, 1, {"", 2, 2}},
                                     {kAfter, W, 1, {"", 2, 2}},   {kAt, W, 3, {"", 2, 2}},
                                     {kAt, W, -3, {"", 0, 0}}};
    // The separator at 1 is a character like any other. The one at 3 is the last, so what comes
    // after it is the empty piece at 4.
    QTest::addRow("a small root") << "0,01" << 0
                                  << ExactAnswers{{kAt, C, 1, {",", 1, 2}},
                                                  {kAfter, C, 3, {"", 4, 4}}};
    // Sign, point and comma do not split a number: it is one word from 0 to 8, with nothing before
    // it. The caret at 3 stands on the "2", so the character after that is the "3" from 4 to 5.
    QTest::addRow("separators") << "-1.234,5" << 3
                                << ExactAnswers{{kAt, W, 3, {"-1.234,5", 0, 8}},
                                                {kBefore, W, 8, {"", 0, 0}},
                                                {kAt, L, 8, {"-1.234,5", 0, 8}},
                                                {kAt, N, 4, {"-1.234,5", 0, 8}},
                                                {kAfter, C, -2, {"3", 4, 5}}};
    QTest::addRow("a large root") << "1.000.000,00" << 12
                                  << ExactAnswers{{kAt, W, -2, {"1.000.000,00", 0, 12}}};
    QTest::addRow("an exponent") << "1,5e10" << 6 << ExactAnswers{{kAt, W, 4, {"1,5e10", 0, 6}}};
    // The blank between words is a piece of its own. From offset 0 the piece after "abc" is
    // therefore the blank, not "def", and before "def" comes the blank again.
    QTest::addRow("two words") << "abc def" << 7
                               << ExactAnswers{
                                      {kAt, W, 3, {" ", 3, 4}},     {kAfter, W, 0, {" ", 3, 4}},
                                      {kBefore, W, 5, {" ", 3, 4}}, {kAt, W, 7, {"def", 4, 7}},
                                      {kAfter, W, 4, {"", 7, 7}},   {kAt, S, 2, {"abc def", 0, 7}}};
    // Blanks at either edge are pieces too. Offset 4 is the end of the text and gets the last
    // piece, the blank from 3 to 4.
    QTest::addRow("spaces around")
        << " 12 " << 0
        << ExactAnswers{
               {kAt, W, 0, {" ", 0, 1}}, {kAt, W, 2, {"12", 1, 3}}, {kAt, W, 4, {" ", 3, 4}}};
    // No exact answers: this row runs the general checks alone, on a text whose value is too large
    // for a double.
    QTest::addRow("an overflow") << "1e400" << 5 << ExactAnswers{};
    QTest::addRow("255 characters") << QString(255, u'x') << 255
                                    << ExactAnswers{{kAt, C, 254, {"x", 254, 255}},
                                                    {kAt, W, 255, {QString(255, u'x'), 0, 255}}};
    // The words lie at 0 to 5, 6 to 12 and 13 to 19. Offset 12 is the second blank, so the piece
    // after it is the last word.
    QTest::addRow("a remark") << "keine reelle Lösung" << 0
                              << ExactAnswers{{kAt, W, 8, {"reelle", 6, 12}},
                                              {kBefore, W, 6, {" ", 5, 6}},
                                              {kAfter, W, 12, {"Lösung", 13, 19}}};
    // The blank after a full stop belongs to the sentence it follows, which makes the first piece
    // 0 to 6 and starts the second at 6.
    QTest::addRow("two sentences") << "Eins. Zwei." << 0
                                   << ExactAnswers{{kAt, S, 0, {"Eins. ", 0, 6}},
                                                   {kAt, S, 11, {"Zwei.", 6, 11}},
                                                   {kAfter, S, 2, {"Zwei.", 6, 11}}};
    // Offsets follow the order in which the text is stored, not the order on the screen, so the
    // Hebrew word is 0 to 4.
    QTest::addRow("right to left") << QString::fromUtf8("שלום 12") << 3
                                   << ExactAnswers{{kAt, W, 2, {QString::fromUtf8("שלום"), 0, 4}}};
    // A combining mark and a surrogate pair belong to the character before.
    QTest::addRow("combining") << QString::fromUtf8("Lo\u0308sung") << 0
                               << ExactAnswers{{kAt, C, 2, {QString::fromUtf8("o\u0308"), 1, 3}},
                                               {kAfter, C, 1, {"s", 3, 4}}};
    // The first character takes two UTF-16 units, and the caret is set to 1, between them. The
    // answer must be the whole pair, 0 to 2, and not half of it.
    QTest::addRow("beyond the basic plane")
        << QString::fromUtf8("\U0001D465 = 1") << 1
        << ExactAnswers{{kAt, C, -2, {QString::fromUtf8("\U0001D465"), 0, 2}},
                        {kAt, W, 1, {QString::fromUtf8("\U0001D465"), 0, 2}}};
}

// A screen reader asks these at the caret after every move and key; a
// question that never returns freezes the program. Each answer is a piece of
// the text with its true range, the piece at an offset holds it, the pieces
// before and after touch it, and every offset inside a piece gets the same one.
void AccessibilityTest::every_text_question_gets_a_piece_of_the_text_at_once() {
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(ExactAnswers, exactly);

    zelvo::app::Tfzelvo window(zelvo::kGermanSettings);
    auto* field = FindControl<QLineEdit>(window, "eA");
    // QLineEdit cuts a set text at its maximum length. The limit is raised before setText so that
    // the longest row, 255 characters, fits whatever the window allows.
    field->setMaxLength(32767);
    field->setText(text);
    // Must follow setText, which moves the cursor to the end.
    field->setCursorPosition(caret);
    // All offsets below are counted in the row's text, so the field has to hold exactly that.
    QCOMPARE(field->text(), text);
    QAccessibleTextInterface* accessible = TextOf(field);
    const int length = static_cast<int>(text.size());
    // The caret, the end, every offset in the text, and some outside it.
    QList<int> offsets{-2, -1, -3, -100, length + 1, length + 100};
    // Includes length itself, the place behind the last character.
    for (int offset = 0; offset <= length; ++offset) {
        offsets << offset;
    }
    for (const QAccessible::TextBoundaryType boundary : kBoundaries) {
        for (const int offset : offsets) {
            const QString question =
                QStringLiteral("boundary %1, offset %2").arg(boundary).arg(offset);
            const Piece at = Ask(accessible, kAt, offset, boundary);
            const Piece before = Ask(accessible, kBefore, offset, boundary);
            const Piece after = Ask(accessible, kAfter, offset, boundary);
            for (const Piece& piece : {at, before, after}) {
                // Comes before the comparison with mid: a failed check leaves the test, so mid
                // sees only ranges inside the text.
                QVERIFY2(0 <= piece.start && piece.start <= piece.end && piece.end <= length,
                         qPrintable(question + QStringLiteral(": range %1 to %2 outside the text")
                                                   .arg(piece.start)
                                                   .arg(piece.end)));
                QCOMPARE(piece.text, text.mid(piece.start, piece.end - piece.start));
            }
            // The three pieces join without gap or overlap. In "abc def" the word at 5 is 4 to 7,
            // so the piece before must end at 4 and the one after must start at 7. This holds for
            // offsets outside the text too.
            QVERIFY2(
                before.end == at.start && after.start == at.end,
                qPrintable(question + QStringLiteral(": before %1, at %2, after %3")
                                          .arg(Describe(before), Describe(at), Describe(after))));
            // Turns the two special offsets into plain ones: -2 into the caret, -1 into the end.
            // Other negative offsets stay as they are and count as outside the text.
            const int meant = offset == -2 ? caret : offset == -1 ? length : offset;
            if (meant < 0 || meant > length) {
                QVERIFY2(at.text.isEmpty() && before.text.isEmpty() && after.text.isEmpty(),
                         qPrintable(question + QStringLiteral(": a piece outside the text")));
                continue;
            }
            // A special offset must get the same answer as the place it stands for. For plain
            // offsets this only asks the same question again.
            QCOMPARE(at, Ask(accessible, kAt, meant, boundary));
            // The end counts as held, because the last piece also answers for the place behind the
            // text: in "abc def", offset 7 gets the word from 4 to 7.
            QVERIFY2(at.start <= meant && meant <= at.end,
                     qPrintable(question + QStringLiteral(": at %1").arg(Describe(at))));
            // The same piece from every offset inside it.
            if (!at.text.isEmpty()) {
                QCOMPARE(Ask(accessible, kAt, at.start, boundary), at);
                // The end of a piece is exclusive, so its last offset is one less. For "def", from
                // 4 to 7, this asks at 6, since 7 is no longer inside.
                QCOMPARE(Ask(accessible, kAt, at.end - 1, boundary), at);
            }
        }
    }
    for (const ExactAnswer& answer : exactly) {
        QCOMPARE(Ask(accessible, answer.verb, answer.offset, answer.boundary), answer.piece);
    }
}

void AccessibilityTest::everything_else_is_what_qt_tells_of_a_line_edit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selectionStart");  // -1: the caret at cursor, nothing selected
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<int>("cursor");
    QTest::addRow("caret in a number") << "-1.234,5" << -1 << 0 << 3;
    QTest::addRow("selected whole") << "0,01" << 0 << 4 << 4;
    // Six characters from 6 select "reelle", which leaves the cursor at 12, the end of the
    // selection.
    QTest::addRow("part selected") << "keine reelle Lösung" << 6 << 6 << 12;
    QTest::addRow("empty") << "" << -1 << 0 << 0;
}

// A plain line edit and an edit field, alike in all but their class, must
// tell a screen reader the same, but for the attribute runs and the text
// questions above, and take the same edits the same way.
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
    // Held as a QLineEdit so that the loop below sets up both fields with the same calls.
    QLineEdit* ours = new zelvo::app::EditField(&window);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    // Both fields share their left edge and size and differ only in height on the window, 10
    // against 50, so their answers in screen coordinates should differ by that shift alone.
    int top = 10;
    for (QLineEdit* field : {plain, ours}) {
        field->setGeometry(10, top, 100, 26);
        top += 40;
        field->setFont(font);
        field->setAccessibleName(QStringLiteral("x1"));
        field->setText(text);
        field->setCursorPosition(cursor);
        // After setCursorPosition, which would clear a selection made earlier.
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
    // Both pairs start from the same values, so the comparison also holds in rows without a
    // selection if neither interface writes to them.
    int expectedStart = 0;
    int expectedEnd = 0;
    int actualStart = 0;
    int actualEnd = 0;
    expectedText->selection(0, &expectedStart, &expectedEnd);
    actualText->selection(0, &actualStart, &actualEnd);
    QCOMPARE(actualStart, expectedStart);
    QCOMPARE(actualEnd, expectedEnd);
    QCOMPARE(actualText->text(0, length), expectedText->text(0, length));
    for (int offset = 0; offset <= length; ++offset) {
        const QPoint shift = ours->mapToGlobal(QPoint()) - plain->mapToGlobal(QPoint());
        const QRect expectedRect = expectedText->characterRect(offset);
        // Character rectangles are in screen coordinates, so the plain field's are moved by the
        // distance between the fields. An empty one is expected as QRect() and not moved, since a
        // moved empty rectangle would no longer equal it.
        QCOMPARE(actualText->characterRect(offset),
                 expectedRect.isEmpty() ? QRect() : expectedRect.translated(shift));
    }
    // From the left edge to nearly the right one of a field 100 wide, at half its height of 26.
    // The far points lie beyond a short text, where both fields must still choose the same offset.
    for (const int x : {0, 5, 30, 95}) {
        const QPoint inPlain = plain->mapToGlobal(QPoint(x, 13));
        const QPoint inOurs = ours->mapToGlobal(QPoint(x, 13));
        QCOMPARE(actualText->offsetAtPoint(inOurs), expectedText->offsetAtPoint(inPlain));
    }

    // Edits through the accessibility interface land alike.
    const auto edit = [length](QAccessibleInterface* accessible) {
        QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
        // With "0,01" the steps give "0,019", then "ab,019", then "a,019": the ranges of
        // replaceText and deleteText leave out their end. Inserting first gives the empty row a
        // character to replace, from "9" to "ab" to "a".
        editable->insertText(length, QStringLiteral("9"));
        editable->replaceText(0, 1, QStringLiteral("ab"));
        editable->deleteText(1, 2);
        accessible->textInterface()->setSelection(0, 0, 1);
        accessible->textInterface()->setCursorPosition(1);
        return accessible->text(QAccessible::Value);
    };
    // The two calls may run in either order, as each changes only its own field.
    QCOMPARE(edit(actual), edit(expected));
    QCOMPARE(ours->text(), plain->text());
    QCOMPARE(ours->cursorPosition(), plain->cursorPosition());
    // Setting the value is a separate way in from the edits above and replaces the whole text.
    actual->setText(QAccessible::Value, QStringLiteral("1,5"));
    expected->setText(QAccessible::Value, QStringLiteral("1,5"));
    QCOMPARE(ours->text(), plain->text());
}

// The rows take the different ends of a calculation. With 1, 0, 1 the discriminant is 0 - 4 = -4,
// so there is no real root; with 1, -2, 1 it is 4 - 4 = 0, so one root counts twice; with 0, 2, -3
// the equation is linear and x is 3 / 2.
void AccessibilityTest::each_press_of_berechnen_tells_its_outcome_once_data() {
    QTest::addColumn<QStringList>("coefficients");
    QTest::addColumn<QString>("outcome");  // empty: an error, told by its dialog alone
    QTest::addRow("two roots") << QStringList{"1", "-1000000", "10000"}
                               << "x1 = 1.000.000,00, x2 = 0,01";
    QTest::addRow("no real root") << QStringList{"1", "0", "1"} << "keine reelle Lösung";
    QTest::addRow("linear") << QStringList{"0", "2", "-3"} << "x = 1,50";
    QTest::addRow("double root") << QStringList{"1", "-2", "1"} << "x1/2 = 1,00";
    QTest::addRow("every x") << QStringList{"0", "0", "0"} << "unendlich viele Lösungen";
    QTest::addRow("no number") << QStringList{"x", "0", "0"} << "";
}

// The answer shows in fields away from the focus, which stays on the button:
// each press shows it in a notification, the same words again for the same
// entries, and an error none. The notification hangs off a status area that
// the window does not list, so the tree of controls a screen reader walks
// stays as it was. How often a screen reader is told, the end-to-end test
// hears: offscreen, Qt passes no accessibility event on.
void AccessibilityTest::each_press_of_berechnen_tells_its_outcome_once() {
    QFETCH(QStringList, coefficients);
    QFETCH(QString, outcome);

    zelvo::app::Tfzelvo window(zelvo::kGermanSettings);
    window.show();
    window.activateWindow();
    // The key press and the focus check below need an active window.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    for (const auto& [name, text] :
         {std::pair{"eA", coefficients[0]}, {"eB", coefficients[1]}, {"eC", coefficients[2]}}) {
        FindControl<QLineEdit>(window, name)->setText(text);
    }
    auto* berechnen = FindControl<QPushButton>(window, "b_berechnen");
    berechnen->setFocus();
    QAccessibleInterface* accessibleWindow = QAccessible::queryAccessibleInterface(&window);
    // Counted before the first press, so that the comparison at the end shows whether showing an
    // outcome added a control.
    const int controls = accessibleWindow->childCount();
    QAccessibleInterface* notification =
        QAccessible::queryAccessibleInterface(window.findChild<zelvo::app::AnnouncedText*>());
    QVERIFY(notification != nullptr);
    DialogAnswerer answerer;

    // The second press has the same entries, so it must leave the same words standing, or, for an
    // error, none again.
    for (int press = 0; press < 2; ++press) {
        if (outcome.isEmpty()) {
            // Each press opens a dialog of its own and needs its own answer, registered before the
            // key press that brings the dialog up.
            answerer.expectDialog(
                [](QDialog& dialog) { DialogButton(dialog, QStringLiteral("&OK"))->click(); });
        }
        QTest::keyClick(berechnen, Qt::Key_Space);
        QVERIFY(answerer.allAnswersUsed());
        // For an error the expected outcome is empty, so this also checks that the notification
        // says nothing beside the dialog.
        QCOMPARE(notification->text(QAccessible::Name), outcome);
    }
    QVERIFY2(answerer.unexpectedDialogs().isEmpty(),
             qPrintable(answerer.unexpectedDialogs().join(", ")));
    // Retried for a while, since the focus may come back from a closed dialog only after further
    // events.
    QTRY_COMPARE(QApplication::focusWidget(), berechnen);
    QAccessibleInterface* statusArea = notification->parent();
    QCOMPARE(notification->role(), QAccessible::Notification);
    QCOMPARE(statusArea->role(), QAccessible::StatusBar);
    QCOMPARE(statusArea->child(0), notification);
    // The link goes one way: the status area names the window as its parent, but the window, asked
    // below, does not know it as a child and gives the index -1.
    QCOMPARE(statusArea->parent(), accessibleWindow);
    QVERIFY(notification->state().invisible && statusArea->state().invisible);
    QCOMPARE(accessibleWindow->indexOfChild(statusArea), -1);
    QCOMPARE(accessibleWindow->childCount(), controls);
}

// Written out instead of using Qt Test's own main macro, because the tests need the program's
// Application and its setup in place before the first window is made.
int main(int argc, char** argv) {
    zelvo::app::Application application(argc, argv);
    zelvo::app::SetUpApplication(application);
    AccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "accessibility_test.moc"
