// SPDX-License-Identifier: MIT
#pragma once

namespace zelvo {

// Whether `character` can turn the reading order of the text around it: a
// right-to-left letter (Hebrew, Arabic, Syriac, ...), an Arabic-Indic digit,
// or an explicit direction mark, embedding, override or isolate. Unassigned
// code points of a right-to-left block count as that block's letters, so a
// character added to the block later is covered too.
//
//   U+05D0 HEBREW LETTER ALEF        -> true
//   U+0661 ARABIC-INDIC DIGIT ONE    -> true
//   U+202E RIGHT-TO-LEFT OVERRIDE    -> true
//   U+0031 DIGIT ONE, U+00E9         -> false
[[nodiscard]] bool CanTurnReadingOrder(char32_t character);

}  // namespace zelvo
