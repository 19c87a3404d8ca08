// SPDX-License-Identifier: MIT
// Solve against the reference solve computation: the same five fields, or the
// same error kind with the same message. The text after the separators holds
// the three field texts separated by "|".

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "errors.h"
#include "fuzz_input.h"
#include "reference_solve.h"
#include "result_fields.h"
#include "solve.h"

namespace {

using zelvo::reference::SolveOutcome;

// Runs one input through the program's Solve and through ReferenceSolve, and aborts with a report
// when the two outcomes differ. NextField cuts the text at its bars into three views of the
// fuzzer's buffer, without copying. ProgramSolve turns a thrown zelvo::Error into the same
// SolveOutcome shape that the reference returns, so a single comparison covers the fields, the
// error kind and the message.
std::string_view NextField(std::string_view& rest) {
    const std::size_t bar = rest.find('|');
    const std::string_view field = rest.substr(0, bar);
    // Without a bar the field takes everything and the rest becomes empty, so "1|2" gives "1", "2"
    // and "".
    rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
    return field;
}

std::string Describe(const SolveOutcome& outcome) {
    if (!outcome.errorKind.empty()) {
        return outcome.errorKind + ", message (hex) " + Hex(outcome.message);
    }
    std::string fields;
    for (const zelvo::ResultField& field : zelvo::kResultFields) {
        if (!fields.empty()) fields += ' ';
        // The table entry holds a pointer to member, which selects the text to print from this
        // outcome's Solution.
        fields += std::string(field.objectName) + " \"" + outcome.fields.*field.text + '"';
    }
    return fields;
}

SolveOutcome ProgramSolve(std::string_view a, std::string_view b, std::string_view c,
                          zelvo::NumberSettings settings) {
    try {
        return {zelvo::Solve(a, b, c, settings), "", ""};
    } catch (const zelvo::Error& error) {
        // The fields must be a default Solution, as in the reference's failure outcome, or equal
        // errors would compare as different.
        return {zelvo::Solution{}, std::string(error.kindName()), std::string(error.message())};
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input;
    if (!SplitFuzzInput(data, size, input)) return 0;
    std::string_view rest = input.text;
    const std::string_view a = NextField(rest);
    const std::string_view b = NextField(rest);
    // Text after a third bar stays in rest and is ignored.
    const std::string_view c = NextField(rest);

    const SolveOutcome expected = zelvo::reference::ReferenceSolve(a, b, c, input.settings);
    const SolveOutcome actual = ProgramSolve(a, b, c, input.settings);
    if (actual != expected) {
        std::fprintf(stderr,
                     "Solve disagrees with the reference\n  separators \"%c\" \"%c\"\n"
                     "  A (hex) %s\n  B (hex) %s\n  C (hex) %s\n  program   %s\n"
                     "  reference %s\n",
                     input.settings.decimalSeparator, input.settings.thousandsSeparator,
                     Hex(a).c_str(), Hex(b).c_str(), Hex(c).c_str(), Describe(actual).c_str(),
                     Describe(expected).c_str());
        std::abort();
    }
    return 0;
}
