// SPDX-License-Identifier: MIT
#include "outcome.h"

#include "result_fields.h"

namespace zelvo {

// Joins the texts of the fields that hold a value, in kResultFields order; if all equal kNoValue,
// the result is empty.
std::string Outcome(const Solution& solution) {
    std::string outcome;
    for (const ResultField& field : kResultFields) {
        const std::string& text = solution.*field.text;
        if (text == kNoValue) {
            continue;
        }
        // Tests the text so far, not the position, so skipped leading fields leave no comma.
        if (!outcome.empty()) {
            outcome += ", ";
        }
        if (field.spokenWithName) {
            outcome += field.accessibleName;
            outcome += " = ";
        }
        outcome += text;
    }
    return outcome;
}

}  // namespace zelvo
