// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace zelvo::app {

// Whether a modal dialog (the error dialog, application-modal) blocks the
// window of `widget`. The one answer for everything that must take no input
// then: the window's buttons click nothing, and its edit fields take no edit
// by any path, neither keys that reach them nor a screen reader's edits.
[[nodiscard]] bool BlockedByModalDialog(const QWidget& widget);

}  // namespace zelvo::app
