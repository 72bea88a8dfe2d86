// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// One redraw of the chart, from the table rows to the finished picture.

#include <QImage>
#include <QStringList>

class TextCells;

// The chart as the window shows it at its usual size, in pixels.
constexpr int kChartWidth = 966;
constexpr int kChartHeight = 550;

struct ChartInputs {
    int yearsBack = 0;
    int width = 0;
    int height = 0;
    bool monthly = true;   // red curve of the monthly values
    bool smoothed = true;  // blue curve of the smoothed values
};

struct Chart {
    QImage picture;   // width x height, Format_RGB32
    int maximum = 0;  // the largest years back that fills the chart
};

// Loads the rows and draws the whole chart: value grid, decade grid with its
// labels, the "Dalton-Minimum" annotation and the chosen curves. Throws
// ConversionError, before any picture exists, when a row's month key is not
// an integer. Needs a QGuiApplication for its fonts.
//
// The labels' cells are kept in cells and taken from there in later
// redraws; the picture is the same with any cells handed in.
Chart DrawChart(const QStringList& rows, const ChartInputs& inputs, TextCells& cells);

// The same with a store of cells that ends with the call.
Chart DrawChart(const QStringList& rows, const ChartInputs& inputs);
