# SPDX-License-Identifier: MIT
# Runs in cpack before each package is made (CPACK_PROJECT_CONFIG_FILE), and
# gives the tools it calls the packages' file times: SOURCE_DATE_EPOCH where
# the caller set it, otherwise the release's time from debian/changelog, as
# dpkg-buildpackage does. So a source tree without its history (a release's
# archive) gives the same installer and zip as a checkout of the same commit.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_PZELVO_RELEASE_TIME}")
endif()
