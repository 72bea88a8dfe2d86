// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Every other platform: the style Qt chooses with the desktop (Fusion on
// most Linux desktops, the desktop's own where it brings a Qt style) is
// already its own.

#include "app/platform/native_style.h"

void UseNativeStyle() {}
