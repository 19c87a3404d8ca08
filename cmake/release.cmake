# SPDX-License-Identifier: MIT
# The release is named in one place, the newest entry of debian/changelog:
#   pzelvo (1.0.0) unstable; urgency=medium
#   ...
#    -- Maintainer <address>  Tue, 15 Dec 2026 12:00:00 +0000
# A release is one new entry there (`dch -v 1.1.0`, then `dch -r`). Read with
# dpkg's own parser, the one dpkg-buildpackage reads it with, this sets
#   PZELVO_VERSION            1.0.0, the project's version
#   PZELVO_RELEASE_DATE       2026-12-15, the entry's date for the metainfo and
#                             the manual page
#   PZELVO_SOURCE_DATE_EPOCH  the time, in seconds since 1970 in UTC, that every
#                             file this build stamps carries (the Windows
#                             packages' entries, the time stamps strip writes
#                             into the DLLs): SOURCE_DATE_EPOCH where the caller
#                             set it for the configure, otherwise the entry's
#                             time, as dpkg-buildpackage takes it for the .deb
# Included before project(), so it uses nothing that project() sets up.
set(changelog "${CMAKE_CURRENT_LIST_DIR}/../debian/changelog")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}")
find_program(PZELVO_DPKG_PARSECHANGELOG dpkg-parsechangelog REQUIRED)
execute_process(COMMAND "${PZELVO_DPKG_PARSECHANGELOG}" -l "${changelog}"
                OUTPUT_VARIABLE entry COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "\nVersion: ([0-9]+\\.[0-9]+\\.[0-9]+)\n" version_line "${entry}")
set(PZELVO_VERSION "${CMAKE_MATCH_1}")
string(REGEX MATCH "\nTimestamp: ([0-9]+)\n" timestamp_line "${entry}")
set(release_time "${CMAKE_MATCH_1}")
string(REGEX MATCH "\nDate: [A-Z][a-z][a-z], ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) "
       date_line "${entry}")
if(NOT version_line OR NOT timestamp_line OR NOT date_line)
  message(FATAL_ERROR "debian/changelog: the newest entry names no version MAJOR.MINOR.PATCH "
                      "or no date as `date -R` writes it")
endif()
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months "${CMAKE_MATCH_2}" month)
math(EXPR month "${month} + 1")
set(PZELVO_RELEASE_DATE "${CMAKE_MATCH_3}-0${month}-0${CMAKE_MATCH_1}")
string(REGEX REPLACE "-0([0-9][0-9])" "-\\1" PZELVO_RELEASE_DATE "${PZELVO_RELEASE_DATE}")
if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(PZELVO_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
  set(PZELVO_SOURCE_DATE_EPOCH "${release_time}")
endif()
unset(changelog)
unset(entry)
unset(version_line)
unset(timestamp_line)
unset(date_line)
unset(release_time)
unset(months)
unset(month)
