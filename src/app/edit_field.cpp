// SPDX-License-Identifier: MIT
#include "edit_field.h"

#include <QEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include "modal_block.h"

namespace zelvo::app {

namespace {

bool IsKeyboardFocus(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

// QLineEdit keeps this many pixels free on each side of its text.
constexpr int kLineEditHorizontalMargin = 2;

}  // namespace

EditField::EditField(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &EditField::updateToolTip);
}

void EditField::setWholeTextInToolTip(bool shown) {
    wholeTextInToolTip_ = shown;
    updateToolTip();
}

// The room the style leaves for the text, less the text margins and the
// line edit's own margins, against the width the text is set in.
bool EditField::textIsWiderThanField() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QMargins margins = textMargins();
    const int room =
        contents.width() - margins.left() - margins.right() - 2 * kLineEditHorizontalMargin;
    return fontMetrics().horizontalAdvance(text()) > room;
}

void EditField::updateToolTip() {
    const QString tip = wholeTextInToolTip_ && textIsWiderThanField() ? text() : QString();
    if (tip != toolTip()) {
        setToolTip(tip);
    }
}

void EditField::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        updateToolTip();
    }
}

void EditField::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    updateToolTip();
}

void EditField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (IsKeyboardFocus(event->reason())) {
        selectAll();
    }
    // The press that gave the focus has already been delivered to us or is
    // about to be; selecting on its release keeps a drag selection intact.
    selectAllOnRelease_ = event->reason() == Qt::MouseFocusReason;
}

void EditField::focusOutEvent(QFocusEvent* event) {
    selectAllOnRelease_ = false;
    QLineEdit::focusOutEvent(event);
}

void EditField::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (selectAllOnRelease_ && event->button() == Qt::LeftButton) {
        selectAllOnRelease_ = false;
        if (!hasSelectedText()) {
            selectAll();
        }
    }
}

// Modality keeps the keyboard's own keys away from a blocked window; keys sent
// to the field directly would still type.
void EditField::keyPressEvent(QKeyEvent* event) {
    if (BlockedByModalDialog(*this)) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void EditField::inputMethodEvent(QInputMethodEvent* event) {
    if (BlockedByModalDialog(*this)) {
        event->ignore();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

}  // namespace zelvo::app
