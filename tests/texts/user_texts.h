// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zelvo::test {

// One row of the table of what the user reads (user_texts.tsv): its case's
// name and its cells, escapes decoded, as UTF-8.
struct UserText {
    std::string name;
    std::vector<std::string> cells;
};

// The rows of `topic` in the table's order, each with `cellCount` cells.
// Throws std::runtime_error where the topic has no row or a row another
// number of cells, so that a test never passes on a table it misread.
[[nodiscard]] std::vector<UserText> UserTexts(std::string_view topic, std::size_t cellCount);

// The one cell of the one row of `topic`.
[[nodiscard]] std::string OnlyUserText(std::string_view topic);

}  // namespace zelvo::test
