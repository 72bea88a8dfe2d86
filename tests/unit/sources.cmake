# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# The library's GoogleTest sources, once for both runs: the Linux suite
# (tests/unit) and the same suite cross-built and run under Wine
# (tests/windows). Paths from the repository's root.
set(tessavorn_series_test_sources tests/unit/series_test.cpp tests/unit/table_test.cpp)
set(tessavorn_chart_test_sources
  tests/unit/canvas_test.cpp tests/unit/chart_test.cpp
  tests/unit/chart_description_test.cpp tests/unit/screen_picture_test.cpp
  tests/unit/area_filter_test.cpp)
set(tessavorn_redraw_exact_test_sources tests/unit/redraw_exact_test.cpp)
list(TRANSFORM tessavorn_series_test_sources PREPEND ${PROJECT_SOURCE_DIR}/)
list(TRANSFORM tessavorn_chart_test_sources PREPEND ${PROJECT_SOURCE_DIR}/)
list(TRANSFORM tessavorn_redraw_exact_test_sources PREPEND ${PROJECT_SOURCE_DIR}/)
