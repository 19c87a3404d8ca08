# SPDX-License-Identifier: MIT
# GoogleTest built from the sources Debian's googletest package ships, for a
# target that has no GoogleTest libraries of its own (a cross build).
# Its own build defines the targets GTest::gtest and GTest::gtest_main.
set(googletest_source /usr/src/googletest)
if(NOT EXISTS "${googletest_source}/CMakeLists.txt")
  message(FATAL_ERROR "GoogleTest sources not found in ${googletest_source} (Debian package googletest)")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory("${googletest_source}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
# Not our code: our warning flags are not its concern.
target_compile_options(gtest PRIVATE -w)
target_compile_options(gtest_main PRIVATE -w)
