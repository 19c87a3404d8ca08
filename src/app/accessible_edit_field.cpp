// SPDX-License-Identifier: MIT
#include "accessible_edit_field.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cstddef>
#include <vector>

#include "edit_field.h"
#include "modal_block.h"

namespace zelvo::app {

namespace {

// The offsets by which AT-SPI means the caret and the end of the text.
constexpr int kCaretOffset = -2;
constexpr int kEndOffset = -1;

// The offsets at which the text splits into pieces of one kind, from 0 to its
// length; an empty text is one empty piece.
using Boundaries = std::vector<int>;

Boundaries FoundBoundaries(QTextBoundaryFinder::BoundaryType type, const QString& text) {
    Boundaries boundaries{0};
    QTextBoundaryFinder finder(type, text);
    for (qsizetype next = finder.toNextBoundary(); next > 0; next = finder.toNextBoundary()) {
        boundaries.push_back(static_cast<int>(next));
    }
    return boundaries;
}

// A word is what a reader of a number takes for one: a run of characters
// between white space, so that "-1.234,5", "-3" and "1,5e10" are each one
// word, sign, separators and exponent included, at every offset inside it;
// a run of white space is a piece of its own. Words begin and end between
// whole characters, so a combining mark stays with its base.
Boundaries WordBoundaries(const QString& text) {
    const Boundaries characters = FoundBoundaries(QTextBoundaryFinder::Grapheme, text);
    Boundaries words{0};
    for (std::size_t i = 1; i + 1 < characters.size(); ++i) {
        const bool spaceBefore = text.at(characters[i - 1]).isSpace();
        const bool spaceAfter = text.at(characters[i]).isSpace();
        if (spaceBefore != spaceAfter) {
            words.push_back(characters[i]);
        }
    }
    if (!text.isEmpty()) {
        words.push_back(static_cast<int>(text.size()));
    }
    return words;
}

Boundaries BoundariesOf(QAccessible::TextBoundaryType type, const QString& text) {
    switch (type) {
        case QAccessible::CharBoundary:
            return FoundBoundaries(QTextBoundaryFinder::Grapheme, text);
        case QAccessible::WordBoundary:
            return WordBoundaries(text);
        case QAccessible::SentenceBoundary:
            return FoundBoundaries(QTextBoundaryFinder::Sentence, text);
        case QAccessible::LineBoundary:
        case QAccessible::ParagraphBoundary:
        case QAccessible::NoBoundary:
            break;
    }
    // A field holds one line, one paragraph.
    return text.isEmpty() ? Boundaries{0} : Boundaries{0, static_cast<int>(text.size())};
}

// The piece at, before or after an offset, by index into the boundaries: the
// piece from boundaries[index] to boundaries[index + 1]. An index with no
// such piece stands for no piece at all.
struct Pieces {
    Boundaries boundaries;

    [[nodiscard]] bool isPiece(std::ptrdiff_t index) const {
        return index >= 0 && index + 1 < static_cast<std::ptrdiff_t>(boundaries.size());
    }

    // The piece that holds the offset, or at the end of the text the last
    // one; a character, though, is one after the offset, and there is none
    // at the end.
    [[nodiscard]] std::ptrdiff_t at(int offset, bool characters) const {
        const auto after = std::upper_bound(boundaries.begin(), boundaries.end(), offset);
        const std::ptrdiff_t index = after - boundaries.begin() - 1;
        return isPiece(index) || characters ? index : index - 1;
    }
};

}  // namespace

AccessibleEditField::AccessibleEditField(QLineEdit* field)
    : QAccessibleWidget(field, QAccessible::EditableText) {
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

QLineEdit* AccessibleEditField::field() const { return static_cast<QLineEdit*>(widget()); }

int AccessibleEditField::resolved(int offset) const {
    switch (offset) {
        case kCaretOffset:
            return cursorPosition();
        case kEndOffset:
            return characterCount();
        default:
            return offset;
    }
}

QString AccessibleEditField::text(QAccessible::Text t) const {
    if (t == QAccessible::Value && !field()->text().isEmpty()) {
        return field()->text();
    }
    return QAccessibleWidget::text(t);
}

void AccessibleEditField::setText(QAccessible::Text t, const QString& text) {
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    if (!BlockedByModalDialog(*field())) {
        field()->setText(text);
    }
}

QAccessible::State AccessibleEditField::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.readOnly = field()->isReadOnly();
    state.selectableText = true;
    return state;
}

void* AccessibleEditField::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

void AccessibleEditField::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0) {
        return;
    }
    *startOffset = field()->selectionStart();
    *endOffset = *startOffset + static_cast<int>(field()->selectedText().size());
}

int AccessibleEditField::selectionCount() const { return field()->hasSelectedText() ? 1 : 0; }

void AccessibleEditField::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void AccessibleEditField::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        field()->deselect();
    }
}

void AccessibleEditField::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        field()->setSelection(startOffset, endOffset - startOffset);
    }
}

int AccessibleEditField::cursorPosition() const { return field()->cursorPosition(); }

void AccessibleEditField::setCursorPosition(int position) { field()->setCursorPosition(position); }

QString AccessibleEditField::text(int startOffset, int endOffset) const {
    if (startOffset > endOffset) {
        return {};
    }
    return field()->text().mid(startOffset, endOffset - startOffset);
}

QString AccessibleEditField::textBeforeOffset(int offset,
                                              QAccessible::TextBoundaryType boundaryType,
                                              int* startOffset, int* endOffset) const {
    return piece(offset, boundaryType, -1, startOffset, endOffset);
}

QString AccessibleEditField::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
    return piece(offset, boundaryType, 1, startOffset, endOffset);
}

QString AccessibleEditField::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const {
    return piece(offset, boundaryType, 0, startOffset, endOffset);
}

QString AccessibleEditField::piece(int offset, QAccessible::TextBoundaryType boundaryType, int step,
                                   int* startOffset, int* endOffset) const {
    const QString text = field()->text();
    const int length = static_cast<int>(text.size());
    offset = resolved(offset);
    if (offset < 0 || offset > length) {
        *startOffset = *endOffset = std::clamp(offset, 0, length);
        return {};
    }
    const Pieces pieces{BoundariesOf(boundaryType, text)};
    const std::ptrdiff_t at = pieces.at(offset, boundaryType == QAccessible::CharBoundary);
    const std::ptrdiff_t index = at + step;
    if (!pieces.isPiece(index)) {
        // No piece there: the empty range where the one at the offset ends
        // (after it), starts (before it), or at the offset itself.
        const auto nearest = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(
            step > 0 ? at + 1 : at, 0, static_cast<std::ptrdiff_t>(pieces.boundaries.size()) - 1));
        *startOffset = *endOffset = step == 0 ? offset : pieces.boundaries[nearest];
        return {};
    }
    *startOffset = pieces.boundaries[static_cast<std::size_t>(index)];
    *endOffset = pieces.boundaries[static_cast<std::size_t>(index) + 1];
    return text.mid(*startOffset, *endOffset - *startOffset);
}

int AccessibleEditField::characterCount() const { return static_cast<int>(field()->text().size()); }

// The character's box as Qt places it for a line edit: from the text's start
// within the text margins, not following the field's scrolling.
QRect AccessibleEditField::characterRect(int offset) const {
    const QString character = text(offset, offset + 1);
    const QFontMetrics metrics(field()->font());
    const int width = metrics.horizontalAdvance(character);
    if (width == 0) {
        return {};
    }
    // Where the text layout puts the character, cut to whole pixels.
    const auto left = static_cast<int>(
        QFontMetricsF(field()->font()).horizontalAdvance(field()->text().left(offset)));
    const QRect box(left, field()->textMargins().top(), width, metrics.height());
    return box.translated(field()->mapToGlobal(QPoint()));
}

int AccessibleEditField::offsetAtPoint(const QPoint& point) const {
    return field()->cursorPositionAt(field()->mapFromGlobal(point));
}

void AccessibleEditField::scrollToSubstring(int startIndex, int endIndex) {
    field()->setCursorPosition(endIndex);
    field()->setCursorPosition(startIndex);
}

QString AccessibleEditField::attributes(int /*offset*/, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void AccessibleEditField::deleteText(int startOffset, int endOffset) {
    if (!BlockedByModalDialog(*field())) {
        field()->setText(field()->text().remove(startOffset, endOffset - startOffset));
    }
}

void AccessibleEditField::insertText(int offset, const QString& text) {
    if (!BlockedByModalDialog(*field())) {
        field()->setText(field()->text().insert(offset, text));
    }
}

void AccessibleEditField::replaceText(int startOffset, int endOffset, const QString& text) {
    if (!BlockedByModalDialog(*field())) {
        field()->setText(field()->text().replace(startOffset, endOffset - startOffset, text));
    }
}

}  // namespace zelvo::app
