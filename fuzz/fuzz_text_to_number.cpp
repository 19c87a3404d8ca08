// SPDX-License-Identifier: MIT
// TextToNumber against the reference reader: the same bits, or the same
// conversion error with the same message.

#include <bit>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "errors.h"
#include "fuzz_input.h"
#include "reference_reader.h"
#include "text_to_number.h"

namespace {

// Reads each input with the program's TextToNumber and with the reference ReadNumber, and aborts
// on a difference. An empty optional from the reference has to pair with a thrown EConvertError
// whose message equals ConversionMessage; otherwise both values must match. Describe and Disagree
// serve the report printed before the abort.
std::string Describe(const std::optional<double>& value) {
    if (!value) return "conversion error";
    char text[64];
    // The bits are printed beside the value so that close results can be told apart; -0.0 shows as
    // 0x8000000000000000.
    std::snprintf(text, sizeof text, "0x%016" PRIx64 " (%a)", std::bit_cast<std::uint64_t>(*value),
                  *value);
    return text;
}

[[noreturn]] void Disagree(const FuzzInput& input, const std::string& program,
                           const std::string& reference) {
    std::fprintf(stderr,
                 "TextToNumber disagrees with the reference\n  separators \"%c\" \"%c\"\n"
                 "  text (hex) %s\n  program   %s\n  reference %s\n",
                 input.settings.decimalSeparator, input.settings.thousandsSeparator,
                 Hex(input.text).c_str(), program.c_str(), reference.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input;
    if (!SplitFuzzInput(data, size, input)) return 0;
    const std::optional<double> expected = zelvo::reference::ReadNumber(
        input.text, input.settings.decimalSeparator, input.settings.thousandsSeparator);
    try {
        const double actual = zelvo::TextToNumber(input.text, input.settings);
        // Comparing bits instead of using == tells -0.0 from 0.0 and lets a NaN match a NaN with
        // the same bits.
        if (!expected ||
            std::bit_cast<std::uint64_t>(actual) != std::bit_cast<std::uint64_t>(*expected)) {
            Disagree(input, Describe(actual), Describe(expected));
        }
    } catch (const zelvo::EConvertError& error) {
        const std::string message = zelvo::reference::ConversionMessage(input.text);
        // The program refused a text that the reference could read; Disagree does not return, so
        // the message is compared only when both refuse.
        if (expected) Disagree(input, "conversion error", Describe(expected));
        if (error.message() != message) {
            Disagree(input, "message (hex) " + Hex(error.message()),
                     "message (hex) " + Hex(message));
        }
    }
    return 0;
}
