# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# The two executables as Windows expects them, and the packages made of them.
# Included from the top-level CMakeLists.txt when building for Windows, after
# the targets tessavorn and tessavorn-chart exist.
#
# Each executable gets, through a resource script made from
# dist/windows/tessavorn.rc.in:
#   - the icon, 16 to 256 px, made at build time from dist/tessavorn.svg;
#   - the version information Explorer shows under Properties > Details;
#   - its manifest (dist/windows/tessavorn.manifest.in).
#
# Targets (not part of the default build):
#   windows-zip        tessavorn-<version>-windows-x64.zip, to unpack and run
#   windows-installer  tessavorn-<version>-setup.exe, made by NSIS from
#                      dist/windows/tessavorn.nsi

# dist/ lies beside this file's folder, cmake/; the top-level CMakeLists.txt
# is the one file that includes it.
get_filename_component(tessavorn_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(tessavorn_windows_dist ${tessavorn_root}/dist/windows)
set(tessavorn_windows_out ${CMAKE_BINARY_DIR}/windows)

# Who makes the program, under which licence, and whose data it shows are
# the top-level CMakeLists.txt's (tessavorn_vendor, tessavorn_licence,
# tessavorn_data_source, tessavorn_data_licence).
set(tessavorn_copyright "2026 ${tessavorn_vendor}")

# tessavorn_windows_version(VERSION COMMAS_VARIABLE DOTS_VARIABLE): VERSION
# in the four parts Windows numbers a version in, joined by commas (for
# resource scripts) and by dots.
function(tessavorn_windows_version version commas_variable dots_variable)
  string(REPLACE "." ";" parts "${version}")
  list(LENGTH parts count)
  while(count LESS 4)
    list(APPEND parts 0)
    math(EXPR count "${count} + 1")
  endwhile()
  list(JOIN parts "," commas)
  list(JOIN parts "." dots)
  set(${commas_variable} ${commas} PARENT_SCOPE)
  set(${dots_variable} ${dots} PARENT_SCOPE)
endfunction()

# ---- The icon -------------------------------------------------------------

find_program(TESSAVORN_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(TESSAVORN_ICOTOOL icotool REQUIRED)

# The sizes Windows picks from: the small icon of the title bar and the task
# bar at 100 % and 150 %, the Start menu, Explorer's views and their large
# tiles. From this size up a picture is kept as PNG, as Windows does since
# Vista; the smaller ones as bitmaps, which every reader of icons knows.
set(tessavorn_icon_sizes 16 24 32 48 256)
set(tessavorn_icon_png_from 256)

set(tessavorn_icon ${tessavorn_windows_out}/tessavorn.ico)
set(tessavorn_icon_pngs)
set(tessavorn_icotool_inputs)
foreach(size IN LISTS tessavorn_icon_sizes)
  set(png ${tessavorn_windows_out}/icon/tessavorn-${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${tessavorn_windows_out}/icon
    COMMAND ${TESSAVORN_RSVG_CONVERT} --width ${size} --height ${size}
            --output ${png} ${tessavorn_root}/dist/tessavorn.svg
    DEPENDS ${tessavorn_root}/dist/tessavorn.svg
    COMMENT "Drawing the ${size} px icon"
    VERBATIM)
  list(APPEND tessavorn_icon_pngs ${png})
  if(size GREATER_EQUAL tessavorn_icon_png_from)
    list(APPEND tessavorn_icotool_inputs --raw=${png})
  else()
    list(APPEND tessavorn_icotool_inputs ${png})
  endif()
endforeach()
add_custom_command(OUTPUT ${tessavorn_icon}
  COMMAND ${TESSAVORN_ICOTOOL} --create --output=${tessavorn_icon} ${tessavorn_icotool_inputs}
  DEPENDS ${tessavorn_icon_pngs}
  COMMENT "Joining the icon's sizes into tessavorn.ico"
  VERBATIM)
# The executables live in other folders of the build; a target of its own
# makes the icon once for both.
add_custom_target(tessavorn-windows-icon DEPENDS ${tessavorn_icon})

# ---- Resources of each executable -----------------------------------------

# What Explorer shows as each program's description.
set(tessavorn_description_de_tessavorn "Tessavorn: Zeitdiagramm der monatlichen Sonnenfleckenzahl")
set(tessavorn_description_en_tessavorn "Tessavorn: time chart of the monthly sunspot number")
set(tessavorn_description_de_tessavorn-chart "Tessavorn-Diagramm als PNG-Datei")
set(tessavorn_description_en_tessavorn-chart "Tessavorn chart as a PNG file")

# tessavorn_windows_resources(TARGET PROGRAM VERSION): binds the icon, the
# version information and the manifest of PROGRAM (tessavorn or
# tessavorn-chart) at VERSION into TARGET; the test build makes a later
# version of the program this way.
function(tessavorn_windows_resources target program version)
  set(rc_name ${program})
  set(rc_file_name ${program}.exe)
  set(rc_description_de ${tessavorn_description_de_${program}})
  set(rc_description_en ${tessavorn_description_en_${program}})
  set(rc_comments_de "Freie Software unter ${tessavorn_licence}. Sonnenfleckendaten: ${tessavorn_data_source}, ${tessavorn_data_licence}.")
  set(rc_comments_en "Free software under ${tessavorn_licence}. Sunspot data: ${tessavorn_data_source}, ${tessavorn_data_licence}.")
  set(rc_version ${version})
  tessavorn_windows_version(${version} rc_version_commas rc_version_dots)
  set(rc_icon ${tessavorn_icon})
  set(rc_manifest ${tessavorn_windows_out}/${target}.manifest)
  set(rc ${tessavorn_windows_out}/${target}.rc)
  configure_file(${tessavorn_windows_dist}/tessavorn.manifest.in ${rc_manifest} @ONLY)
  configure_file(${tessavorn_windows_dist}/tessavorn.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  # windres reads the icon and the manifest: the resources are compiled
  # again when either changes, and only once the icon is made.
  set_source_files_properties(${rc} TARGET_DIRECTORY ${target}
    PROPERTIES OBJECT_DEPENDS "${tessavorn_icon};${rc_manifest}")
  add_dependencies(${target} tessavorn-windows-icon)
endfunction()

# Newer MinGW toolchains link a default manifest (default-manifest.o) into
# every program; GNU ld (2.40 here, tried with such an object) leaves it out
# when the program brings a manifest resource 1 of its own, so each program
# has exactly ours.
tessavorn_windows_resources(tessavorn tessavorn ${PROJECT_VERSION})
tessavorn_windows_resources(tessavorn-chart tessavorn-chart ${PROJECT_VERSION})
# The window program opens no console; tessavorn-chart is a console program.
set_target_properties(tessavorn PROPERTIES WIN32_EXECUTABLE ON)

# ---- The packages -----------------------------------------------------------

set(tessavorn_package tessavorn-${PROJECT_VERSION})
set(tessavorn_stage ${tessavorn_windows_out}/${tessavorn_package})

# What the packages hold, as names inside the package: the installer's
# content, and what the zip holds besides. Licence texts keep the folder and
# names of LICENSES/; the data licence goes along wherever the repository has
# it.
set(tessavorn_package_files tessavorn.exe readme.txt LICENSES/${tessavorn_licence}.txt)
set(tessavorn_data_licence_file LICENSES/CC-BY-NC-4.0.txt)
if(EXISTS ${tessavorn_root}/${tessavorn_data_licence_file})
  list(APPEND tessavorn_package_files ${tessavorn_data_licence_file})
endif()
# Qt is bound into tessavorn.exe; the text of its licence, the LGPL version
# 3, comes from the build machine (TESSAVORN_LGPL3_TEXT, cmake/HostPaths.cmake).
set(tessavorn_qt_licence_file LICENSES/LGPL-3.0-only.txt)
set(tessavorn_from_${tessavorn_qt_licence_file} ${TESSAVORN_LGPL3_TEXT})
if(EXISTS ${tessavorn_from_${tessavorn_qt_licence_file}})
  list(APPEND tessavorn_package_files ${tessavorn_qt_licence_file})
else()
  message(WARNING "No ${tessavorn_from_${tessavorn_qt_licence_file}}: the packages go without Qt's licence text")
endif()
# The copyright and licence notices of everything in Qt's source, the
# libraries Qt bundles (zlib, libpng, PCRE2, HarfBuzz, ...) included, as
# Debian lists them for the same source the Windows Qt is built from
# (TESSAVORN_QT_NOTICES, cmake/HostPaths.cmake).
set(tessavorn_qt_notices_file LICENSES/Qt-notices.txt)
set(tessavorn_from_${tessavorn_qt_notices_file} ${TESSAVORN_QT_NOTICES})
if(EXISTS ${tessavorn_from_${tessavorn_qt_notices_file}})
  list(APPEND tessavorn_package_files ${tessavorn_qt_notices_file})
else()
  message(WARNING "No ${tessavorn_from_${tessavorn_qt_notices_file}}: the packages go without Qt's notices")
endif()
# tessavorn-chart draws the chart into a PNG file from a command line: those
# who unpack the zip can call it beside the program; the installer, made for
# the window program and its Start menu entry, leaves it out.
set(tessavorn_zip_only_files tessavorn-chart.exe)

set(tessavorn_readme ${tessavorn_windows_out}/readme.txt)
configure_file(${tessavorn_windows_dist}/readme.txt.in ${tessavorn_readme} @ONLY NEWLINE_STYLE CRLF)

# Where each file of the packages comes from.
set(tessavorn_from_tessavorn.exe $<TARGET_FILE:tessavorn>)
set(tessavorn_from_tessavorn-chart.exe $<TARGET_FILE:tessavorn-chart>)
set(tessavorn_from_readme.txt ${tessavorn_readme})

# The package folder, laid out anew at each build so that nothing stale stays
# in it.
set(tessavorn_stage_commands COMMAND ${CMAKE_COMMAND} -E rm -rf ${tessavorn_stage})
set(tessavorn_stage_sources)
foreach(file IN LISTS tessavorn_package_files tessavorn_zip_only_files)
  if(DEFINED tessavorn_from_${file})
    set(from ${tessavorn_from_${file}})
  else()
    set(from ${tessavorn_root}/${file})
  endif()
  get_filename_component(folder ${tessavorn_stage}/${file} DIRECTORY)
  list(APPEND tessavorn_stage_commands
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E copy ${from} ${tessavorn_stage}/${file})
  # The packages carry no symbols, as an installed Linux package; the build
  # keeps them, for the hardening check (tools/security_check.py). MinGW's
  # strip writes the current time into the image's header unless -p keeps
  # the linker's, which is none (--no-insert-timestamp, CMakeLists.txt).
  if(file MATCHES "\\.exe$" AND CMAKE_STRIP)
    list(APPEND tessavorn_stage_commands COMMAND ${CMAKE_STRIP} -p ${tessavorn_stage}/${file})
  endif()
  if(NOT from MATCHES "^\\$<")
    list(APPEND tessavorn_stage_sources ${from})
  endif()
endforeach()
set(tessavorn_stage_stamp ${tessavorn_windows_out}/package.stamp)
add_custom_command(OUTPUT ${tessavorn_stage_stamp}
  ${tessavorn_stage_commands}
  COMMAND ${CMAKE_COMMAND} -E touch ${tessavorn_stage_stamp}
  DEPENDS tessavorn tessavorn-chart ${tessavorn_stage_sources}
  COMMENT "Laying out ${tessavorn_package}"
  VERBATIM)

# The zip: one folder, named with the version, so that unpacking it puts
# nothing loose beside other files. zip.py gives every member the same time,
# mode and owner, so that the same files give the same zip. It runs on the
# system's Python (its shebang), whose zlib is the distribution's.
set(tessavorn_zip ${CMAKE_BINARY_DIR}/${tessavorn_package}-windows-x64.zip)
set(tessavorn_zip_members)
foreach(file IN LISTS tessavorn_package_files tessavorn_zip_only_files)
  list(APPEND tessavorn_zip_members ${tessavorn_package}/${file})
endforeach()
add_custom_command(OUTPUT ${tessavorn_zip}
  COMMAND ${tessavorn_root}/tools/windows/zip.py ${tessavorn_zip} ${tessavorn_zip_members}
  WORKING_DIRECTORY ${tessavorn_windows_out}
  DEPENDS ${tessavorn_stage_stamp} ${tessavorn_root}/tools/windows/zip.py
  COMMENT "Packing ${tessavorn_package}-windows-x64.zip"
  VERBATIM)

# The package folder as a target of its own, which the zip, the installer and
# the test build's later installer wait for, so that it is laid out once for
# all of them, even when they are built together.
add_custom_target(windows-package DEPENDS ${tessavorn_stage_stamp})
add_custom_target(windows-zip DEPENDS ${tessavorn_zip})
add_dependencies(windows-zip windows-package)

# tessavorn_windows_installer(OUTPUT SETUP_EXE VERSION VERSION
#                             PACKAGE_DIR DIR FILES NAME... FILE_LIST NSH
#                             [DEPENDS FILE_OR_TARGET...])
# makes SETUP_EXE with NSIS from dist/windows/tessavorn.nsi: the installer of
# VERSION for the FILES (names inside the package, as
# tessavorn_package_files) laid out in DIR. The .nsi includes the list of the
# files, written into NSH from FILES, once for installing and once for
# removing them. Used for the installer and, by the test build, for a later
# version to update it with.
#
# makensis is Debian's; the stubs and plug-ins it builds the installer from
# are ours, with relocations (tools/windows/nsis.sh), in the folder it reads
# as NSISDIR: TESSAVORN_NSIS_DIR, which the presets take from
# TESSAVORN_WINDOWS_NSIS. Without it there is no installer: Debian's stubs
# would give one that Windows cannot move.
find_program(TESSAVORN_MAKENSIS makensis)
set(TESSAVORN_NSIS_DIR "" CACHE PATH "NSIS's folder (NSISDIR) with the stubs and plug-ins that tools/windows/nsis.sh builds")
if(TESSAVORN_MAKENSIS AND EXISTS "${TESSAVORN_NSIS_DIR}/Stubs")
  set(tessavorn_can_make_installers ON)
else()
  set(tessavorn_can_make_installers OFF)
endif()
function(tessavorn_windows_installer)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "OUTPUT;VERSION;PACKAGE_DIR;FILE_LIST" "FILES;DEPENDS")
  set(lines "; The installer's files, written by cmake/Windows.cmake.\n")
  foreach(file IN LISTS arg_FILES)
    get_filename_component(folder ${file} DIRECTORY)
    get_filename_component(name ${file} NAME)
    string(REPLACE "/" "\\" folder "${folder}")
    string(APPEND lines "!insertmacro PackageFile \"${folder}\" \"${name}\"\n")
  endforeach()
  file(CONFIGURE OUTPUT ${arg_FILE_LIST} CONTENT "${lines}")
  tessavorn_windows_version(${arg_VERSION} commas dots)
  get_filename_component(setup_name ${arg_OUTPUT} NAME)
  add_custom_command(OUTPUT ${arg_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -E env NSISDIR=${TESSAVORN_NSIS_DIR}
            ${TESSAVORN_MAKENSIS} -V2 -WX -INPUTCHARSET UTF8
            -DPRODUCT=${PROJECT_NAME}
            -DPROGRAM=$<TARGET_FILE_NAME:tessavorn>
            -DVERSION=${arg_VERSION}
            -DVERSION_DOTS=${dots}
            -DVENDOR=${tessavorn_vendor}
            -DCOPYRIGHT=${tessavorn_copyright}
            -DLICENCE=${tessavorn_licence}
            -DLICENCE_FILE=${tessavorn_root}/LICENSES/${tessavorn_licence}.txt
            -DPACKAGE_DIR=${arg_PACKAGE_DIR}
            -DPACKAGE_FILES=${arg_FILE_LIST}
            -DICON=${tessavorn_icon}
            -DOUTFILE=${arg_OUTPUT}
            ${tessavorn_windows_dist}/tessavorn.nsi
    DEPENDS ${arg_DEPENDS} ${tessavorn_windows_dist}/tessavorn.nsi
            ${arg_FILE_LIST} ${tessavorn_icon} ${TESSAVORN_NSIS_DIR}/versions.txt
            ${tessavorn_root}/LICENSES/${tessavorn_licence}.txt
    COMMENT "Making ${setup_name}"
    VERBATIM)
endfunction()

# The installer.
set(tessavorn_installer ${CMAKE_BINARY_DIR}/${tessavorn_package}-setup.exe)
set(tessavorn_installer_file_list ${tessavorn_windows_out}/installer-files.nsh)
if(tessavorn_can_make_installers)
  tessavorn_windows_installer(OUTPUT ${tessavorn_installer} VERSION ${PROJECT_VERSION}
    PACKAGE_DIR ${tessavorn_stage} FILES ${tessavorn_package_files}
    FILE_LIST ${tessavorn_installer_file_list}
    DEPENDS ${tessavorn_stage_stamp})
  add_custom_target(windows-installer DEPENDS ${tessavorn_installer})
  add_dependencies(windows-installer windows-package)
elseif(NOT TESSAVORN_MAKENSIS)
  add_custom_target(windows-installer
    COMMAND ${CMAKE_COMMAND} -E echo "windows-installer: makensis is not installed (Debian: nsis)"
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
else()
  add_custom_target(windows-installer
    COMMAND ${CMAKE_COMMAND} -E echo
            "windows-installer: no NSIS stubs with relocations in TESSAVORN_NSIS_DIR (\"${TESSAVORN_NSIS_DIR}\"): set it to what tools/windows/nsis.sh prints"
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
endif()
