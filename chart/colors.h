// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The chart's colours, opaque, as the pixels of a Format_RGB32 picture hold
// them.

#include <QColor>

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kGrey = qRgb(128, 128, 128);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kWhite = qRgb(255, 255, 255);

// The alpha bits of an opaque pixel, as a Format_RGB32 picture holds them.
constexpr QRgb kOpaque = 0xff000000u;
