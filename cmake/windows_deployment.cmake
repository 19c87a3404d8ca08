# SPDX-License-Identifier: MIT
# What pzelvo.exe needs beside it on Windows, and the installer and portable
# zip that ship it.
#
# Windows loads DLLs from the program's folder and Qt loads its plugins from
# subfolders of it. The windows preset puts every program of the build into
# one folder (CMAKE_RUNTIME_OUTPUT_DIRECTORY), and this copies the same files
# there that the installer ships, so the programs and tests run from the build
# tree exactly as installed.

# The MinGW runtime the Qt DLLs are linked against; pzelvo uses the same copy.
set(mingw_runtime_dlls)
foreach(dll IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${dll} is")
  endif()
  # Debian's copies carry their debug information, four fifths of their size.
  # strip writes a time stamp into the headers of what it writes: the release's.
  set(stripped "${CMAKE_BINARY_DIR}/mingw-runtime/${dll}")
  file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/mingw-runtime")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env "SOURCE_DATE_EPOCH=${PZELVO_SOURCE_DATE_EPOCH}"
                          "${CMAKE_STRIP}" --strip-debug -o "${stripped}" "${path}"
                  COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND mingw_runtime_dlls "${stripped}")
endforeach()

if(CMAKE_RUNTIME_OUTPUT_DIRECTORY)
  file(COPY ${mingw_runtime_dlls} DESTINATION "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
endif()
if(NOT PZELVO_BUILD_APP)
  return()
endif()

find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets Test)

function(pzelvo_qt_file_of target out)
  get_target_property(path ${target} IMPORTED_LOCATION_RELEASE)
  if(NOT path)
    get_target_property(path ${target} LOCATION)
  endif()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

set(qt_dlls)
foreach(module IN ITEMS Core Gui Widgets)
  pzelvo_qt_file_of(Qt6::${module} dll)
  list(APPEND qt_dlls "${dll}")
endforeach()
pzelvo_qt_file_of(Qt6::QWindowsIntegrationPlugin platform_plugin)
pzelvo_qt_file_of(Qt6::QWindowsVistaStylePlugin style_plugin)
pzelvo_qt_file_of(Qt6::Test test_dll)

# Qt's translations of its own texts, every language of Debian's
# qt6-translations-l10n as the Linux package has them. Where Qt's DLLs sit
# beside the program, Qt looks for them in "translations" beside it too.
find_file(PZELVO_QT_GERMAN_TRANSLATION qtbase_de.qm PATHS /usr/share/qt6/translations
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
cmake_path(GET PZELVO_QT_GERMAN_TRANSLATION PARENT_PATH qt_translations_dir)
file(GLOB qt_translations "${qt_translations_dir}/qtbase_*.qm")

if(CMAKE_RUNTIME_OUTPUT_DIRECTORY)
  file(COPY ${qt_dlls} "${test_dll}" DESTINATION "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
  file(COPY "${platform_plugin}" DESTINATION "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/platforms")
  file(COPY "${style_plugin}" DESTINATION "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/styles")
  file(COPY ${qt_translations} DESTINATION "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/translations")
endif()

install(FILES ${mingw_runtime_dlls} ${qt_dlls} DESTINATION bin)
install(FILES "${platform_plugin}" DESTINATION bin/platforms)
install(FILES "${style_plugin}" DESTINATION bin/styles)
install(FILES ${qt_translations} DESTINATION bin/translations)

# `cpack` in the build folder makes pzelvo-<version>-win64.exe, an installer
# into Program Files with a Start-menu entry and an uninstaller registered with
# the system, and pzelvo-<version>-win64.zip with the same files.
set(CPACK_GENERATOR NSIS64 ZIP)
set(CPACK_PACKAGE_NAME pzelvo)
set(CPACK_PACKAGE_VENDOR pzelvo)
set(CPACK_PACKAGE_FILE_NAME "pzelvo-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY pzelvo)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY pzelvo)
set(CPACK_PACKAGE_EXECUTABLES pzelvo pzelvo)
set(CPACK_NSIS_DISPLAY_NAME pzelvo)
set(CPACK_NSIS_PACKAGE_NAME pzelvo)
set(CPACK_NSIS_INSTALLED_ICON_NAME "bin\\\\pzelvo.exe")
set(CPACK_NSIS_MUI_ICON "${CMAKE_BINARY_DIR}/resources/pzelvo.ico")
set(CPACK_NSIS_MUI_UNIICON "${CMAKE_BINARY_DIR}/resources/pzelvo.ico")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_EXECUTABLE makensis)
# makensis builds a 32-bit installer unless told otherwise; a 64-bit program
# gets a 64-bit installer, which needs no 32-bit subsystem to run.
# makensis would store each file's time for the installer to restore, among
# them the time CPack writes its own page file while it packs; without them the
# same sources give the same installer, and installed files carry the time of
# installation.
set(CPACK_NSIS_DEFINES "Target amd64-unicode\nSetDateSave off")
# The uninstaller's list and the zip in an order of their own, not the file
# system's: the same sources give the same bytes on any machine.
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/packaging/windows/uninstall_list.cmake")
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/packaging/windows/release_time.cmake")
set(CPACK_PZELVO_SOURCE_DATE_EPOCH "${PZELVO_SOURCE_DATE_EPOCH}")
set(CPACK_POST_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/packaging/windows/zip.cmake")
# The build keeps its debug information; what ships does not.
set(CPACK_STRIP_FILES ON)
include(CPack)
