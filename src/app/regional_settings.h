// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>

#include "number_settings.h"

namespace zelvo::app {

// The locale whose separators numbers are read and written with, read afresh
// from its source at every call. On Linux that source is the first set of
// LC_ALL, LC_NUMERIC and LANG (the C locale when none is), because
// QLocale::system() is fixed for the life of the process there; elsewhere it
// is the user's regional settings as QLocale::system() reports them.
[[nodiscard]] QLocale CurrentNumberLocale();

// The locale's decimal and thousands separators as the single bytes that
// numbers are read and written with.
[[nodiscard]] zelvo::NumberSettings NumberSettingsOf(const QLocale& locale);

// The separators at start-up: on Windows those of the regional settings
// (SetUpWindowsNumberSettings), elsewhere NumberSettingsOf(CurrentNumberLocale()).
[[nodiscard]] zelvo::NumberSettings LoadNumberSettings();

// The separators again, once the system's locale has changed: on Windows
// ReloadWindowsNumberSettings, elsewhere as at start-up.
[[nodiscard]] zelvo::NumberSettings ReloadNumberSettings();

}  // namespace zelvo::app
