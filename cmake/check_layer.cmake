# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# cmake -DROOT=DIR -DLAYER=FOLDER -DUSES=FOLDERS -DFOLDERS=FOLDERS -DFILES=FILES
#       -P check_layer.cmake
# Fails when one of FILES includes a header of ours that names no folder, or
# one of a folder of FOLDERS that is neither LAYER nor in USES. Called by
# tessavorn_layer (cmake/Layers.cmake).

cmake_minimum_required(VERSION 3.21)

set(allowed ${LAYER} ${USES})
set(faults)
foreach(file IN LISTS FILES)
  file(RELATIVE_PATH name ${ROOT} ${file})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" header "${line}")
    if(NOT header MATCHES "/")
      list(APPEND faults "${name}: \"${header}\" names no folder")
      continue()
    endif()
    string(REGEX REPLACE "/.*$" "" top "${header}")
    if(top IN_LIST FOLDERS AND NOT top IN_LIST allowed)
      list(APPEND faults "${name}: \"${header}\" is ${top}/'s, which ${LAYER}/ may not use")
    endif()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " text)
  string(REPLACE ";" ", " uses "${allowed}")
  message(FATAL_ERROR "${LAYER}/ may include headers of ${uses} only:\n  ${text}")
endif()
