# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# The monthly table bound into the program. By default it is data/sunspots.tsv,
# which keeps the series as it stood in autumn 2018. With TESSAVORN_SILSO_DIR
# the build makes it from the WDC-SILSO files of version 2.0 in that folder,
# through the newest month they hold; the chart then ends with that month.
#
# Sets tessavorn_table_dir, the folder whose sunspots.tsv is bound in.

set(TESSAVORN_SILSO_DIR "" CACHE PATH
  "Folder with SN_m_tot_V2.0.csv and SN_ms_tot_V2.0.csv to build the table from (relative paths start at the source folder)")

if(NOT TESSAVORN_SILSO_DIR)
  set(tessavorn_table_dir ${CMAKE_CURRENT_SOURCE_DIR}/data)
  return()
endif()

get_filename_component(tessavorn_silso_dir "${TESSAVORN_SILSO_DIR}" ABSOLUTE
                       BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
set(tessavorn_silso_files
  ${tessavorn_silso_dir}/SN_m_tot_V2.0.csv
  ${tessavorn_silso_dir}/SN_ms_tot_V2.0.csv)
foreach(file IN LISTS tessavorn_silso_files)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "TESSAVORN_SILSO_DIR: ${file} does not exist")
  endif()
endforeach()

find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(tessavorn_table_dir ${CMAKE_CURRENT_BINARY_DIR}/table)
file(MAKE_DIRECTORY ${tessavorn_table_dir})
# The command that makes it, tessavorn_make_table(), is called where the
# table's library is declared (data/CMakeLists.txt): a command's output can
# only be used by targets of the folder that declares it.
function(tessavorn_make_table)
  add_custom_command(
    OUTPUT ${tessavorn_table_dir}/sunspots.tsv
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/make-table.py
            --newest -o ${tessavorn_table_dir}/sunspots.tsv ${tessavorn_silso_dir}
    DEPENDS ${tessavorn_silso_files} ${PROJECT_SOURCE_DIR}/tools/make-table.py
    COMMENT "Making the table from ${tessavorn_silso_dir}"
    VERBATIM)
endfunction()
message(STATUS "Table: made from ${tessavorn_silso_dir}, through its newest month")

# The test suite checks the bound-in 2018 table row by row, so it is left out
# unless asked for with -DBUILD_TESTING=ON.
if(NOT DEFINED BUILD_TESTING)
  set(BUILD_TESTING OFF)
endif()
