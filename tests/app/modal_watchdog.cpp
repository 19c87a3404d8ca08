// SPDX-License-Identifier: MIT
#include "modal_watchdog.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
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

namespace {
// Long enough for an answer that clicks with a delay, as a keyboard shortcut does.
constexpr int kAnswerMilliseconds = 5000;
}  // namespace

void ModalWatchdog::closeUnanswered(QWidget* dialog) {
    unexpected_ << dialog->windowTitle();
    if (auto* asDialog = qobject_cast<QDialog*>(dialog)) {
        asDialog->reject();
    } else {
        dialog->close();
    }
}

void ModalWatchdog::inspect() {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr || !dialog->isVisible()) {
        return;
    }
    if (dialog == current_) {
        // An answer that failed half-way would otherwise leave the test hanging.
        if (closeDeadline_.hasExpired()) {
            closeUnanswered(dialog);
        }
        return;
    }
    current_ = dialog;
    if (answers_.empty()) {
        closeUnanswered(dialog);
        return;
    }
    const Answer answer = std::move(answers_.front());
    answers_.pop_front();
    closeDeadline_.setRemainingTime(kAnswerMilliseconds);
    // Keyboard answers reach only the active window, and activation is queued.
    if (!QTest::qWaitForWindowActive(dialog)) {
        qWarning("the dialog %s never became active", qPrintable(dialog->windowTitle()));
    }
    answer(dialog);
    if (QTest::currentTestFailed() && current_ != nullptr && current_->isVisible()) {
        closeUnanswered(current_);
    }
}
