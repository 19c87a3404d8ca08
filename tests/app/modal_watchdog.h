// SPDX-License-Identifier: MIT
#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>

class QWidget;

// Answers the modal dialogs a test announces and closes any other one, so a
// test fails on an unexpected dialog instead of hanging in its event loop.
class ModalWatchdog : public QObject {
public:
    using Answer = std::function<void(QWidget* dialog)>;

    explicit ModalWatchdog(QObject* parent = nullptr);

    // The next modal dialog that opens is passed to `answer`, which must close it.
    void expectDialog(Answer answer);

    // Titles of the dialogs that opened with no answer waiting, or that their
    // answer left open; each was closed.
    [[nodiscard]] const QStringList& unexpectedDialogs() const { return unexpected_; }
    [[nodiscard]] bool allAnswersUsed() const { return answers_.empty(); }
    void reset();

private:
    void inspect();
    void closeUnanswered(QWidget* dialog);

    QTimer poll_;
    std::deque<Answer> answers_;
    QPointer<QWidget> current_;
    QDeadlineTimer closeDeadline_;
    QStringList unexpected_;
};
