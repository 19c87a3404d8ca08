# SPDX-License-Identifier: MIT
# pzelvo_add_host_executable(<name> SOURCES <file>...)
#
# A tool that runs during the build must run on the build machine. When
# cross-compiling, this builds it as a separate project with the build
# machine's compiler and imports it as the executable target <name>, so that
# custom commands and tests use it by name as they would a target tool.
include(ExternalProject)

function(pzelvo_add_host_executable name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES")
  list(TRANSFORM arg_SOURCES PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/${name}-host")
  file(CONFIGURE OUTPUT "${dir}/src/CMakeLists.txt" CONTENT [[
cmake_minimum_required(VERSION 3.25)
project(@name@ LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
add_executable(@name@ @arg_SOURCES@)
]] @ONLY)
  set(tool "${dir}/build/${name}")
  ExternalProject_Add(${name}_host
    SOURCE_DIR "${dir}/src"
    BINARY_DIR "${dir}/build"
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=c++
    INSTALL_COMMAND ""
    # The sources live outside the sub-project, which cannot see them change.
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS "${tool}")
  add_executable(${name} IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${tool}")
  add_dependencies(${name} ${name}_host)
endfunction()
