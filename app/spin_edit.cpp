#include "spin_edit.h"

#include "years_back.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>

SpinEdit::SpinEdit(QWidget* parent) : QAbstractSpinBox(parent)
{
    lineEdit()->installEventFilter(this);
    setValue(0);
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
    setValue(std::int64_t(value()) + steps);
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

// Typed characters are limited to what may make up a number; pasted text
// does not come through here and is taken as it is.
bool SpinEdit::AcceptsTyped(const QString& text) const
{
    const QString separator = locale().decimalPoint();
    for (const QChar c : text) {
        if (!(c.isDigit() || c == u'+' || c == u'-' || separator.contains(c)))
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
    const QString text = event->text();
    const bool typed = !text.isEmpty() && text.at(0).isPrint()
                       && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typed && !AcceptsTyped(text)) {
        event->accept(); // swallowed
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

// Leaving the field corrects a value that the limits would not keep; text
// that holds no integer stays as it is.
void SpinEdit::focusOutEvent(QFocusEvent* event)
{
    QAbstractSpinBox::focusOutEvent(event);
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
