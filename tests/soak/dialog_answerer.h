// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QStringList>
#include <utility>

class QDialog;

// Answers every error dialog with a click on "&OK" as soon as it shows. The
// click is queued, so the dialog's own event loop delivers it and no run waits
// on a timer; any other dialog is rejected and noted, so that the run fails
// instead of hanging.
class DialogAnswerer : public QObject {
public:
    DialogAnswerer();

    // The whole text of each error dialog since the last call, and
    // "unexpected: <title>" for any other dialog.
    [[nodiscard]] QStringList takeShown() { return std::exchange(shown_, {}); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void answer(QDialog* dialog);

    QStringList shown_;
};
