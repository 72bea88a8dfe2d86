// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// One mouse move of a drag, as the window system hands it to the window on
// the offscreen platform: through the drag handler, the whole redraw and the
// copy of the picture onto the paint box, until the box is painted; on a
// screen at scale 1, at scale 2 and at the desktops' other scales.

#include "app/fnform.h"
#include "app/paint_box.h"
#include "app/spin_edit.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <benchmark/benchmark.h>

namespace {

// The first screen at this scale, if the platform has one.
QScreen* ScreenAt(qreal scale)
{
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->devicePixelRatio() == scale)
            return screen;
    }
    return nullptr;
}

void DragMoveOn(benchmark::State& state, qreal scale)
{
    QScreen* screen = ScreenAt(scale);
    if (!screen) {
        state.SkipWithError("no screen at this scale (see bench_main.cpp)");
        return;
    }
    ResetDrag();
    Tfnform form;
    // On that screen from the start: there it is shown and centred.
    form.setScreen(screen);
    form.move(screen->geometry().topLeft());
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        state.SkipWithError("the window was never shown");
        return;
    }
    if (form.devicePixelRatioF() != scale) {
        state.SkipWithError("the window is not at the screen's scale");
        return;
    }
    QCoreApplication::processEvents();
    auto* pb5 = form.findChild<PaintBox*>(QStringLiteral("pb5"));
    auto* Rx6 = form.findChild<SpinEdit*>(QStringLiteral("Rx6"));
    if (!pb5 || !Rx6) {
        state.SkipWithError("no paint box pb5 or field Rx6 in the window");
        return;
    }
    QWindow* native = form.windowHandle();
    const auto at = [&](int x) { return pb5->mapTo(&form, QPoint(x, pb5->height() / 2)); };

    // Pressed at column 400 with years back 0; moves to columns 410 and 411
    // then scroll to 10 and 11 years back, one redraw each.
    QTest::mousePress(native, Qt::LeftButton, {}, at(400));
    QCoreApplication::processEvents();
    const int copiesBefore = pb5->copies();
    int column = 410;
    for (auto _ : state) {
        QTest::mouseMove(native, at(column));
        column = column == 410 ? 411 : 410;
    }
    const int copies = pb5->copies() - copiesBefore;
    const int yearsBack = Rx6->value();
    QTest::mouseRelease(native, Qt::LeftButton, {}, at(column));
    QCoreApplication::processEvents();

    // Every move must have reached the screen, or the figure means nothing.
    if (copies < state.iterations() || (yearsBack != 10 && yearsBack != 11))
        state.SkipWithError("a move did not redraw and paint the chart");
    state.counters["paints"] = benchmark::Counter(double(copies), benchmark::Counter::kAvgIterations);
}
void DragMove(benchmark::State& state)
{
    DragMoveOn(state, 1);
}
BENCHMARK(DragMove)->Unit(benchmark::kMicrosecond);

// The same at scale 2: the same redraw, its picture copied into blocks of
// 2 x 2 screen pixels.
void DragMoveScaled(benchmark::State& state)
{
    DragMoveOn(state, qreal(state.range(0)));
}
BENCHMARK(DragMoveScaled)->Name("DragMove")->ArgName("scale")->Arg(2)->Unit(benchmark::kMicrosecond);

// The same at the desktops' other scales, in per cent: the fractional ones
// through the area filter, 300 % in blocks of 3 x 3.
void DragMoveAtPercent(benchmark::State& state)
{
    DragMoveOn(state, qreal(state.range(0)) / 100);
}
BENCHMARK(DragMoveAtPercent)
    ->Name("DragMove")
    ->ArgName("percent")
    ->Arg(125)
    ->Arg(150)
    ->Arg(175)
    ->Arg(300)
    ->Unit(benchmark::kMicrosecond);

} // namespace
