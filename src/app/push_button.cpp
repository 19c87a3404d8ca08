// SPDX-License-Identifier: MIT
#include "push_button.h"

#include <QKeyEvent>

namespace zelvo::app {

namespace {

bool IsEnter(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

// The same key event as if Space had been pressed or released, so that Enter
// gets exactly the button's own Space handling (auto-repeat, focus loss).
QKeyEvent AsSpace(const QKeyEvent& event) {
    return QKeyEvent(event.type(), Qt::Key_Space, event.modifiers() & ~Qt::KeypadModifier,
                     QStringLiteral(" "), event.isAutoRepeat());
}

}  // namespace

void PushButton::keyPressEvent(QKeyEvent* event) {
    if (IsEnter(*event)) {
        QKeyEvent space = AsSpace(*event);
        QPushButton::keyPressEvent(&space);
        event->setAccepted(space.isAccepted());
        return;
    }
    QPushButton::keyPressEvent(event);
}

void PushButton::keyReleaseEvent(QKeyEvent* event) {
    if (IsEnter(*event)) {
        QKeyEvent space = AsSpace(*event);
        QPushButton::keyReleaseEvent(&space);
        event->setAccepted(space.isAccepted());
        return;
    }
    QPushButton::keyReleaseEvent(event);
}

}  // namespace zelvo::app
