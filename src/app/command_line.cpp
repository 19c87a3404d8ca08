// SPDX-License-Identifier: MIT
#include "command_line.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

namespace zelvo::app {

namespace {

using namespace std::string_view_literals;

constexpr std::string_view kUsage =
    "Aufruf: pzelvo [Option]\n"
    "Löst quadratische Gleichungen der Form 0 = A x² + B x + C in einem Fenster.\n"
    "\n"
    "Optionen:\n"
    "  --help       diese Hilfe zeigen\n"
    "  --version    die Version zeigen\n"
    "\n"
    "Dazu die Optionen von Qt, etwa -platform NAME und -style NAME.\n";

// The options that QApplication and its platform plugins read themselves,
// written with one or two dashes, a value following or after "=".
constexpr std::array kQtOptionsWithValue = {
    "style"sv,         "stylesheet"sv, "platform"sv,        "platformpluginpath"sv,
    "platformtheme"sv, "plugin"sv,     "qwindowgeometry"sv, "qwindowicon"sv,
    "qwindowtitle"sv,  "session"sv,    "display"sv,         "geometry"sv,
    "name"sv,          "title"sv,      "visual"sv,          "ncols"sv,
    "cmap"sv,          "im"sv,         "inputstyle"sv};
constexpr std::array kQtFlags = {"widgetcount"sv, "reverse"sv,       "nograb"sv,  "dograb"sv,
                                 "sync"sv,        "qmljsdebugger"sv, "dialogs"sv, "fontengine"sv};

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

void Print(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

}  // namespace

std::optional<int> HandleCommandLine(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help") {
            Print(stdout, kUsage);
            return 0;
        }
        if (argument == "--version") {
            Print(stdout, "pzelvo " PZELVO_VERSION "\n");
            return 0;
        }
        if (argument.size() < 2 || argument.front() != '-') {
            continue;
        }
        std::string_view name = argument.substr(argument.starts_with("--") ? 2 : 1);
        const bool valueAttached = name.find('=') != std::string_view::npos;
        name = name.substr(0, name.find('='));
        if (Contains(kQtOptionsWithValue, name)) {
            if (!valueAttached) {
                ++i;  // the option's value
            }
        } else if (!Contains(kQtFlags, name)) {
            std::fprintf(stderr,
                         "pzelvo: unbekannte Option „%s“\n"
                         "„pzelvo --help“ zeigt die Optionen.\n",
                         argv[i]);
            std::fflush(stderr);
            return kUsageExitCode;
        }
    }
    return std::nullopt;
}

}  // namespace zelvo::app
