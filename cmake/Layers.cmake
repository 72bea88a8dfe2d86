# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# The layers of the program's own code and which may use which:
#
#   data/    the table text                  uses nothing of ours
#   series/  the table read into months      uses nothing of ours
#   chart/   one redraw, rows to picture     uses series/
#   app/     the window and its start        uses chart/, series/, data/
#
# Each is a library of its own, linked the same way, so that a call against
# the layers does not link. The include directory is the repository's root
# for all of them, which cannot keep a header out of reach; the includes are
# therefore read at build time instead, and a file that includes a header of
# a layer it may not use, or names no folder, stops the build before the
# library is compiled.

# The folders whose headers are the layers' (and the tests' and tools' own).
set(tessavorn_folders app bench chart data fuzz series tests tools)

# tessavorn_layer(TARGET FOLDER [USES FOLDERS...]): checks, before TARGET is
# built, that every file under FOLDER includes headers of FOLDER and of the
# FOLDERS it USES only.
function(tessavorn_layer target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "USES")
  file(GLOB_RECURSE files CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}-layer.stamp)
  set(checker ${PROJECT_SOURCE_DIR}/cmake/check_layer.cmake)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DLAYER=${folder}
            "-DUSES=${arg_USES}" "-DFOLDERS=${tessavorn_folders}" "-DFILES=${files}"
            -P ${checker}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${files} ${checker}
    COMMENT "Checking the includes of ${folder}/"
    VERBATIM)
  add_custom_target(${target}-layer DEPENDS ${stamp})
  add_dependencies(${target} ${target}-layer)
endfunction()
