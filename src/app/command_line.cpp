// SPDX-License-Identifier: MIT
#include "command_line.h"

#include <QByteArray>
#include <cstdio>
#include <string_view>

#include "program_name.h"

namespace zelvo::app {

namespace {

// The texts are UTF-8, and an option is written back byte for byte as typed.
void Print(std::FILE* stream, const QByteArray& text) {
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stream);
    // Flushed at once, so the text is out before the caller acts on the exit code.
    std::fflush(stream);
}

}  // namespace

// Stops at the first option it knows, so "--version --help" prints only the version. The match is
// exact: "--help=x" is passed over here.
std::optional<int> AnswerProgramOptions(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help") {
            Print(stdout, "Aufruf: " + ProgramName().toLocal8Bit() +
                              " [Option]\n"
                              "Löst quadratische Gleichungen der Form 0 = A x² + B x + C in einem "
                              "Fenster.\n"
                              "\n"
                              "Optionen:\n"
                              "  --help       diese Hilfe zeigen\n"
                              "  --version    die Version zeigen\n"
                              "\n"
                              "Dazu die Optionen von Qt, etwa -platform NAME und -style NAME.\n");
            return 0;
        }
        if (argument == "--version") {
            // PZELVO_VERSION has to be a string literal, since it is joined to its neighbours at
            // compile time.
            Print(stdout, ProgramName().toLocal8Bit() + " " PZELVO_VERSION "\n");
            return 0;
        }
    }
    return std::nullopt;
}

// Run before the application object has taken its options, this would turn away "-platform" as
// well. Only the first option found is named.
std::optional<int> RejectUnknownOption(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // The size is tested first because front() on an empty view is undefined. A lone "-" has
        // size 1 and passes as no option, while "--" has size 2 and is rejected.
        if (argument.size() >= 2 && argument.front() == '-') {
            const QByteArray name = ProgramName().toLocal8Bit();
            Print(stderr, name + ": unbekannte Option „" + argv[i] + "“\n„" + name +
                              " --help“ zeigt die Optionen.\n");
            return kUsageExitCode;
        }
    }
    return std::nullopt;
}

}  // namespace zelvo::app
