# SPDX-License-Identifier: MIT
# Runs in cpack before each package is made (CPACK_PROJECT_CONFIG_FILE), and
# gives the tools it calls (strip, makensis, the zip's remake) the time that
# the build's configure took for every file it stamps (cmake/release.cmake):
# the installer and the zip carry the same time as the DLLs stripped then.
set(ENV{SOURCE_DATE_EPOCH} "${CPACK_PZELVO_SOURCE_DATE_EPOCH}")
