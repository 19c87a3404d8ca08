// SPDX-License-Identifier: MIT
#include "edit_field.h"

#include <QEvent>
#include <QFocusEvent>
#include <QMouseEvent>

namespace zelvo::app {

namespace {

bool IsKeyboardFocus(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

}  // namespace

EditField::EditField(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &EditField::keepTextWhileDisabled);
}

void EditField::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        textWhileDisabled_ = text();
    }
    QLineEdit::changeEvent(event);
}

void EditField::keepTextWhileDisabled() {
    if (!isEnabled() && text() != textWhileDisabled_) {
        setText(textWhileDisabled_);
    }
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

}  // namespace zelvo::app
