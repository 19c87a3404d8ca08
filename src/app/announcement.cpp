// SPDX-License-Identifier: MIT
#include "announcement.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>

namespace zelvo::app {

// Passes a text to the screen reader by accessibility events. The message is a child of this
// object, and this object of the window, so the window's end deletes both. The text is stored
// before the event is sent, because the name is read back from the message.
Announcement::Announcement(QWidget* window) : QObject(window), message_(new AnnouncedText(this)) {}

void Announcement::announce(const QString& text) {
    message_->setText(text);
    QAccessibleEvent shown(message_, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#ifdef Q_OS_WIN
    if (QWidget* focus = QApplication::focusWidget()) {
        QAccessibleValueChangeEvent changed(focus, text);
        QAccessible::updateAccessibility(&changed);
    }
#endif
}

}  // namespace zelvo::app
