# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# cmake -DROOT=DIR -DLAYER=FOLDER -DUSES=FOLDERS -DFOLDERS=FOLDERS -DFILES=FILES
#       -P check_layer.cmake
# Fails when one of FILES includes a header of ours that names no folder, or
# one of a folder of FOLDERS that is neither LAYER nor in USES. Called by
# tessavorn_layer (cmake/Layers.cmake).
#
# Both include forms are read: the include directory is the repository's
# root for "..." and <...> alike, so <data/bound_table.h> finds our header as
# surely as "data/bound_table.h" does. A <...> include whose first component
# is none of FOLDERS (<vector>, <QImage>, <QtGui/qimage.h>) is the system's
# or Qt's and is let through; a "..." one must name one of our folders.

cmake_minimum_required(VERSION 3.21)

set(include_line "^[ \t]*#[ \t]*include[ \t]*(\"[^\"]*\"|<[^>]*>)")
set(allowed ${LAYER} ${USES})
set(faults)
foreach(file IN LISTS FILES)
  file(RELATIVE_PATH name ${ROOT} ${file})
  file(STRINGS ${file} lines REGEX "${include_line}")
  foreach(line IN LISTS lines)
    # The header as written, with its quotes or angle brackets.
    string(REGEX MATCH "${include_line}" written "${line}")
    set(written ${CMAKE_MATCH_1})
    string(REGEX REPLACE "^.(.*).$" "\\1" header "${written}")
    string(REGEX REPLACE "/.*$" "" top "${header}")
    if(written MATCHES "^\"" AND NOT header MATCHES "/")
      list(APPEND faults "${name}: ${written} names no folder")
    elseif(header MATCHES "/" AND top IN_LIST FOLDERS AND NOT top IN_LIST allowed)
      list(APPEND faults "${name}: ${written} is ${top}/'s, which ${LAYER}/ may not use")
    endif()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " text)
  string(REPLACE ";" ", " uses "${allowed}")
  message(FATAL_ERROR "${LAYER}/ may include headers of ${uses} only:\n  ${text}")
endif()
