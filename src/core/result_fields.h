// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "solve.h"

namespace zelvo {

// One result field of the window: the name of its control in the form, the
// member of Solution whose text it shows, and whether the outcome a screen
// reader hears after a run names the field before its text ("x1 = 1,00") or
// gives the text alone, which says by itself what it is ("keine reelle
// Lösung").
struct ResultField {
    std::string_view objectName;
    std::string Solution::*text;
    bool spokenWithName;
};

// The window's result fields, in the order the solve command resets them to
// "-" before it solves. Everything that shows, prints or compares results
// loops over this table, so a new result field is a control in the form, a
// member of Solution that Solve fills, and one row here.
inline constexpr std::array kResultFields{
    ResultField{"ex1", &Solution::x1, true},
    ResultField{"ex2", &Solution::x2, true},
    ResultField{"ex12", &Solution::x12, true},
    ResultField{"exlin", &Solution::xlin, true},
    ResultField{"ebemerkungen", &Solution::bemerkungen, false},
};

}  // namespace zelvo
