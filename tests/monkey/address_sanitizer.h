// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// TESSAVORN_ASAN is defined when the build runs under AddressSanitizer, which
// makes every redraw many times slower and the resident size meaningless.

#if defined(__SANITIZE_ADDRESS__)
#define TESSAVORN_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSAVORN_ASAN 1
#endif
#endif
