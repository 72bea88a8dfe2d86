// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fnform.h"

#include "accessibility.h"
#include "bound_table.h"
#include "platform/frame_extents.h"
#include "redraw.h"
#include "text_numbers.h"
#include "window_place.h"

#include <QGuiApplication>
#include <QKeySequence>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWindow>

bool Dragging = false;
std::int32_t DragAnchor = 0;

Tfnform* fnform = nullptr;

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
    InstallAccessibility();
    setupUi(this);
    // The layout file gives the client area, kept unless the desktop starts
    // the window maximised, and the control panel's height.
    m_clientSize = size();

    // Fixed in pixels, so the panel looks the same at any screen resolution.
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(12);
    setFont(font);

    // A fixed client area with minimise and close but no maximise.
    m_placedSize = m_clientSize;
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(m_clientSize);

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
    connect(Rx6, &SpinEdit::fieldClicked, this, &Tfnform::pb5Paint);
}

void Tfnform::FormShow()
{
    CL1->setChecked(kSmoothed, true);
    CL1->setChecked(kMonthly, true);
}

// The user cannot resize or maximise the window; only a desktop that starts
// it maximised (its state set before the first show) lets it grow.
void Tfnform::setVisible(bool visible)
{
    if (visible && !m_shownBefore) {
        m_shownBefore = true;
        if (windowState() & Qt::WindowMaximized) {
            m_startedMaximised = true;
            const QScreen* screen = this->screen();
            setMinimumSize(screen ? m_clientSize.boundedTo(screen->availableSize()) : m_clientSize);
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
    }
    QWidget::setVisible(visible);
}

void Tfnform::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !m_shownBefore)
        return;
    if (windowState() & Qt::WindowMaximized) {
        // A title bar the program does not draw may still offer to maximise
        // (Qt's own on Wayland): the maximise is undone at once. The window
        // keeps the maximised size until the window system has it back to
        // normal, as a Wayland compositor demands; then it is fixed again
        // below.
        if (!m_startedMaximised && windowHandle())
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (QWindow* window = windowHandle())
                        window->setWindowStates(window->windowStates() & ~Qt::WindowMaximized);
                },
                Qt::QueuedConnection);
        return;
    }
    // Back from the maximised start to the usual size, the window is fixed
    // again.
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowFullScreen))) {
        m_startedMaximised = false;
        setFixedSize(m_placedSize);
    }
}

// Qt's own title bar on Wayland asks the compositor to maximise the window
// without asking the window, and the compositor then insists on a window of
// its size: the window takes it for the moment, and changeEvent undoes the
// maximise.
void Tfnform::windowStateRequested(Qt::WindowState state)
{
    if (state == Qt::WindowMaximized && !m_startedMaximised)
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void Tfnform::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return; // restored from the task bar, not shown by the program
    FormShow();
    if (QWindow* window = windowHandle())
        connect(window, &QWindow::windowStateChanged, this, &Tfnform::windowStateRequested, Qt::UniqueConnection);
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return; // placed by the desktop
    // The whole window, the frame the window manager will draw included,
    // goes into the middle of the screen, before it is first on the screen.
    // With no window manager the client area alone is centred. A window
    // manager that does not tell the frame beforehand shows it around the
    // mapped window, and the window is placed again for it before its first
    // paint.
    QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (frame.isNull() && windowHandle())
        frame = ExpectedFrame(*windowHandle());
    placeOnScreen(frame);
    m_learningFrame = true;
}

void Tfnform::placeOnScreen(const QMargins& frame)
{
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    m_frame = frame;
    const QRect place = ClientPlace(screen->geometry(), screen->availableGeometry(), m_clientSize, frame);
    if (place.size() != m_placedSize) {
        m_placedSize = place.size();
        setFixedSize(m_placedSize);
    }
    setGeometry(place);
}

bool Tfnform::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    const FrameNews news = m_learningFrame ? FrameNewsOf(eventType, message) : FrameNews::None;
    if (news != FrameNews::None && windowHandle()) {
        const QMargins frame = LearnedFrame(*windowHandle());
        if (!frame.isNull() && frame != m_frame && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            placeOnScreen(frame);
        // What the window manager does later, or the user, stays.
        m_learningFrame = news != FrameNews::Exposed;
    }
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

void Tfnform::pb5MDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int)
{
    Dragging = true;
    DragAnchor = static_cast<std::int32_t>(std::int64_t(x) - Rx6->value());
}

void Tfnform::pb5MMove(Qt::KeyboardModifiers, int x, int)
{
    if (!Dragging)
        return;
    Rx6->setValue(std::int64_t(x) - DragAnchor);
    pb5Paint();
}

void Tfnform::pb5MUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    Dragging = false;
    pb5Paint();
}
