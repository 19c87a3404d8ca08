// SPDX-License-Identifier: MIT
// Prints the title of the window that has the keyboard in Windows' eyes: the
// foreground window. Windows hands every key to the foreground window's
// thread; a key pressed before the program's window is there goes elsewhere,
// whichever window the X window manager already shows active.
//
//   foreground_window   -> "Quadratische Gleichungen", or nothing if none
#include <windows.h>

#include <cstdio>
#include <iterator>

int wmain() {
    wchar_t title[256] = L"";
    if (const HWND window = GetForegroundWindow(); window != nullptr) {
        GetWindowTextW(window, title, static_cast<int>(std::size(title)));
    }
    char text[4 * std::size(title)];
    if (WideCharToMultiByte(CP_UTF8, 0, title, -1, text, static_cast<int>(sizeof text), nullptr,
                            nullptr) == 0) {
        std::fprintf(stderr, "WideCharToMultiByte failed: error %lu\n", GetLastError());
        return 1;
    }
    std::fputs(text, stdout);
    return 0;
}
