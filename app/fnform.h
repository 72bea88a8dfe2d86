// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The main window: the chart above a panel of controls, and the handlers
// that redraw the chart and drag it through time.

#include "text_cells.h"
#include "ui_fnform.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>

class QMessageBox;
class WindowPlacement;

// The layout file's components (P6, pb5, CL1, Rx6, B3, LB6, ...) are the
// window's own members through its generated form.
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
    TextCells m_textCells; // the chart's labels, drawn once for all redraws
    QPointer<QMessageBox> m_error; // the error box while it is open
};

// The drag state, alive for the whole run and shared by the mouse handlers:
// whether a button went down over the chart and has not come up yet, and the
// pointer's x at the press minus years back at the press.
extern bool Dragging;
extern std::int32_t DragAnchor;

// Back to the drag state the program starts with: for the tests and the
// benchmark, which make many windows in one run.
void ResetDrag();
