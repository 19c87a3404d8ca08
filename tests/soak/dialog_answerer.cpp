#include "dialog_answerer.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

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
    auto* message = dialog->findChild<QLabel*>(QStringLiteral("message"));
    if (dialog->objectName() != QStringLiteral("ErrorDialog") || ok == nullptr ||
        message == nullptr) {
        shown_ << "unexpected: " + dialog->windowTitle();
        QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    shown_ << message->text();
    QMetaObject::invokeMethod(
        ok, [ok] { QTest::mouseClick(ok, Qt::LeftButton); }, Qt::QueuedConnection);
}
