# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The chart's description as a screen reader reads it, for each state the
# screen-reader tests bring the window to: over AT-SPI on Linux
# (real_display.sh) and over UI Automation under Wine
# (../windows/accessibility.sh), which must hear the same words. Sourcing it
# only sets readonly variables, named by the curves drawn and the years back.
#
# Each text is worked out by hand from the built-in table (data/sunspots.tsv),
# not by the program's code: the chart shows 917 months, from the newest one
# drawn, 12 months a year back from September 2018, leftwards, and each
# curve's highest value among them, with the newest of equal months.

# The scripts that source this file read the variables.
# shellcheck disable=SC2034

# Both curves, at the start: years back 0.
readonly description_both_0="Monatswerte (rot) und geglättete Werte (blau) von Mai 1942 bis September 2018; \
höchster Monatswert im Bild 359,4 im Oktober 1957; höchster geglätteter Wert im Bild 285,0 im März 1958"
# Both curves, ten years back: a drag of ten pixels from the start.
readonly description_both_10="Monatswerte (rot) und geglättete Werte (blau) von Mai 1932 bis September 2008; \
höchster Monatswert im Bild 359,4 im Oktober 1957; höchster geglätteter Wert im Bild 285,0 im März 1958"
# The blue curve alone, ten and 25 years back.
readonly description_smoothed_10="Geglättete Werte (blau) von Mai 1932 bis September 2008; \
höchster geglätteter Wert im Bild 285,0 im März 1958"
readonly description_smoothed_25="Geglättete Werte (blau) von Mai 1917 bis September 1993; \
höchster geglätteter Wert im Bild 285,0 im März 1958"
# The blue curve alone at the largest years back that still fills the chart:
# 193.
readonly description_smoothed_largest="Geglättete Werte (blau) von Mai 1749 bis September 1825; \
höchster geglätteter Wert im Bild 264,3 im Mai 1778"
