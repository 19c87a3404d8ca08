#include "modal_watchdog.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

ModalWatchdog::ModalWatchdog(QObject* parent) : QObject(parent) {
    poll_.setInterval(20);
    connect(&poll_, &QTimer::timeout, this, &ModalWatchdog::inspect);
    poll_.start();
}

void ModalWatchdog::expectDialog(Answer answer) { answers_.push_back(std::move(answer)); }

void ModalWatchdog::reset() {
    answers_.clear();
    unexpected_.clear();
}

void ModalWatchdog::inspect() {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr || dialog == current_ || !dialog->isVisible()) {
        return;
    }
    current_ = dialog;
    if (answers_.empty()) {
        unexpected_ << dialog->windowTitle();
        if (auto* asDialog = qobject_cast<QDialog*>(dialog)) {
            asDialog->reject();
        } else {
            dialog->close();
        }
        return;
    }
    const Answer answer = std::move(answers_.front());
    answers_.pop_front();
    answer(dialog);
}
