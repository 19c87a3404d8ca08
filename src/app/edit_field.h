#pragma once

#include <QLineEdit>

// A single-line edit field that selects its whole text whenever it gains the
// focus by keyboard and on the first mouse click into it, so that typing
// replaces the value instead of extending it.
class EditField : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool selectAllOnRelease_ = false;
};
