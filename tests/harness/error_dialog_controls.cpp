// SPDX-License-Identifier: MIT
#include "error_dialog_controls.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

// Finds a dialog's button by exact text, mnemonic ampersand included, so "OK" misses "&OK", and
// its message label by object name. A miss ends the program through qFatal, so callers need no
// null check.
QPushButton* DialogButton(const QWidget& dialog, const QString& caption) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == caption) {
            return button;
        }
    }
    qFatal("the dialog has no button %s", qPrintable(caption));
}

QString DialogMessage(const QWidget& dialog) {
    const auto* message = dialog.findChild<QLabel*>(QStringLiteral("message"));
    if (message == nullptr) {
        qFatal("the dialog %s has no message", qPrintable(dialog.windowTitle()));
    }
    return message->text();
}
