// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "user_texts.h"

class QPushButton;
class QWidget;

// The end of every error dialog's text: an empty line after the message, then
// the two lines that say what the buttons do, from the table of what the user
// reads.
inline const QString kErrorDialogFixedLines =
    QString::fromStdString(zelvo::test::OnlyUserText("fixed_lines"));

// The dialog's button with this caption ("&OK", "Abort"); a test stops at
// once when there is none.
[[nodiscard]] QPushButton* DialogButton(const QWidget& dialog, const QString& caption);

// The text the dialog shows: the message, an empty line, the fixed lines.
[[nodiscard]] QString DialogMessage(const QWidget& dialog);
