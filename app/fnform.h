// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The main window: the chart above a panel of controls, and the handlers
// that redraw the chart and drag it through time.

#include "app/ui_fnform.h"
#include "chart/text_cells.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>

class QMessageBox;
class WindowPlacement;

// The layout file's components (fnform.ui) are the window's own members
// through its generated form. Their short names, a type letter or two and a
// number, are kept: the handlers' names (pb5Paint, ...), the tests and the
// display scripts find them by these names.
//
//   P6           panel that fills the window, white
//   sonnenfleck  panel ("sunspot") that fills P6 and holds pb5 and P75
//   pb5          paint box: the chart above the controls; every redraw is
//                pb5Paint, and its mouse handlers drag the chart
//   P75          panel: the light grey strip of controls at the bottom
//   L87          label "Diagramme" that names CL1
//   CL1          check list of the two curves (rows kSmoothed and kMonthly)
//   Rx6          spin edit: years back from the newest month to the chart's
//                right edge; every redraw stores its maximum. The layout's
//                maximum, 500, is the Windows original's and kept with it,
//                though no user meets it: the first redraw, before any input
//                reaches the field, puts the table's maximum (193) in its
//                place
//   L88          label "Jahre zurück" that names Rx6
//   B3           button "Darstellung": redraws, and nothing else
//   LB6          hidden list box that holds the monthly table, row by row
//   MM1          main menu, never shown, that holds M1 and M10
//   M1           menu item "Beenden" with the shortcut Esc: it ends nothing,
//                its job is to take Esc from every control and do nothing
//   M10          menu item "M" with the shortcut Enter: takes Enter the same
//                way, so that Enter does not press B3
class Tfnform : public QWidget, private Ui::Tfnform {
    Q_OBJECT
public:
    explicit Tfnform(QWidget* parent = nullptr);

    // The items of CL1, by row.
    static constexpr int kMonthly = 1;  // "absolute Sonnenfleckenzahl", the red curve
    static constexpr int kSmoothed = 0; // "mittlere Sonnenfleckenzahl", the blue curve

    // Calls of pb5Paint so far: one load, one picture and one copy each.
    int redraws() const { return m_redraws; }

    // The one redraw: reads years back, the table and the curve options from
    // the controls, draws the whole chart, stores the new maximum in Rx6 and
    // hands the picture to pb5.
    void pb5Paint();
    void FormShow();
    void pb5MDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void pb5MMove(Qt::KeyboardModifiers shift, int x, int y);
    void pb5MUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void showEvent(QShowEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void showError(const QString& message);

    int m_redraws = 0;
    WindowPlacement* m_placement = nullptr; // where the window stands, a child of it
    TextCells m_textCells;                  // the chart's labels, drawn once for all redraws
    QPointer<QMessageBox> m_error;          // the error box while it is open
};

// The drag state, alive for the whole run and shared by the mouse handlers:
// whether a button went down over the chart and has not come up yet, and the
// pointer's x at the press minus years back at the press.
extern bool Dragging;
extern std::int32_t DragAnchor;

// Back to the drag state the program starts with: for the tests and the
// benchmark, which make many windows in one run.
void ResetDrag();
