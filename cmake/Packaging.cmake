# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# What `cmake --install` puts where (GNUInstallDirs; the prefix is
# CMAKE_INSTALL_PREFIX, /usr/local unless set), and the Debian package that
# `cpack -G DEB` makes of the same files. Only the program's own files are
# installed: the two programs, the desktop entry, its icon, the AppStream
# metainfo and the licence notes.

include(GNUInstallDirs)

set(tessavorn_dist ${CMAKE_CURRENT_SOURCE_DIR}/dist)

install(TARGETS tessavorn tessavorn-chart RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${tessavorn_dist}/tessavorn.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${tessavorn_dist}/tessavorn.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
configure_file(${tessavorn_dist}/local.tessavorn.Tessavorn.metainfo.xml.in
               ${CMAKE_CURRENT_BINARY_DIR}/local.tessavorn.Tessavorn.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/local.tessavorn.Tessavorn.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Debian keeps a package's licence notes under its lower-case name.
install(FILES ${tessavorn_dist}/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tessavorn)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessavorn)
set(CPACK_PACKAGE_CONTACT "Tessavorn maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "time chart of the monthly sunspot number")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Tessavorn draws a time chart of the international sunspot number (version 2.0,\n\
source: ${tessavorn_data_source}): the monthly mean\n\
values in red and their 13-month smoothed values in blue. The table is built\n\
into the program. Its text is German.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The Qt libraries and the C++ runtime are found by dpkg-shlibdeps; the chart's
# font and Qt's SVG plugin, which draws the window's icon, are loaded at run
# time and so named here. The font is DejaVu Sans with its oblique face
# (fonts-dejavu-extra) for the italic "Dalton-Minimum": without that face
# Qt slants the upright one itself, and the label's pixels would depend on
# whatever else happens to be installed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-dejavu-extra, libqt6svg6")
set(CPACK_STRIP_FILES ON)
# The package's folders rwxr-xr-x whatever the builder's umask.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageFolders.cmake)
include(CPack)
