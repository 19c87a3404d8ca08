# SPDX-License-Identifier: MIT
# Cross-compiles for another Linux architecture with Debian's cross compiler
# for PZELVO_CROSS_TRIPLET, which the toolchain file of each architecture sets
# (cmake/<triplet>.cmake) before it includes this one. The cross compilers
# bring the target's C and C++ libraries under /usr/<triplet>; its programs
# run here through PZELVO_CROSS_EMULATOR (Debian's qemu-user), which finds
# them there.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${PZELVO_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${PZELVO_CROSS_TRIPLET}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${PZELVO_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(PZELVO_CROSS_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PZELVO_CROSS_EMULATOR} -L /usr/${PZELVO_CROSS_TRIPLET})
endif()
