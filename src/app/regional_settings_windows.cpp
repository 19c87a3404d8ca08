// SPDX-License-Identifier: MIT
#include "regional_settings_windows.h"

#include <qt_windows.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QWidget>
#include <array>
#include <cwchar>
#include <optional>
#include <string>

namespace zelvo::app {

namespace {

// The buffer the system hands each separator over in.
constexpr int kSeparatorBufferUnits = 4;

bool RunningUnderWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Wine reads the user's overrides from the registry once per process and
// never again, so a change made while the program runs would not show. There
// the values are read where Windows itself keeps them.
std::optional<std::optional<std::u16string>> QueryUserOverride(const wchar_t* name) {
    std::array<wchar_t, kSeparatorBufferUnits> buffer{};
    DWORD bytes = sizeof buffer;
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\International", name,
                                        RRF_RT_REG_SZ, nullptr, buffer.data(), &bytes);
    if (status == ERROR_FILE_NOT_FOUND) {
        return std::nullopt;  // no override: the locale's own value holds
    }
    if (status != ERROR_SUCCESS) {
        return std::optional<std::u16string>{};  // a failed query
    }
    return std::optional<std::u16string>{reinterpret_cast<const char16_t*>(buffer.data())};
}

std::optional<std::u16string> QueryLocale(LCID locale, LCTYPE type, const wchar_t* overrideName) {
    if (locale == GetUserDefaultLCID() && RunningUnderWine()) {
        if (auto value = QueryUserOverride(overrideName)) {
            return *value;
        }
    }
    std::array<wchar_t, kSeparatorBufferUnits> buffer{};
    const int units = GetLocaleInfoW(locale, type, buffer.data(), kSeparatorBufferUnits);
    if (units == 0) {
        return std::nullopt;
    }
    return std::u16string(reinterpret_cast<const char16_t*>(buffer.data()),
                          static_cast<std::size_t>(units - 1));
}

class SettingsChangeFilter final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "windows_generic_MSG") {
            return false;
        }
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->message == WM_SETTINGCHANGE && msg->lParam != 0 &&
            std::wcscmp(reinterpret_cast<const wchar_t*>(msg->lParam), L"intl") == 0) {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                QEvent change(QEvent::LocaleChange);
                QCoreApplication::sendEvent(widget, &change);
            }
        }
        return false;  // Qt goes on handling the message as before
    }
};

}  // namespace

zelvo::NumberSettings LoadWindowsNumberSettings() {
    // Start-up chooses the locale; every later load asks that same locale.
    [[maybe_unused]] static const bool threadLocaleSet =
        SetThreadLocale(GetUserDefaultLCID()) != FALSE;
    const LCID locale = GetThreadLocale();
    const auto decimal = QueryLocale(locale, LOCALE_SDECIMAL, L"sDecimal");
    const auto thousands = QueryLocale(locale, LOCALE_STHOUSAND, L"sThousand");
    return zelvo::ChooseNumberSettings(decimal, thousands);
}

void ReloadNumberSettingsOnSystemChange(QCoreApplication& application) {
    static SettingsChangeFilter filter;
    application.installNativeEventFilter(&filter);
}

}  // namespace zelvo::app
