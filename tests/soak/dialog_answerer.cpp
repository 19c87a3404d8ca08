#include "dialog_answerer.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QPushButton>
#include <QTest>

#include "error_dialog.h"

DialogAnswerer::DialogAnswerer() { QCoreApplication::instance()->installEventFilter(this); }

bool DialogAnswerer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog != nullptr && dialog->isWindow()) {
            answer(dialog);
        }
    }
    return false;
}

void DialogAnswerer::answer(QDialog* dialog) {
    auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("ok"));
    auto* errorDialog = qobject_cast<zelvo::app::ErrorDialog*>(dialog);
    if (errorDialog == nullptr || ok == nullptr) {
        shown_ << "unexpected: " + dialog->windowTitle();
        QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    shown_ << errorDialog->wholeText();
    QMetaObject::invokeMethod(
        ok, [ok] { QTest::mouseClick(ok, Qt::LeftButton); }, Qt::QueuedConnection);
}
