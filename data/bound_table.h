// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

// The monthly table built into the program, one row a month, oldest first.
QStringList BoundTable();
