// SPDX-License-Identifier: MIT
// The core for a web page, bound with embind: the result fields, the solve
// command with the outcome a screen reader hears, the error dialog's text, the
// separator choice, and for the picture of the equation a coefficient read and
// a number written as the solve does. web/core.js wraps them for the page;
// nothing else is exported. No exception leaves a call: the page gets every error as the
// kind and message the dialog shows.
#include <emscripten/bind.h>

#include <array>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "error_dialog_text.h"
#include "errors.h"
#include "number_settings.h"
#include "number_to_text.h"
#include "outcome.h"
#include "result_fields.h"
#include "solve.h"
#include "text_to_number.h"

namespace {

constexpr std::size_t kFieldCount = zelvo::kResultFields.size();

struct FieldNames {
    std::string id;    // the control's name, the page's element id
    std::string name;  // its accessible name
};

// What a solve gives the page: each result field's text in the order of
// kResultFields, the outcome a screen reader hears, and the error, if any,
// by its kind ("" for none) and its message.
struct PageSolution {
    std::array<std::string, kFieldCount> fields;
    std::string outcome;
    std::string errorKind;
    std::string errorMessage;
};

// A number read for the page: its value, or the error by its kind ("" for
// none) and its message.
struct PageNumber {
    float value = 0;
    std::string errorKind;
    std::string errorMessage;
};

struct Separators {
    int decimal;
    int thousands;
};

std::array<FieldNames, kFieldCount> ResultFields() {
    std::array<FieldNames, kFieldCount> names;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        names[i] = {std::string(zelvo::kResultFields[i].objectName),
                    std::string(zelvo::kResultFields[i].accessibleName)};
    }
    return names;
}

// An error as the dialog reports it: its kind ("" for none) and its message.
struct PageError {
    std::string kind;
    std::string message;
};

// Runs `call` and returns what it raised; a failure that is none of the
// core's own kinds reads as the desktop reports it.
template <typename Call>
PageError ErrorOf(Call&& call) {
    try {
        call();
        return {};
    } catch (const zelvo::Error& error) {
        return {std::string(error.kindName()), std::string(error.message())};
    } catch (const std::exception& error) {
        return {"Exception", error.what()};
    } catch (...) {
        return {"Exception", "Unknown exception"};
    }
}

// After an error every field is "-", as the command left them.
PageSolution Solve(const std::string& a, const std::string& b, const std::string& c, int decimal,
                   int thousands) {
    zelvo::Solution solution;
    PageSolution page;
    PageError error = ErrorOf([&] {
        solution =
            zelvo::Solve(a, b, c, {static_cast<char>(decimal), static_cast<char>(thousands)});
        page.outcome = zelvo::Outcome(solution);
    });
    page.errorKind = std::move(error.kind);
    page.errorMessage = std::move(error.message);
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        page.fields[i] = std::move(solution.*zelvo::kResultFields[i].text);
    }
    return page;
}

// A coefficient's text as the solve reads it, narrowed to single precision,
// or the error reading it raised; the picture reads only texts the solve has
// just accepted.
PageNumber ReadNumber(const std::string& text, int decimal, int thousands) {
    PageNumber number;
    PageError error = ErrorOf([&] {
        number.value = static_cast<float>(
            zelvo::TextToNumber(text, {static_cast<char>(decimal), static_cast<char>(thousands)}));
    });
    number.errorKind = std::move(error.kind);
    number.errorMessage = std::move(error.message);
    return number;
}

// `value` as a result field shows it, so that the picture's axes say nothing
// the fields would not.
std::string WriteNumber(float value, int decimal, int thousands) {
    return zelvo::NumberToText(value, {static_cast<char>(decimal), static_cast<char>(thousands)});
}

// The page's dialog has no measure of pixels: the quoted entry is shortened
// by characters.
std::string ErrorDialogText(const std::string& message) {
    return zelvo::ComposeErrorDialogText(message,
                                         [](std::string_view quoted) {
                                             return zelvo::ShortenedInTheMiddle(
                                                 quoted, zelvo::kQuotedCharactersShown);
                                         })
        .shown;
}

// `hasDecimal` and `hasGroup` say whether the browser gave a decimal and a
// group part at all.
Separators ChooseSeparators(bool hasDecimal, const std::u16string& decimal, bool hasGroup,
                            const std::u16string& group) {
    const auto given = [](bool has, const std::u16string& value) {
        return has ? std::optional<std::u16string_view>(value) : std::nullopt;
    };
    const zelvo::NumberSettings settings =
        zelvo::ChooseNumberSettings(given(hasDecimal, decimal), given(hasGroup, group));
    return {static_cast<unsigned char>(settings.decimalSeparator),
            static_cast<unsigned char>(settings.thousandsSeparator)};
}

template <std::size_t... I>
void BindFieldTexts(std::index_sequence<I...>) {
    auto texts = emscripten::value_array<std::array<std::string, kFieldCount>>("FieldTexts");
    (texts.element(emscripten::index<I>()), ...);
    auto names = emscripten::value_array<std::array<FieldNames, kFieldCount>>("FieldNameList");
    (names.element(emscripten::index<I>()), ...);
}

}  // namespace

EMSCRIPTEN_BINDINGS(pzelvo_core) {
    BindFieldTexts(std::make_index_sequence<kFieldCount>());
    emscripten::value_object<FieldNames>("FieldNames")
        .field("id", &FieldNames::id)
        .field("name", &FieldNames::name);
    emscripten::value_object<PageSolution>("PageSolution")
        .field("fields", &PageSolution::fields)
        .field("outcome", &PageSolution::outcome)
        .field("errorKind", &PageSolution::errorKind)
        .field("errorMessage", &PageSolution::errorMessage);
    emscripten::value_object<PageNumber>("PageNumber")
        .field("value", &PageNumber::value)
        .field("errorKind", &PageNumber::errorKind)
        .field("errorMessage", &PageNumber::errorMessage);
    emscripten::value_object<Separators>("Separators")
        .field("decimal", &Separators::decimal)
        .field("thousands", &Separators::thousands);
    emscripten::function("resultFields", &ResultFields);
    emscripten::function("solve", &Solve);
    emscripten::function("errorDialogText", &ErrorDialogText);
    emscripten::function("chooseSeparators", &ChooseSeparators);
    emscripten::function("readNumber", &ReadNumber);
    emscripten::function("writeNumber", &WriteNumber);
}
