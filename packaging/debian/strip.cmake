# SPDX-License-Identifier: MIT
# Runs in cpack before the package is made: strips the staged program as
# Debian's dh_strip does, without symbols and without the compilers' notes.
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*")
foreach(program IN LISTS programs)
  execute_process(
    COMMAND "${CPACK_PZELVO_STRIP}" --remove-section=.comment --remove-section=.note --strip-all
            "${program}"
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
