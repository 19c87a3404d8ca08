# SPDX-License-Identifier: MIT
# The release is named in one place, the newest entry of debian/changelog:
#   pzelvo (1.0.0) unstable; urgency=medium
#   ...
#    -- Maintainer <address>  Tue, 15 Dec 2026 12:00:00 +0000
# A release is one new entry there (`dch -v 1.1.0`, then `dch -r`). This sets
#   PZELVO_VERSION       1.0.0, the project's version
#   PZELVO_RELEASE_DATE  2026-12-15, for the metainfo and the manual page
#   PZELVO_RELEASE_TIME  seconds since 1970 in UTC: the packages' file times
#                        where SOURCE_DATE_EPOCH is not set, as dpkg-buildpackage
#                        takes them from the same line
# Included before project(), so it uses nothing that project() sets up.
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/../debian/changelog" changelog_lines)
set(PZELVO_VERSION "")
set(trailer "")
foreach(line IN LISTS changelog_lines)
  if(PZELVO_VERSION STREQUAL "" AND line MATCHES "^pzelvo \\(([0-9]+\\.[0-9]+\\.[0-9]+)\\) ")
    set(PZELVO_VERSION "${CMAKE_MATCH_1}")
  elseif(NOT PZELVO_VERSION STREQUAL "" AND line MATCHES "^ -- .*>  (.*)$")
    set(trailer "${CMAKE_MATCH_1}")
    break()
  endif()
endforeach()
if(NOT trailer MATCHES
   "^[A-Z][a-z][a-z], ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) ([-+])([0-9][0-9])([0-9][0-9])$")
  message(FATAL_ERROR "debian/changelog: the newest entry names no version MAJOR.MINOR.PATCH "
                      "or no date as `date -R` writes it")
endif()
set(day "${CMAKE_MATCH_1}")
set(year "${CMAKE_MATCH_3}")
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months "${CMAKE_MATCH_2}" month)
math(EXPR month "${month} + 1")
math(EXPR seconds_of_day "${CMAKE_MATCH_4} * 3600 + ${CMAKE_MATCH_5} * 60 + ${CMAKE_MATCH_6}")
math(EXPR offset "${CMAKE_MATCH_7}(${CMAKE_MATCH_8} * 3600 + ${CMAKE_MATCH_9} * 60)")
string(REGEX REPLACE "^([0-9])$" "0\\1" month_2 "${month}")
string(REGEX REPLACE "^([0-9])$" "0\\1" day_2 "${day}")
set(PZELVO_RELEASE_DATE "${year}-${month_2}-${day_2}")

# Days since 1970-01-01 of the proleptic Gregorian date, counted in years that
# begin in March so that the leap day comes last.
if(month LESS_EQUAL 2)
  math(EXPR year "${year} - 1")
  math(EXPR month_from_march "${month} + 9")
else()
  math(EXPR month_from_march "${month} - 3")
endif()
math(EXPR era "${year} / 400")
math(EXPR year_of_era "${year} - ${era} * 400")
math(EXPR day_of_year "(153 * ${month_from_march} + 2) / 5 + ${day} - 1")
math(EXPR day_of_era
     "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
math(EXPR PZELVO_RELEASE_TIME "${days} * 86400 + ${seconds_of_day} - ${offset}")
unset(changelog_lines)
unset(months)
unset(trailer)
