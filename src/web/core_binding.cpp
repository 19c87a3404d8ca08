// SPDX-License-Identifier: MIT
// The core for a web page: the solve command and the separator choice, as
// plain C functions over byte buffers in the module's memory. web/core.js
// wraps them in JavaScript; nothing else is exported.
#include <emscripten/emscripten.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "errors.h"
#include "number_settings.h"
#include "number_to_text.h"
#include "result_fields.h"
#include "solve.h"
#include "text_to_number.h"

namespace {

// The texts a call hands over, one after the other: the three coefficients,
// or the two separator values as UTF-16 (a vector's storage is aligned for that).
std::vector<char> input;

// The result fields' names, as (address, length) in the order of kResultFields.
std::array<std::uint32_t, 2 * zelvo::kResultFields.size()> fieldNameTable;

// What a solve gives back: each result field in the order of kResultFields,
// then the error's kind ("" for none) and its message.
constexpr std::size_t kOutputCount = zelvo::kResultFields.size() + 2;
std::array<std::string, kOutputCount> output;
// (address, length) of each text in `output`, for JavaScript to read.
std::array<std::uint32_t, 2 * kOutputCount> outputTable;

std::uint32_t Address(const void* p) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p));
}

std::optional<std::u16string_view> Utf16At(std::size_t offset, std::int32_t length) {
    if (length < 0) return std::nullopt;  // the browser gave no value
    return std::u16string_view(reinterpret_cast<const char16_t*>(input.data() + offset),
                               static_cast<std::size_t>(length));
}

}  // namespace

extern "C" {

// The address of the table of the result fields' names.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* pzelvo_result_fields() {
    for (std::size_t i = 0; i < zelvo::kResultFields.size(); ++i) {
        fieldNameTable[2 * i] = Address(zelvo::kResultFields[i].objectName.data());
        fieldNameTable[2 * i + 1] =
            static_cast<std::uint32_t>(zelvo::kResultFields[i].objectName.size());
    }
    return fieldNameTable.data();
}

// Makes room for `size` bytes of input and returns where JavaScript writes them.
EMSCRIPTEN_KEEPALIVE char* pzelvo_input(std::uint32_t size) {
    input.assign(size, '\0');
    return input.data();
}

// Solves from the three texts in the input, `lengthA`, `lengthB` and
// `lengthC` bytes of UTF-8 one after the other, and returns the address of
// the output table: (address, length) of each result field, the error kind
// and the error message.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* pzelvo_solve(std::uint32_t lengthA, std::uint32_t lengthB,
                                                       std::uint32_t lengthC, char decimal,
                                                       char thousands) {
    const std::string_view all(input.data(), input.size());
    const std::string_view a = all.substr(0, lengthA);
    const std::string_view b = all.substr(lengthA, lengthB);
    const std::string_view c = all.substr(std::size_t{lengthA} + lengthB, lengthC);
    zelvo::Solution solution;
    std::string kind;
    std::string message;
    try {
        solution = zelvo::Solve(a, b, c, zelvo::NumberSettings{decimal, thousands});
    } catch (const zelvo::Error& error) {
        kind = error.kindName();
        message = error.message();
    }
    std::size_t i = 0;
    for (const zelvo::ResultField& field : zelvo::kResultFields) output[i++] = solution.*field.text;
    output[i++] = kind;
    output[i] = message;
    for (i = 0; i < kOutputCount; ++i) {
        outputTable[2 * i] = Address(output[i].data());
        outputTable[2 * i + 1] = static_cast<std::uint32_t>(output[i].size());
    }
    return outputTable.data();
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

// The picture of the equation reads the coefficients as the solve does and
// writes its axes' numbers as the result fields are written, so that it says
// nothing the fields would not.

// The `length` bytes of UTF-8 in the input as the solve reads a coefficient,
// narrowed to single precision; only for a text the solve has just accepted.
EMSCRIPTEN_KEEPALIVE float pzelvo_read_number(std::uint32_t length, char decimal, char thousands) {
    return static_cast<float>(zelvo::TextToNumber(std::string_view(input.data(), length),
                                                  zelvo::NumberSettings{decimal, thousands}));
}

// `value` written as a result field shows it; returns the address of its
// (address, length).
EMSCRIPTEN_KEEPALIVE const std::uint32_t* pzelvo_write_number(float value, char decimal,
                                                              char thousands) {
    static std::string text;
    static std::array<std::uint32_t, 2> where;
    text = zelvo::NumberToText(value, zelvo::NumberSettings{decimal, thousands});
    where = {Address(text.data()), static_cast<std::uint32_t>(text.size())};
    return where.data();
}

}  // extern "C"
