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

std::optional<std::u16string> QueryLocale(LCID locale, LCTYPE type) {
    std::array<wchar_t, kSeparatorBufferUnits> buffer{};
    const int units = GetLocaleInfoW(locale, type, buffer.data(), kSeparatorBufferUnits);
    if (units == 0) {
        return std::nullopt;
    }
    return std::u16string(reinterpret_cast<const char16_t*>(buffer.data()),
                          static_cast<std::size_t>(units - 1));
}

// The user's value from the registry: no value at all leaves the locale's
// own; one that does not fit the buffer is a failed query.
std::optional<std::u16string> QueryRegistry(const wchar_t* name, LCTYPE type) {
    std::array<wchar_t, kSeparatorBufferUnits> buffer{};
    DWORD bytes = sizeof buffer;
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\International", name,
                                        RRF_RT_REG_SZ, nullptr, buffer.data(), &bytes);
    if (status == ERROR_FILE_NOT_FOUND) {
        return QueryLocale(GetThreadLocale(), type);
    }
    if (status != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::u16string(reinterpret_cast<const char16_t*>(buffer.data()));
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

zelvo::NumberSettings SetUpWindowsNumberSettings() {
    SetThreadLocale(GetUserDefaultLCID());
    return ThreadLocaleNumberSettings();
}

zelvo::NumberSettings ReloadWindowsNumberSettings() {
    // Wine reads the user's values once per process and answers every later
    // query from that copy, so a change another process made would not show;
    // a new process reads them afresh, which is why start-up needs no registry.
    return RunningUnderWine() ? RegistryNumberSettings() : ThreadLocaleNumberSettings();
}

zelvo::NumberSettings ThreadLocaleNumberSettings() {
    const LCID locale = GetThreadLocale();
    return zelvo::ChooseNumberSettings(QueryLocale(locale, LOCALE_SDECIMAL),
                                       QueryLocale(locale, LOCALE_STHOUSAND));
}

zelvo::NumberSettings RegistryNumberSettings() {
    return zelvo::ChooseNumberSettings(QueryRegistry(L"sDecimal", LOCALE_SDECIMAL),
                                       QueryRegistry(L"sThousand", LOCALE_STHOUSAND));
}

void ReloadNumberSettingsOnSystemChange(QCoreApplication& application) {
    static SettingsChangeFilter filter;
    application.installNativeEventFilter(&filter);
}

}  // namespace zelvo::app
