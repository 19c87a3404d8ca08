// SPDX-License-Identifier: MIT
// Changes the user's decimal and thousands separators and announces it to
// every top-level window, as the Windows control panel does.
//
//   announce_regional_settings , .   -> sDecimal ",", sThousand ".", then
//                                       WM_SETTINGCHANGE with "intl"
#include <windows.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fputs("usage: announce_regional_settings DECIMAL THOUSANDS\n", stderr);
        return 2;
    }
    if (!SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, argv[1]) ||
        !SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, argv[2])) {
        std::fprintf(stderr, "SetLocaleInfoW failed: error %lu\n", GetLastError());
        return 1;
    }
    // Returns once every window has handled the change; on a busy machine a
    // window can take seconds to answer, so each gets up to a minute.
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"),
                             SMTO_ABORTIFHUNG, 60'000, &answer)) {
        std::fprintf(stderr, "broadcasting WM_SETTINGCHANGE failed: error %lu\n", GetLastError());
        return 1;
    }
    return 0;
}
