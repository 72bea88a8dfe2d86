// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/fnform.h"

#include "app/program_show.h"
#include "app/window_placement.h"
#include "chart/redraw.h"
#include "data/bound_table.h"
#include "series/text_numbers.h"

#include <QKeySequence>
#include <QMessageBox>
#include <QShowEvent>
#include <QVBoxLayout>

bool Dragging = false;
std::int32_t DragAnchor = 0;

void ResetDrag()
{
    Dragging = false;
    DragAnchor = 0;
}

namespace {

// A layout that gives its widgets the whole of its parent, with no margins
// or gaps.
QVBoxLayout* Filling(QWidget* parent)
{
    auto* layout = new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

} // namespace

Tfnform::Tfnform(QWidget* parent) : QWidget(parent)
{
    setupUi(this);

    // Fixed in pixels, so the panel looks the same at any screen resolution.
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(12);
    setFont(font);

    // A fixed client area with minimise and close but no maximise: the
    // layout file gives the client area, kept unless the desktop starts the
    // window maximised or the screen is too small for it, and the control
    // panel's height. On Windows the border is a single one that offers no
    // sizing (the fixed-size hint; other platforms ignore it), as a window
    // of a fixed size has there.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    m_placement = new WindowPlacement(this);

    // P6 and sonnenfleck fill the window, P75 keeps the bottom and pb5 takes
    // the rest, so that a window larger than usual gives the chart the room.
    // The controls on P75 keep their places at its top left; the hidden
    // table store LB6 is in no layout.
    Filling(this)->addWidget(P6);
    Filling(P6)->addWidget(sonnenfleck);
    QVBoxLayout* docked = Filling(sonnenfleck);
    docked->addWidget(pb5, 1);
    docked->addWidget(P75);
    P75->setFixedHeight(P75->height());

    // Esc and Enter do nothing anywhere in the window. The menu that holds
    // them is never shown, and Qt gives no shortcut to a hidden action or to
    // one reachable only through a hidden menu; belonging to the window
    // itself keeps them live for every control.
    M10->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    for (QAction* action : {M1, M10}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }

    LB6->setRows(BoundTable());

    connect(pb5, &PaintBox::paint, this, &Tfnform::pb5Paint);
    connect(pb5, &PaintBox::mouseDown, this, &Tfnform::pb5MDown);
    connect(pb5, &PaintBox::mouseMove, this, &Tfnform::pb5MMove);
    connect(pb5, &PaintBox::mouseUp, this, &Tfnform::pb5MUp);
    connect(B3, &QPushButton::clicked, this, &Tfnform::pb5Paint);
    connect(CL1, &CheckListBox::selectionClicked, this, &Tfnform::pb5Paint);
    // A click into the field redraws, as in the Windows original, whose
    // users draw a typed value that way before the field corrects it on
    // leaving: above the maximum, a chart that runs out of months; below 0
    // or far above, the grid alone.
    connect(Rx6, &SpinEdit::fieldClicked, this, &Tfnform::pb5Paint);
}

void Tfnform::FormShow()
{
    CL1->setChecked(kSmoothed, true);
    CL1->setChecked(kMonthly, true);
}

void Tfnform::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (ShownByTheProgram(*event))
        FormShow();
}

// Qt hands a window's native events to its widget alone; the placement
// learns the window manager's frame from them.
bool Tfnform::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    m_placement->nativeEvent(eventType, message);
    return QWidget::nativeEvent(eventType, message, result);
}

void Tfnform::pb5Paint()
{
    ++m_redraws;
    ChartInputs inputs;
    inputs.yearsBack = Rx6->value();
    inputs.width = pb5->width();
    inputs.height = pb5->height();
    inputs.monthly = CL1->checked(kMonthly);
    inputs.smoothed = CL1->checked(kSmoothed);
    try {
        Chart chart = DrawChart(LB6->rows(), inputs, m_textCells);
        Rx6->setMaximum(chart.maximum);
        pb5->showPicture(std::move(chart.picture));
        pb5->setSummary(chart.summary);
    } catch (const ConversionError& error) {
        // Shown once the handler is over, as an unhandled error would be.
        const QString message = error.message();
        QMetaObject::invokeMethod(this, [this, message] { showError(message); }, Qt::QueuedConnection);
    }
}

void Tfnform::showError(const QString& message)
{
    if (m_error)
        return; // one box at a time
    m_error = new QMessageBox(QMessageBox::Critical, windowTitle(), message, QMessageBox::Ok, this);
    m_error->setAttribute(Qt::WA_DeleteOnClose);
    m_error->setWindowModality(Qt::ApplicationModal);
    m_error->show();
}

// Any button starts a drag, whatever the shift keys, as in the Windows
// original: a user of it who drags with the right or the middle button sees
// the chart move as with the left one.
void Tfnform::pb5MDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int)
{
    Dragging = true;
    // In 32 bits, as the original kept it: with a typed years back near the
    // smallest 32-bit integer (the field reads any), the difference wraps
    // around as it did there, and the drag that follows takes the chart to
    // its oldest end, as the original's did, not to the newest.
    DragAnchor = static_cast<std::int32_t>(std::int64_t(x) - Rx6->value());
}

void Tfnform::pb5MMove(Qt::KeyboardModifiers, int x, int)
{
    if (!Dragging)
        return;
    Rx6->setValue(std::int64_t(x) - DragAnchor);
    pb5Paint();
}

// Every release reported to the chart redraws, after a drag or not, as in
// the Windows original: a plain click on the chart draws it anew, a typed value
// that the field has not yet corrected included.
void Tfnform::pb5MUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    Dragging = false;
    pb5Paint();
}
