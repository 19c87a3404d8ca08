# SPDX-License-Identifier: MIT
set(CMAKE_SYSTEM_PROCESSOR i686)
set(PZELVO_CROSS_TRIPLET i686-linux-gnu)
# Not every x86-64 kernel runs i386 programs (it may be built without IA-32
# emulation): qemu-user runs them everywhere.
set(PZELVO_CROSS_EMULATOR qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
