# SPDX-License-Identifier: MIT
# Runs in cpack before the installer is made (CPACK_PRE_BUILD_SCRIPTS): the
# uninstaller's list of files to delete, sorted by name. CPack would write
# them in the order the file system returns them (on ext4 an order of name
# hashes that differs from one file system to the next), and the installer
# holds the list: the same files would give other bytes on another machine.
if(NOT CPACK_GENERATOR MATCHES "^NSIS")
  return()
endif()
file(GLOB_RECURSE staged LIST_DIRECTORIES true RELATIVE "${CPACK_TEMPORARY_DIRECTORY}"
     "${CPACK_TEMPORARY_DIRECTORY}/*")
set(CPACK_NSIS_DELETE_FILES "")
foreach(path IN LISTS staged)
  string(REPLACE "/" "\\" path "${path}")
  string(APPEND CPACK_NSIS_DELETE_FILES "  Delete \"$INSTDIR\\${path}\"\n")
endforeach()
