// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "solve.h"

namespace zelvo {

// One result field of the window: the name of its control in the form and the
// member of Solution whose text it shows.
struct ResultField {
    std::string_view objectName;
    std::string Solution::*text;
};

// The window's result fields, in the order the solve command resets them to
// "-" before it solves. Everything that shows, prints or compares results
// loops over this table, so a new result field is a control in the form, a
// member of Solution that Solve fills, and one row here.
inline constexpr std::array kResultFields{
    ResultField{"ex1", &Solution::x1},
    ResultField{"ex2", &Solution::x2},
    ResultField{"ex12", &Solution::x12},
    ResultField{"exlin", &Solution::xlin},
    ResultField{"ebemerkungen", &Solution::bemerkungen},
};

}  // namespace zelvo
