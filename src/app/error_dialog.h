#pragma once

#include <QDialog>
#include <QString>

class QPushButton;

namespace zelvo::app {

// The modal dialog that reports an error: the error icon, the text as plain
// text, and the buttons "&OK" (the default) and "Abort" in this order on every
// desktop. Escape and the close box answer "&OK", never "Abort".
class ErrorDialog : public QDialog {
    Q_OBJECT

public:
    enum class Choice { Ok, Abort };

    ErrorDialog(const QString& caption, const QString& text, QWidget* parent);

    [[nodiscard]] Choice choice() const;

private:
    static constexpr int kAbortResult = QDialog::Accepted + 1;
};

}  // namespace zelvo::app
