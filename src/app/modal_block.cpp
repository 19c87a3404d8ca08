// SPDX-License-Identifier: MIT
#include "modal_block.h"

#include <QApplication>
#include <QWidget>

namespace zelvo::app {

// Compares the active modal widget with the widget's own window, so widgets inside the modal
// dialog itself stay usable.
bool BlockedByModalDialog(const QWidget& widget) {
    const QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr && modal != widget.window();
}

}  // namespace zelvo::app
