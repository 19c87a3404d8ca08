# SPDX-License-Identifier: MIT
# Header-only libraries that Debian installs into /usr/include, for a target
# of any compiler. A cross compiler must not search /usr/include as a whole,
# since it holds this system's C library: a folder in the build tree links to
# the libraries' own folders alone.
#
#   pzelvo_use_system_headers(zelvo_core fast_float/fast_float.h)
function(pzelvo_use_system_headers target)
  set(folder_of_links "${CMAKE_CURRENT_BINARY_DIR}/${target}_system_headers")
  file(MAKE_DIRECTORY "${folder_of_links}")
  foreach(header IN LISTS ARGN)
    get_filename_component(folder "${header}" DIRECTORY)
    find_path(${folder}_include_dir "${header}" PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
              REQUIRED)
    file(CREATE_LINK "${${folder}_include_dir}/${folder}" "${folder_of_links}/${folder}" SYMBOLIC)
  endforeach()
  target_include_directories(${target} SYSTEM PRIVATE "${folder_of_links}")
endfunction()
