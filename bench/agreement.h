// SPDX-License-Identifier: MIT
#pragma once

namespace zelvo::bench {

// Each benchmark pair times two ways to do the same job, so before anything
// is timed these check, over the same corpora, that both ways give the same
// answer wherever our rules agree with the baseline's, and print a summary
// (and the first disagreement). They return false when an answer differs
// beyond what our rules explain.
bool ParseResultsAgree();
bool FormatResultsAgree();
bool SolveResultsAgree();

}  // namespace zelvo::bench
