# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# cmake -DPROGRAM=FILE -DPICTURE=FILE -DMESSAGE=TEXT -P bad_table.cmake
# Runs a tessavorn-chart whose table cannot be loaded: it must exit with 1,
# say MESSAGE on its error output and write no PICTURE.

file(REMOVE ${PICTURE})
execute_process(COMMAND ${PROGRAM} --years-back 0 -o ${PICTURE}
                RESULT_VARIABLE result ERROR_VARIABLE errors)
string(FIND "${errors}" "${MESSAGE}" at)
if(NOT result EQUAL 1 OR at EQUAL -1 OR EXISTS ${PICTURE})
  message(FATAL_ERROR "expected exit 1, \"${MESSAGE}\" and no picture; got exit ${result}, "
                      "errors: ${errors}")
endif()
