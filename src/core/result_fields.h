// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "solve.h"

namespace zelvo {

// One result field of the window: the name of its control, the member of
// Solution whose text it shows, and its accessible name, the caption a screen
// reader reads for it. The outcome a screen reader hears after a run names a
// field by its accessible name before its text ("x1 = 1,00") where
// `spokenWithName`, and gives the text alone where it says by itself what it
// is ("keine reelle Lösung").
struct ResultField {
    std::string_view objectName;
    std::string Solution::*text;
    std::string_view accessibleName;
    bool spokenWithName;
};

// The window's result fields, in the order the solve command resets them to
// "-" before it solves. Every shell, tool and test that shows, speaks, prints
// or compares results loops over this table; the page takes it through its
// binding. A new result field is a member of Solution that Solve fills, a row
// here, its control in each shell's form (uzelvo.ui, whose list in uzelvo.cpp
// fails to compile without it, and the page's index.html), and its row in the
// tests' table of what the user reads (tests/texts/user_texts.tsv).
inline constexpr std::array kResultFields{
    ResultField{"ex1", &Solution::x1, "x1", true},
    ResultField{"ex2", &Solution::x2, "x2", true},
    ResultField{"ex12", &Solution::x12, "x1/2", true},
    ResultField{"exlin", &Solution::xlin, "x", true},
    ResultField{"ebemerkungen", &Solution::bemerkungen, "Bemerkungen", false},
};

}  // namespace zelvo
