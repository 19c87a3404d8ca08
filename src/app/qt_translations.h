// SPDX-License-Identifier: MIT
#pragma once

class QCoreApplication;

namespace zelvo::app {

// Qt draws some texts itself, such as the edit fields' context menu (Undo,
// Cut, Copy, Paste, Select All); they follow the desktop's user-interface
// languages, taken from Qt's own translations (Debian: qt6-translations-l10n;
// on Windows the same files ship in the folder translations beside the program).
// The program's own texts are untranslated and stay as they are, and so does
// the window's left-to-right layout under right-to-left languages.
void InstallQtTranslations(QCoreApplication& application);

}  // namespace zelvo::app
