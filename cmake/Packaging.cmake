# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# What `cmake --install` puts where (GNUInstallDirs; the prefix is
# CMAKE_INSTALL_PREFIX, /usr/local unless set), which the Debian package
# (debian/) takes as it is. Only the program's own files are installed: the
# two programs, their manual pages in English and German, the desktop entry,
# its icon, the AppStream metainfo and the licence notes.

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

# The manual pages, dated and numbered by this release; the test suite reads
# them with man's warnings on (tests/release/man_pages.sh).
set(tessavorn_man_pages)
foreach(language IN ITEMS en de)
  set(folder ${CMAKE_INSTALL_MANDIR})
  set(source ${tessavorn_dist}/man)
  if(NOT language STREQUAL en)
    string(APPEND folder /${language})
    string(APPEND source /${language})
  endif()
  foreach(page IN ITEMS tessavorn.1 tessavorn-chart.1)
    set(made ${CMAKE_CURRENT_BINARY_DIR}/man/${language}/${page})
    configure_file(${source}/${page}.in ${made} @ONLY)
    install(FILES ${made} DESTINATION ${folder}/man1)
    list(APPEND tessavorn_man_pages ${made})
  endforeach()
endforeach()
