# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-building for arm64 on an amd64 Debian with arm64 added (multiarch):
# Debian's cross compiler (crossbuild-essential-arm64), the arm64 libraries
# in their multiarch folders, the amd64 Qt tools (moc, uic, rcc), and the
# tests' arm64 programs run through qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(tessavorn_triplet aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${tessavorn_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${tessavorn_triplet}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${tessavorn_triplet})
set(PKG_CONFIG_EXECUTABLE ${tessavorn_triplet}-pkg-config CACHE FILEPATH "")

# The programs of the build (the tests, the table's check, gtest's
# discovery) run under qemu-user; the arm64 loader finds the arm64
# libraries in their multiarch folders, so no -L is needed.
find_program(TESSAVORN_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TESSAVORN_QEMU_AARCH64})

# Qt's tools of the build machine, where Debian keeps them.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
