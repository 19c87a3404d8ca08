// SPDX-License-Identifier: MIT
// The core for a web page: the result fields, the solve command with the
// outcome a screen reader hears, the error dialog's text, the separator
// choice, and the reading and writing of one number for the picture, as plain C functions over byte
// buffers in the module's memory. web/core.js wraps them in JavaScript; nothing else is exported.
// No exception leaves a call: the page gets every error as the kind and message the dialog shows.
//
// Texts cross as UTF-8 in one input buffer that JavaScript writes, and come
// back joined into one text of UTF-16 code units, JavaScript's own, that the
// module keeps until the next call, with a table of where each text ends:
// JavaScript builds one string from the code units and cuts it, since a
// decoder call or a string built per text is where a binding spends most of
// a solve's time.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "error_dialog_text.h"
#include "errors.h"
#include "number_settings.h"
#include "number_to_text.h"
#include "outcome.h"
#include "result_fields.h"
#include "solve.h"
#include "text_to_number.h"
#include "utf8.h"

namespace {

constexpr std::size_t kFieldCount = zelvo::kResultFields.size();

// The texts a call hands over, one after the other: the three coefficients,
// a message, or the two separator values as UTF-16 (a string's storage is
// aligned for that).
std::string input;

// The texts a call gives back. A solve gives each result field in the order
// of kResultFields, the outcome, the error's kind ("" for none) and its
// message; the result fields' names are their object names (the page's
// element ids) and accessible names, pair by pair.
constexpr std::size_t kSolveOutputs = kFieldCount + 3;
constexpr std::size_t kMostOutputs = std::max(kSolveOutputs, 2 * kFieldCount);
std::array<std::string, kMostOutputs> output;

// The texts of a call joined as UTF-16, and the table JavaScript reads them
// by: the address and length in code units of `joined`, the number of texts,
// and where each text ends in it. `joined` only ever grows, so that a press
// allocates nothing for it.
std::u16string joined;
std::array<std::uint32_t, 3 + kMostOutputs> outputTable;

std::uint32_t Address(const void* p) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p));
}

const std::uint32_t* OutputTable(std::size_t count) {
    // A text has no more UTF-16 code units than UTF-8 bytes.
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < count; ++i) {
        bytes += output[i].size();
    }
    if (joined.size() < bytes) {
        joined.resize(bytes);
    }
    char16_t* const start = joined.data();
    char16_t* unit = start;
    for (std::size_t i = 0; i < count; ++i) {
        zelvo::ForEachCharacter(output[i], [&unit](char32_t character) {
            if (character < 0x10000) {
                *unit++ = static_cast<char16_t>(character);
            } else {
                const char32_t offset = character - 0x10000;
                *unit++ = static_cast<char16_t>(0xd800 | (offset >> 10));
                *unit++ = static_cast<char16_t>(0xdc00 | (offset & 0x3ff));
            }
        });
        outputTable[3 + i] = static_cast<std::uint32_t>(unit - start);
    }
    outputTable[0] = Address(start);
    outputTable[1] = static_cast<std::uint32_t>(unit - start);
    outputTable[2] = static_cast<std::uint32_t>(count);
    return outputTable.data();
}

std::optional<std::u16string_view> Utf16At(std::size_t offset, std::int32_t length) {
    if (length < 0) return std::nullopt;  // the browser gave no value
    return std::u16string_view(reinterpret_cast<const char16_t*>(input.data() + offset),
                               static_cast<std::size_t>(length));
}

// Runs `call` and gives any error it raises as the kind and message the
// dialog shows; a failure that is none of the core's own kinds reads as the
// desktop reports it.
template <typename Call>
void Guarded(std::string& kind, std::string& message, Call call) noexcept {
    try {
        call();
    } catch (const zelvo::Error& error) {
        kind = error.kindName();
        message = error.message();
    } catch (const std::exception& error) {
        kind = "Exception";
        message = error.what();
    } catch (...) {
        kind = "Exception";
        message = "Unknown exception";
    }
}

// The value the last pzelvo_read_number read.
float numberRead = 0;

}  // namespace

extern "C" {

// How many result fields the window has.
EMSCRIPTEN_KEEPALIVE std::uint32_t pzelvo_result_field_count() { return kFieldCount; }

// The output table of the result fields' names: for each field in the order
// of kResultFields, its object name, the page's element id, then its
// accessible name.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* pzelvo_result_fields() {
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        output[2 * i] = zelvo::kResultFields[i].objectName;
        output[2 * i + 1] = zelvo::kResultFields[i].accessibleName;
    }
    return OutputTable(2 * kFieldCount);
}

// Makes room for `size` bytes of input and returns where JavaScript writes
// them; the room only ever grows, so that a press allocates nothing.
EMSCRIPTEN_KEEPALIVE char* pzelvo_input(std::uint32_t size) {
    if (input.size() < size) {
        input.resize(size);
    }
    return input.data();
}

// Solves from the three texts in the input, `lengthA`, `lengthB` and
// `lengthC` bytes of UTF-8 one after the other, and returns the output
// table. After an error every field is "-", as the command left
// them; a failure that is none of the core's own kinds reads as the desktop
// reports it.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* pzelvo_solve(std::uint32_t lengthA, std::uint32_t lengthB,
                                                       std::uint32_t lengthC, char decimal,
                                                       char thousands) noexcept {
    const std::string_view all(input.data(), input.size());
    const std::string_view a = all.substr(0, lengthA);
    const std::string_view b = all.substr(lengthA, lengthB);
    const std::string_view c = all.substr(std::size_t{lengthA} + lengthB, lengthC);
    zelvo::Solution solution;
    std::string outcome;
    std::string kind;
    std::string message;
    Guarded(kind, message, [&] {
        solution = zelvo::Solve(a, b, c, zelvo::NumberSettings{decimal, thousands});
        outcome = zelvo::Outcome(solution);
    });
    std::size_t i = 0;
    for (const zelvo::ResultField& field : zelvo::kResultFields) {
        output[i++].swap(solution.*field.text);
    }
    output[i++].swap(outcome);
    output[i++].swap(kind);
    output[i].swap(message);
    return OutputTable(kSolveOutputs);
}

// Reads the text in the input, `length` bytes of UTF-8, as the solve reads a
// coefficient, narrowed to single precision (pzelvo_number_read gives it),
// and returns the address of a table of two texts: the error's kind ("" for
// none) and its message. The picture reads only texts the solve has just
// accepted.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* pzelvo_read_number(std::uint32_t length, char decimal,
                                                             char thousands) noexcept {
    std::string kind;
    std::string message;
    Guarded(kind, message, [&] {
        numberRead = static_cast<float>(zelvo::TextToNumber(
            std::string_view(input.data(), length), zelvo::NumberSettings{decimal, thousands}));
    });
    output[0].swap(kind);
    output[1].swap(message);
    return OutputTable(2);
}

EMSCRIPTEN_KEEPALIVE float pzelvo_number_read() { return numberRead; }

// `value` as a result field shows it, so that the picture's axes say nothing
// the fields would not. Returns the address of a table of one text.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* pzelvo_write_number(float value, char decimal,
                                                              char thousands) noexcept {
    output[0] = zelvo::NumberToText(value, zelvo::NumberSettings{decimal, thousands});
    return OutputTable(1);
}

// The error dialog's text for the message in the input, `length` bytes of
// UTF-8: the page's dialog has no measure of pixels, so a quoted entry is
// shortened by characters. Returns the address of a table of one text.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* pzelvo_error_dialog_text(std::uint32_t length) noexcept {
    try {
        output[0] = zelvo::ComposeErrorDialogText(std::string_view(input.data(), length),
                                                  [](std::string_view quoted) {
                                                      return zelvo::ShortenedInTheMiddle(
                                                          quoted, zelvo::kQuotedCharactersShown);
                                                  })
                        .shown;
    } catch (...) {
        output[0] = "Unknown exception.";
        output[0] += zelvo::kErrorDialogFixedLines;
    }
    return OutputTable(1);
}

// The separators from the two UTF-16 values in the input, the decimal part's
// `decimalLength` code units and then the group part's; a length of -1 stands
// for a value the browser did not give. Returns the decimal separator's byte
// in bits 0-7 and the thousands separator's in bits 8-15.
EMSCRIPTEN_KEEPALIVE std::uint32_t pzelvo_choose_separators(std::int32_t decimalLength,
                                                            std::int32_t groupLength) {
    const std::size_t groupOffset =
        2 * static_cast<std::size_t>(decimalLength < 0 ? 0 : decimalLength);
    const zelvo::NumberSettings settings =
        zelvo::ChooseNumberSettings(Utf16At(0, decimalLength), Utf16At(groupOffset, groupLength));
    return static_cast<unsigned char>(settings.decimalSeparator) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(settings.thousandsSeparator)) << 8;
}

}  // extern "C"
