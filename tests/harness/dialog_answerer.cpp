// SPDX-License-Identifier: MIT
#include "dialog_answerer.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {
// Long enough for an answer that clicks with a delay, as a keyboard shortcut does.
constexpr int kAnswerMilliseconds = 5000;
}  // namespace

DialogAnswerer::DialogAnswerer(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

void DialogAnswerer::expectDialog(Answer answer) { answers_.push_back(std::move(answer)); }

void DialogAnswerer::answerEveryDialog(Answer answer) { everyDialog_ = std::move(answer); }

void DialogAnswerer::reset() {
    answers_.clear();
    unexpected_.clear();
}

bool DialogAnswerer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog != nullptr && dialog->isWindow()) {
            // Show comes before the dialog's event loop runs; the answer is
            // delivered by that loop.
            QMetaObject::invokeMethod(
                this, [this, dialog = QPointer<QDialog>(dialog)] { answer(dialog); },
                Qt::QueuedConnection);
        }
    }
    return false;
}

void DialogAnswerer::closeUnanswered(QDialog& dialog) {
    unexpected_ << dialog.windowTitle();
    dialog.reject();
}

void DialogAnswerer::answer(QDialog* dialog) {
    if (dialog == nullptr || !dialog->isVisible()) {
        return;
    }
    Answer answer;
    if (!answers_.empty()) {
        answer = std::move(answers_.front());
        answers_.pop_front();
    } else if (everyDialog_) {
        answer = everyDialog_;
    } else {
        closeUnanswered(*dialog);
        return;
    }
    const QPointer<QDialog> answered(dialog);
    answer(*dialog);
    if (answered == nullptr || !answered->isVisible()) {
        return;
    }
    if (QTest::currentTestFailed()) {
        closeUnanswered(*answered);
        return;
    }
    // An answer that failed half-way would otherwise leave the test hanging.
    QTimer::singleShot(kAnswerMilliseconds, answered, [this, answered] {
        if (answered->isVisible()) {
            closeUnanswered(*answered);
        }
    });
}
