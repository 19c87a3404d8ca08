// SPDX-License-Identifier: MIT
// What a screen reader hears after a run, and the names it hears the result
// fields by, from the table of what the user reads.
#include "outcome.h"

#include <gtest/gtest.h>

#include "result_fields.h"
#include "user_texts.h"

namespace zelvo {
namespace {

TEST(Outcome, names_each_field_that_holds_an_answer_and_gives_a_remark_alone) {
    for (const auto& [name, cells] : test::UserTexts("outcome", kResultFields.size() + 1)) {
        Solution solution;
        for (std::size_t i = 0; i < kResultFields.size(); ++i) {
            solution.*kResultFields[i].text = cells[i];
        }
        EXPECT_EQ(Outcome(solution), cells.back()) << name;
    }
}

TEST(Outcome, each_result_field_has_its_accessible_name) {
    const auto rows = test::UserTexts("result_field", 1);
    ASSERT_EQ(rows.size(), kResultFields.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(kResultFields[i].objectName, rows[i].name);
        EXPECT_EQ(kResultFields[i].accessibleName, rows[i].cells.front()) << rows[i].name;
    }
}

}  // namespace
}  // namespace zelvo
