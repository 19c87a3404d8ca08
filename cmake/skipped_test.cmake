# SPDX-License-Identifier: MIT
# pzelvo_add_skipped_test(<name> <reason>)
#
# A test that cannot run on this build's target shows in the test list as
# skipped, with its reason in the output, instead of going missing silently.
function(pzelvo_add_skipped_test name reason)
  add_test(NAME ${name} COMMAND /bin/sh -c "echo \"skipped: $1\"; exit 77" sh "${reason}")
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 LABELS skipped)
endfunction()
