// SPDX-License-Identifier: MIT
#include "command_line.h"

#include <cstdio>
#include <string_view>

namespace zelvo::app {

namespace {

constexpr std::string_view kUsage =
    "Aufruf: pzelvo [Option]\n"
    "Löst quadratische Gleichungen der Form 0 = A x² + B x + C in einem Fenster.\n"
    "\n"
    "Optionen:\n"
    "  --help       diese Hilfe zeigen\n"
    "  --version    die Version zeigen\n"
    "\n"
    "Dazu die Optionen von Qt, etwa -platform NAME und -style NAME.\n";

void Print(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

}  // namespace

std::optional<int> AnswerProgramOptions(int argc, char** argv) {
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
    }
    return std::nullopt;
}

std::optional<int> RejectUnknownOption(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.size() >= 2 && argument.front() == '-') {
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
