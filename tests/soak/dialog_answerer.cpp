// SPDX-License-Identifier: MIT
#include "dialog_answerer.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QPushButton>
#include <QTest>

#include "error_dialog.h"
#include "error_dialog_controls.h"

// Filters the events of the whole application, so the application object must exist first. When a
// dialog window is shown, its text is recorded and its answer queued, a click on OK for an
// ErrorDialog and a rejection otherwise, so that showing finishes before the dialog closes.
DialogAnswerer::DialogAnswerer() { QCoreApplication::instance()->installEventFilter(this); }

bool DialogAnswerer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog != nullptr && dialog->isWindow()) {
            answer(dialog);
        }
    }
    // The event is only observed; returning true would keep it from the dialog.
    return false;
}

void DialogAnswerer::answer(QDialog* dialog) {
    auto* errorDialog = qobject_cast<zelvo::app::ErrorDialog*>(dialog);
    if (errorDialog == nullptr) {
        shown_ << "unexpected: " + dialog->windowTitle();
        QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    shown_ << errorDialog->wholeText();
    QPushButton* ok = DialogButton(*dialog, QStringLiteral("&OK"));
    QMetaObject::invokeMethod(
        ok, [ok] { QTest::mouseClick(ok, Qt::LeftButton); }, Qt::QueuedConnection);
}
