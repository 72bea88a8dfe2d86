# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# What the Windows build takes from the build machine rather than from the
# cross toolchain, each a cache variable with the place Debian 12 keeps it;
# on another system, set them on the command line or in a preset of your own
# (CMakeUserPresets.json). Included from the top-level CMakeLists.txt when
# building for Windows.

set(TESSAVORN_QT_TRANSLATIONS_DIR /usr/share/qt6/translations CACHE PATH
  "Folder of the build machine's Qt translations; its qtbase_de.qm, Qt's own texts in German, is bound into the Windows program (Debian: qt6-translations-l10n)")
set(TESSAVORN_LGPL3_TEXT /usr/share/common-licenses/LGPL-3 CACHE FILEPATH
  "Text of the LGPL version 3, the licence of the Qt linked into the Windows program, put into its packages (Debian: base-files)")
set(TESSAVORN_QT_NOTICES /usr/share/doc/libqt6core6t64/copyright CACHE FILEPATH
  "Copyright and licence notices of Qt's source and the libraries it bundles, put into the Windows packages (Debian 13: libqt6core6t64's copyright file)")
set(TESSAVORN_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH
  "GoogleTest's sources, built with the cross compiler for the Windows tests (Debian: googletest)")
