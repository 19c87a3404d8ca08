// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>

namespace zelvo::app {

// A single-line edit field that selects its whole text whenever it gains the
// focus by keyboard and on the first mouse click into it, so that typing
// replaces the value instead of extending it.
//
// While disabled it keeps its text: Qt lets a screen reader set the text of
// any field through the accessibility interface, disabled or not.
class EditField : public QLineEdit {
    Q_OBJECT

public:
    explicit EditField(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void keepTextWhileDisabled();

    bool selectAllOnRelease_ = false;
    QString textWhileDisabled_;
};

}  // namespace zelvo::app
