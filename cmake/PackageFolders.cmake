# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by CPack (CPACK_PRE_BUILD_SCRIPTS, cmake/Packaging.cmake) once it has
# laid out the package's files and before it packs them. CPack makes the
# folders of that layout with the builder's umask, and the package takes
# their modes as they are: under umask 077 it would bring folders that
# only root can enter, and two builders would make two packages. Every
# folder becomes rwxr-xr-x, as in every Debian package; the files' modes
# come from install() and need nothing.
file(GLOB_RECURSE tessavorn_package_folders LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(folder IN LISTS tessavorn_package_folders ITEMS "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
  if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}")
    file(CHMOD "${folder}" DIRECTORY_PERMISSIONS
         OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()
