# SPDX-License-Identifier: MIT
# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (GCC, POSIX threads).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PZELVO_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PZELVO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PZELVO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${PZELVO_MINGW_TRIPLET}-windres)

# The cross-built Qt lives outside the sysroot; without it in the find-root
# path find_package(Qt6) looks only in the sysroot and finds nothing.
set(CMAKE_FIND_ROOT_PATH /usr/${PZELVO_MINGW_TRIPLET} ${PZELVO_QT_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Windows programs built here run on this machine through Wine (ctest, build steps).
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
