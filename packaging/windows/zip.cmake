# SPDX-License-Identifier: MIT
# Runs in cpack after the zip is made (CPACK_POST_BUILD_SCRIPTS): makes it
# again from the staged files, so that the same files give the same zip on
# any machine. CPack's own zip lists the files in the order the file system
# returns them (on ext4 an order of name hashes that differs from one file
# system to the next), keeps the folders' permissions as the builder's umask
# left them and writes local times. This one lists them sorted by name, with
# fixed permissions, the build's one time for what it stamps
# (cmake/release.cmake) in UTC, and no extra fields.
if(NOT CPACK_GENERATOR STREQUAL "ZIP")
  return()
endif()
cmake_path(GET CPACK_TEMPORARY_DIRECTORY PARENT_PATH staging)
cmake_path(GET CPACK_TEMPORARY_DIRECTORY FILENAME top)
execute_process(COMMAND chmod -R u=rwX,go=rX "${top}"
                WORKING_DIRECTORY "${staging}" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND find "${top}" -exec touch --no-dereference "--date=@${CPACK_PZELVO_SOURCE_DATE_EPOCH}" {} +
                WORKING_DIRECTORY "${staging}" COMMAND_ERROR_IS_FATAL ANY)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  file(REMOVE "${package}")
  execute_process(COMMAND find "${top}" -mindepth 1
                  COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C sort
                  COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC zip --quiet -X --names-stdin "${package}"
                  WORKING_DIRECTORY "${staging}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
