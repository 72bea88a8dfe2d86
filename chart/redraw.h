// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// One redraw of the chart, from the table rows to the finished picture.

#include <QImage>
#include <QStringList>

#include <cstdint>
#include <optional>

class TextCells;

// The chart as the window shows it at its usual size, in pixels.
constexpr int kChartWidth = 966;
constexpr int kChartHeight = 550;

struct ChartInputs {
    int yearsBack = 0;
    int width = 0;
    int height = 0;
    bool monthly = true;  // red curve of the monthly values
    bool smoothed = true; // blue curve of the smoothed values
};

struct ChartMonth {
    std::int32_t year = 0;
    std::int32_t month = 0;
};

// A curve's highest value among the months on screen, and its month; the
// newest month of equal values.
struct ChartPeak {
    ChartMonth month;
    double value = 0.0;
};

// What the picture shows, for telling it in words, as the redraw met it on
// its walk over the months on screen.
struct ChartSummary {
    bool monthsShown = false; // false: the value grid alone, nothing else below
    ChartMonth newest;        // at the right column
    ChartMonth oldest;        // the leftmost month drawn
    bool monthly = false;     // the red curve is drawn
    bool smoothed = false;    // the blue curve is drawn
    ChartPeak monthlyPeak;    // when monthly
    // When smoothed and the curve has begun on screen, that is, some month
    // on screen has a positive smoothed value.
    std::optional<ChartPeak> smoothedPeak;
};

bool operator==(const ChartMonth& a, const ChartMonth& b);
bool operator==(const ChartPeak& a, const ChartPeak& b);
// Equal summaries are told in the same words.
bool operator==(const ChartSummary& a, const ChartSummary& b);

struct Chart {
    QImage picture;  // width x height, Format_RGB32
    int maximum = 0; // the largest years back that fills the chart
    ChartSummary summary;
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
