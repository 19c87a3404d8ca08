// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>

#include "number_settings.h"

namespace zelvo::app {

// The separators from the Windows regional settings at start-up: sets the
// thread's locale to the user's default locale and reads through
// ThreadLocaleNumberSettings.
[[nodiscard]] zelvo::NumberSettings SetUpWindowsNumberSettings();

// The separators again, after the system announced a change: through
// ThreadLocaleNumberSettings, or under Wine through RegistryNumberSettings.
[[nodiscard]] zelvo::NumberSettings ReloadWindowsNumberSettings();

// Asks the thread's locale (GetThreadLocale) with GetLocaleInfoW for
// LOCALE_SDECIMAL and LOCALE_STHOUSAND, each into a buffer of four UTF-16
// units, so a value longer than three characters counts as a failed query
// and gives the separator's default.
//
//   regional settings "," and "."         -> {',', '.'}
//   regional settings "," and "\u00a0"    -> {',', ' '}
//   regional settings ",,,," and "....."  -> {'.', ','}   (too long: the defaults)
[[nodiscard]] zelvo::NumberSettings ThreadLocaleNumberSettings();

// The user's values as HKCU\Control Panel\International holds them now
// (sDecimal, sThousand, read into the same four units), and where a value is
// missing the thread locale's own.
[[nodiscard]] zelvo::NumberSettings RegistryNumberSettings();

// Makes every top-level widget of `application` receive QEvent::LocaleChange
// when the system broadcasts WM_SETTINGCHANGE for its regional settings
// ("intl"). Qt's windows platform plugin leaves that message unanswered.
void ReloadNumberSettingsOnSystemChange(QCoreApplication& application);

}  // namespace zelvo::app
