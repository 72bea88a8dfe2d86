// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A chart/ header with the includes chart/ may have: its own and series/'s
// headers in either form, and the system's and Qt's, one of them with a
// folder that is not ours. Read by the layer check only, never compiled.

#include "chart/colors.h"
#include "series/month_series.h"
#include <QImage>
#include <QtGui/qimage.h>
#include <chart/geometry.h>
#include <series/years_back.h>
#include <vector>
