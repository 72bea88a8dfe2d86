// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Far outside any picture. Every coordinate the chart computes is held
// within it, so that every product in the canvas's line stepping stays
// inside 64 bits.
constexpr int kCoordinateLimit = 1 << 29;
