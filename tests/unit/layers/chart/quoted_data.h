// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A chart/ header that includes the table's header in quotes, which chart/
// may not use: the layer check must stop at it. Read by the check only,
// never compiled.

#include "data/bound_table.h"
