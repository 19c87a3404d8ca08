// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>

#include "number_settings.h"

namespace zelvo::app {

// The separators from the Windows regional settings. The first call sets the
// thread's locale to the user's default locale; every call asks the thread's
// locale for LOCALE_SDECIMAL and LOCALE_STHOUSAND, each into a buffer of four
// UTF-16 units, so a value longer than three characters counts as a failed
// query and gives the separator's default.
//
//   Control Panel "," and "."   -> {',', '.'}
//   Control Panel "," and "\u00a0" -> {',', ' '}
[[nodiscard]] zelvo::NumberSettings LoadWindowsNumberSettings();

// Makes every top-level widget of `application` receive QEvent::LocaleChange
// when the system broadcasts WM_SETTINGCHANGE for its regional settings
// ("intl"). Qt's windows platform plugin leaves that message unanswered.
void ReloadNumberSettingsOnSystemChange(QCoreApplication& application);

}  // namespace zelvo::app
