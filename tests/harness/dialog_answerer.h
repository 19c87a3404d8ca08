// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QStringList>
#include <deque>
#include <functional>

class QDialog;

// Answers the dialogs a test expects and closes any other one, so that a test
// fails on an unexpected dialog instead of hanging in the dialog's event loop.
// It reacts to each dialog's Show event and answers through the dialog's own
// event loop (a queued call), so nothing polls. Only an answer that leaves
// its dialog open, as one that clicks with a delay does, is given a deadline
// of five seconds, after which the dialog is closed as unexpected.
//
//   DialogAnswerer answerer;
//   answerer.expectDialog([](QDialog& dialog) { dialog.accept(); });
//   window.clickSomething();   // opens the dialog and returns once it is answered
class DialogAnswerer : public QObject {
public:
    using Answer = std::function<void(QDialog& dialog)>;

    // Watches every dialog of the application from now on.
    explicit DialogAnswerer(QObject* parent = nullptr);

    // The next dialog that shows is passed to `answer`, which must close it.
    void expectDialog(Answer answer);
    // Every dialog that shows while no expected answer waits is passed to
    // `answer`, instead of being closed as unexpected.
    void answerEveryDialog(Answer answer);

    // Titles of the dialogs that showed with no answer waiting, or that their
    // answer left open; each was closed.
    [[nodiscard]] const QStringList& unexpectedDialogs() const { return unexpected_; }
    [[nodiscard]] bool allAnswersUsed() const { return answers_.empty(); }
    void reset();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void answer(QDialog* dialog);
    void closeUnanswered(QDialog& dialog);

    std::deque<Answer> answers_;
    Answer everyDialog_;
    QStringList unexpected_;
};
