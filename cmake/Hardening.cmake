# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# Build hardening, warnings as errors, and the sanitizer and fuzzing builds.
# Included from the top-level CMakeLists.txt before any target is defined, so
# the directory-wide options below reach our own targets only: Qt and
# GoogleTest come in prebuilt and are not recompiled.
#
#   TESSAVORN_WERROR    warnings fail the build (off by default, so that a
#                       newer compiler's new warning does not stop a user's
#                       build; tools/dev test and CI turn it on)
#   TESSAVORN_SANITIZE  AddressSanitizer + UndefinedBehaviorSanitizer; any
#                       undefined behaviour stops the program
#   TESSAVORN_FUZZ      libFuzzer targets in fuzz/ (clang only), with the
#                       same sanitizers and coverage instrumentation

option(TESSAVORN_WERROR "Treat compiler warnings in our own code as errors" OFF)
option(TESSAVORN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TESSAVORN_FUZZ "Build the libFuzzer targets in fuzz/ (needs clang)" OFF)

if(TESSAVORN_WERROR)
  add_compile_options(-Werror)
endif()

if(WIN32)
  # A Windows image is relocatable with ASLR, DEP and high-entropy ASLR by
  # default in today's MinGW-w64 linker; PIE and RELRO are ELF's. MinGW's
  # stack protector lives in libssp, which only the flag at the link brings.
  add_compile_options(-fstack-protector-strong)
  add_link_options(-fstack-protector-strong)
else()
  # Position-independent executables, so that ASLR covers the program image too.
  include(CheckPIESupported)
  check_pie_supported(OUTPUT_VARIABLE pie_message LANGUAGES CXX)
  if(CMAKE_CXX_LINK_PIE_SUPPORTED)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  else()
    message(WARNING "Executables are built without PIE: ${pie_message}")
  endif()

  add_compile_options(-fstack-protector-strong)
  # Full RELRO: relocations are resolved at start and the tables made read-only.
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()

set(tessavorn_instrumented OFF)
if(TESSAVORN_SANITIZE OR TESSAVORN_FUZZ)
  set(tessavorn_instrumented ON)
endif()

# _FORTIFY_SOURCE needs optimisation to do anything, and under AddressSanitizer
# its checked library calls would bypass the sanitizer's own interceptors, so
# it goes into the optimised, uninstrumented builds only. Undefined first, in
# case the toolchain already sets another level.
if(NOT tessavorn_instrumented)
  add_compile_options(
    "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
endif()

if(tessavorn_instrumented)
  # Frame pointers give complete stacks in the reports; halting on the first
  # undefined behaviour makes a finding fail the test that caused it.
  set(tessavorn_sanitizers address,undefined)
  # GCC leaves float-to-integer overflow out of "undefined"; clang has it in.
  include(CheckCXXCompilerFlag)
  check_cxx_compiler_flag(-fsanitize=float-cast-overflow tessavorn_has_float_cast_check)
  if(tessavorn_has_float_cast_check)
    string(APPEND tessavorn_sanitizers ",float-cast-overflow")
  endif()
  add_compile_options(-fsanitize=${tessavorn_sanitizers} -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=${tessavorn_sanitizers})
endif()

if(TESSAVORN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TESSAVORN_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  # Coverage feedback for the library code; the fuzz targets themselves link
  # with -fsanitize=fuzzer, which brings libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
