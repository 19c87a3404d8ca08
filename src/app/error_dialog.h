// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QString>

namespace zelvo::app {

// The modal dialog that reports an error: the error icon, the message with
// the two fixed lines below it, and the buttons "&OK" (the default) and
// "Abort" in this order on every desktop. Escape and the close box answer
// "&OK", never "Abort".
//
// The dialog stays within the screen: its text wraps, control characters show
// as visible symbols, and a long quoted entry is shortened in its middle with
// "…"; Ctrl+C copies the whole text, unshortened.
class ErrorDialog : public QDialog {
    Q_OBJECT

public:
    enum class Choice { Ok, Abort };

    // `message` is the error's message with its full stop, as it comes.
    ErrorDialog(const QString& caption, const QString& message, QWidget* parent);

    [[nodiscard]] Choice choice() const;

    // The dialog's whole text, unshortened: what Ctrl+C copies.
    [[nodiscard]] const QString& wholeText() const { return wholeText_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    static constexpr int kAbortResult = QDialog::Accepted + 1;

    QString wholeText_;
};

}  // namespace zelvo::app
