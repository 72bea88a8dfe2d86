// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The look of the window's controls where the platform's own and Qt's
// default differ.
//
// One file per platform, the build picking the one that applies (see
// app/CMakeLists.txt):
//   native_style_windows.cpp  Windows: the themed standard controls that
//                             Windows itself draws (Qt's windowsvista
//                             style, through the visual styles API), on
//                             Windows 11 as on Windows 10
//   native_style_other.cpp    everything else: the style Qt and the
//                             desktop choose

// Sets the platform's own look, unless the user chose a style for Qt
// programs (QT_STYLE_OVERRIDE), which stays the user's.
void UseNativeStyle();
