// SPDX-License-Identifier: MIT
#include "regional_settings.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <string_view>

#if defined(Q_OS_WIN)
#include "regional_settings_windows.h"
#endif

namespace zelvo::app {

namespace {

// Turns a locale's two separators into number settings through ChooseNumberSettings. Outside
// Windows, loading and reloading take the same path: CurrentNumberLocale picks the locale and
// NumberSettingsOf reads its separators. On Windows both go to functions of their own instead. The
// view made here owns no text, so the string passed in must outlive it.
std::u16string_view Utf16(const QString& text) {
    const QStringView view(text);
    return {view.utf16(), static_cast<std::size_t>(view.size())};
}

}  // namespace

QLocale CurrentNumberLocale() {
#if defined(Q_OS_LINUX)
    // The order in which the C library itself picks the numeric locale.
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const QByteArray name = qgetenv(variable);
        // An empty variable counts as unset: with LC_ALL empty and LC_NUMERIC=de_DE.UTF-8, the
        // German locale is chosen, whatever LANG says.
        if (!name.isEmpty()) {
            return QLocale(QString::fromLocal8Bit(name));
        }
    }
    return QLocale::c();
#else
    return QLocale::system();
#endif
}

zelvo::NumberSettings NumberSettingsOf(const QLocale& locale) {
    const QString decimal = locale.decimalPoint();
    const QString thousands = locale.groupSeparator();
    return zelvo::ChooseNumberSettings(Utf16(decimal), Utf16(thousands));
}

zelvo::NumberSettings LoadNumberSettings() {
#if defined(Q_OS_WIN)
    return SetUpWindowsNumberSettings();
#else
    return NumberSettingsOf(CurrentNumberLocale());
#endif
}

zelvo::NumberSettings ReloadNumberSettings() {
#if defined(Q_OS_WIN)
    return ReloadWindowsNumberSettings();
#else
    return LoadNumberSettings();
#endif
}

}  // namespace zelvo::app
