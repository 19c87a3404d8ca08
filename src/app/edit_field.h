// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>

namespace zelvo::app {

// A single-line edit field that selects its whole text whenever it gains the
// focus by keyboard and on the first mouse click into it, so that typing
// replaces the value instead of extending it.
class EditField : public QLineEdit {
    Q_OBJECT

public:
    explicit EditField(QWidget* parent = nullptr);

    // With `shown` on, the field's tooltip is its whole text while the text is
    // wider than the field, and there is none while it fits; it follows every
    // change of the text and of the field's size. A result field shows its
    // start, so that a mouse user reads the rest there without scrolling.
    void setWholeTextInToolTip(bool shown);

protected:
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    [[nodiscard]] bool textIsWiderThanField() const;
    void updateToolTip();

    bool selectAllOnRelease_ = false;
    bool wholeTextInToolTip_ = false;
};

}  // namespace zelvo::app
