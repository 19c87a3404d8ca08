// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

class QLineEdit;

namespace zelvo::app {

// What a screen reader learns of an edit field: what Qt tells of a line edit
// (role, name, value, states, text, selection, caret, editing), except that
// the field's text is one run of text attributes, from 0 to its length, at
// whatever offset it is asked. Qt's own line edit answers with an empty run
// at the offset asked, and Orca, which splits what it speaks by these runs,
// then leaves out a value's last character, or the whole of a one-character
// value.
//
//   text "0,01", attributes(2)      -> run 0 to 4, no attributes
//   text "-1000000", attributes(0)  -> run 0 to 8, no attributes
//
// It answers the text at, before and after an offset by itself, at once for
// every offset and boundary, where Qt's own answer loops for good at some
// (a word at the end of the text). Pieces of one kind cover the text without
// gap: the piece at an offset holds it (at the end of the text the last one,
// except that no character follows the end), and the pieces before and after
// it touch it. Where there is no such piece, the answer is an empty text with
// an empty range inside the text, as is every answer for an offset outside it.
//
//   text "-1.234,5 x", word at 3          -> "-1.234,5", 0 to 8
//   text "-1.234,5 x", word after 3       -> " ", 8 to 9
//   text "-3", character at 2 (the end)   -> "", 2 to 2
//   text "-3", word at -1 (the end)       -> "-3", 0 to 2
//   text "-3", line before 1              -> "", 0 to 0
class AccessibleEditField : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit AccessibleEditField(QLineEdit* field);

    [[nodiscard]] QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    [[nodiscard]] QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    [[nodiscard]] int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    [[nodiscard]] int cursorPosition() const override;
    void setCursorPosition(int position) override;
    [[nodiscard]] QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    [[nodiscard]] int characterCount() const override;
    [[nodiscard]] QRect characterRect(int offset) const override;
    [[nodiscard]] int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface: refused while a modal dialog blocks the
    // field's window, as keys and clicks are.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    [[nodiscard]] QLineEdit* field() const;
    // The offset meant: AT-SPI names the caret and the end of the text by
    // offsets of their own.
    [[nodiscard]] int resolved(int offset) const;
    // The piece of the text at the offset (step 0), the one before it (-1) or
    // after it (1).
    QString piece(int offset, QAccessible::TextBoundaryType boundaryType, int step,
                  int* startOffset, int* endOffset) const;
};

}  // namespace zelvo::app
