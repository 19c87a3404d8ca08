// SPDX-License-Identifier: MIT
#pragma once

#include <QPushButton>

namespace zelvo::app {

// A push button that Enter clicks like Space does: pressed on key press,
// clicked on key release, in every window. QPushButton itself reacts to Enter
// only as a default button, and then already on the press.
class PushButton : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

}  // namespace zelvo::app
