# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# The same source gives the same bytes, wherever it lies and whenever it is
# built (tools/dev release checks it; README, "Downloads"). Included from
# the top-level CMakeLists.txt before any target is defined. What else it
# takes lies where each cause arises:
#   - the time: rcc dates every resource by its file's time unless
#     SOURCE_DATE_EPOCH is set, which tools/dev release sets from the
#     commit; GCC's __DATE__ and the Debian package's tools read it too;
#   - the Windows executables' timestamp and the packages' times, modes and
#     owners: cmake/Windows.cmake and tools/windows/zip.py;
#   - the Debian package's modes under the builder's umask: debhelper's
#     dh_fixperms (debian/);
#   - Qt for Windows, linked in: tools/windows/qt.sh.

# __FILE__ (and debugging information, where there is any) names files by
# where they lie on the build machine: the clone and the build folder, and
# for Qt's own inline functions, Qt's folder. Each is written as a fixed
# word instead. The build folder comes last, as it may lie inside the
# source folder and GCC takes the last map that matches.
set(tessavorn_prefix_maps
  ${PROJECT_SOURCE_DIR}=tessavorn
  ${PROJECT_BINARY_DIR}=build)
if(CMAKE_CROSSCOMPILING AND QT6_INSTALL_PREFIX)
  list(APPEND tessavorn_prefix_maps ${QT6_INSTALL_PREFIX}=qt)
endif()
foreach(map IN LISTS tessavorn_prefix_maps)
  add_compile_options(-ffile-prefix-map=${map})
endforeach()
