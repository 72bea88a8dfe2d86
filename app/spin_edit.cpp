// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/spin_edit.h"

#include "app/typed_key.h"
#include "series/years_back.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>

SpinEdit::SpinEdit(QWidget* parent) : QAbstractSpinBox(parent)
{
    lineEdit()->installEventFilter(this);
    setValue(0);
    m_announcedValue = value();
    connect(lineEdit(), &QLineEdit::textChanged, this, &SpinEdit::announceValue);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { followFocus(now); });
}

int SpinEdit::value() const
{
    return ReadYearsBack(lineEdit()->text(), m_minimum);
}

void SpinEdit::setValue(std::int64_t value)
{
    lineEdit()->setText(QString::number(KeepYearsBack(value, m_minimum, m_maximum)));
}

void SpinEdit::stepBy(int steps)
{
    setValue(std::int64_t(value()) + std::int64_t(steps) * kStep);
}

// Whatever changes the value (the arrows, typing, a drag, the correction, a
// screen reader's Increase) changes the text, and a new value is told to
// assistive technology, so that a screen reader speaks it.
void SpinEdit::announceValue()
{
    const int now = value();
    if (now == m_announcedValue)
        return;
    m_announcedValue = now;
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent event(this, now);
    QAccessible::updateAccessibility(&event);
}

// Everything is acceptable: the field keeps what it is given, and reading
// it decides what it means.
QValidator::State SpinEdit::validate(QString&, int&) const
{
    return QValidator::Acceptable;
}

void SpinEdit::fixup(QString&) const {}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}

// Typed characters are limited to what may make up a number: the digits 0
// to 9 (not those of other scripts, which would read as no number), the
// signs and the locale's decimal separator. Pasted text does not come
// through here and is taken as it is.
bool SpinEdit::acceptsTyped(const QString& text) const
{
    const QString separator = locale().decimalPoint();
    for (const QChar c : text) {
        const bool digit = c >= u'0' && c <= u'9';
        if (!(digit || c == u'+' || c == u'-' || separator.contains(c)))
            return false;
    }
    return true;
}

void SpinEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        stepBy(1);
        event->accept();
        return;
    case Qt::Key_Down:
        stepBy(-1);
        event->accept();
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        event->ignore(); // no paging through the values
        return;
    default:
        break;
    }
    const QString typed = TypedText(*event);
    if (!typed.isEmpty() && !acceptsTyped(typed)) {
        event->accept(); // swallowed
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

// The value is corrected when the user moves on to another control of the
// window: by Tab, Shift+Tab or a click. A context menu, another window, the
// window minimised or a message box take the focus only for a while and give
// it back to the field, so the typed text stands until then; and when the
// window comes back with another control focused (clicked while the window
// was not yet active), that control takes the focus from the field.
void SpinEdit::followFocus(QWidget* now)
{
    if (!now || now->window() != window())
        return; // no control of this window has the focus now
    if (now == this || isAncestorOf(now)) {
        m_lastFocused = true;
        return;
    }
    if (!m_lastFocused)
        return;
    m_lastFocused = false;
    correct();
}

// A value that the limits would not keep is replaced by the one they keep;
// text that holds no integer stays as it is.
void SpinEdit::correct()
{
    const int current = value();
    if (KeepYearsBack(current, m_minimum, m_maximum) != current)
        setValue(current);
}

void SpinEdit::wheelEvent(QWheelEvent* event)
{
    event->ignore(); // the wheel does not step the value
}

bool SpinEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            m_pressed = mouse->button() == Qt::LeftButton;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && m_pressed) {
                m_pressed = false;
                if (lineEdit()->rect().contains(mouse->position().toPoint()))
                    emit fieldClicked();
            }
        }
    }
    return QAbstractSpinBox::eventFilter(watched, event);
}
