# SPDX-License-Identifier: MIT
# The Debian package: `cpack -G DEB` in a release build, which scripts/package
# makes with Debian's own compiler and linker flags. Besides what `install`
# puts in place (program, desktop entry, metainfo, icons), the package carries
# the manual page, the copyright file and the changelog that Debian asks of
# every package.
include(GNUInstallDirs)

set(debian_dir "${CMAKE_CURRENT_LIST_DIR}/debian")
set(PZELVO_MAINTAINER "Die pzelvo-Entwickler <entwickler@pzelvo.de>")
execute_process(COMMAND date -R -u -d "${PZELVO_RELEASE_DATE} 12:00 UTC"
                OUTPUT_VARIABLE PZELVO_RELEASE_TIME OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

# Debian wants both compressed with gzip -9n: the best ratio, and no name or
# time stamp in the header, so that the same sources give the same package.
set(gzipped_files)
foreach(file IN ITEMS pzelvo.1 changelog)
  configure_file("${debian_dir}/${file}.in" "${CMAKE_CURRENT_BINARY_DIR}/debian/${file}" @ONLY)
  set(gzipped "${CMAKE_CURRENT_BINARY_DIR}/debian/${file}.gz")
  add_custom_command(
    OUTPUT "${gzipped}"
    COMMAND gzip -9n -c "${CMAKE_CURRENT_BINARY_DIR}/debian/${file}" > "${gzipped}"
    DEPENDS "${CMAKE_CURRENT_BINARY_DIR}/debian/${file}"
    VERBATIM)
  list(APPEND gzipped_files "${gzipped}")
endforeach()
add_custom_target(pzelvo_debian_docs ALL DEPENDS ${gzipped_files})

install(FILES "${CMAKE_CURRENT_BINARY_DIR}/debian/pzelvo.1.gz"
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${debian_dir}/copyright" "${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.gz"
        DESTINATION "${CMAKE_INSTALL_DOCDIR}")

set(CPACK_PACKAGE_NAME pzelvo)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${PZELVO_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Stripped as Debian strips its programs: no symbols, no compiler notes.
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/debian/strip.cmake")
set(CPACK_PZELVO_STRIP "${CMAKE_STRIP}")
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "solver for quadratic equations with a German interface")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "pzelvo solves the equation 0 = A x^2 + B x + C over the real numbers in one
window: it shows the two roots, the double root, the root of the linear
equation when A is 0, or a remark where there is no single answer.

All arithmetic is IEEE single precision; an overflow, an invalid operation
or an entry that is no number is reported in an error dialog. Numbers are
read and written with the separators of the regional settings.")
# The libraries come from the binary; the fonts that the window names and
# Qt's translations of its own texts are read at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-translations-l10n")
# Qt runs on X11 (XWayland) without it, natively on Wayland with it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_GENERATOR DEB)
include(CPack)
