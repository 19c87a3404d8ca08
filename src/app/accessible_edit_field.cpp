// SPDX-License-Identifier: MIT
#include "accessible_edit_field.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLineEdit>

#include "edit_field.h"

namespace zelvo::app {

namespace {

// The offset by which AT-SPI means the caret.
constexpr int kCaretOffset = -2;

}  // namespace

AccessibleEditField::AccessibleEditField(QLineEdit* field)
    : QAccessibleWidget(field, QAccessible::EditableText) {
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

QLineEdit* AccessibleEditField::field() const { return static_cast<QLineEdit*>(widget()); }

int AccessibleEditField::resolved(int offset) const {
    return offset == kCaretOffset ? cursorPosition() : offset;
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
    return QAccessibleTextInterface::textBeforeOffset(resolved(offset), boundaryType, startOffset,
                                                      endOffset);
}

QString AccessibleEditField::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
    return QAccessibleTextInterface::textAfterOffset(resolved(offset), boundaryType, startOffset,
                                                     endOffset);
}

QString AccessibleEditField::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const {
    return QAccessibleTextInterface::textAtOffset(resolved(offset), boundaryType, startOffset,
                                                  endOffset);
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
