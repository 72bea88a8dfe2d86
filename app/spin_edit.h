// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// An integer field with up and down arrows that keeps whatever text is typed
// or pasted into it. Its value is read from the text each time; writing a
// value keeps it between the limits unless the two limits are equal.

#include <QAbstractSpinBox>

#include <cstdint>

class SpinEdit : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(int value READ value WRITE setValue)
    // What one step of the arrows adds; read by Qt's accessible spin box as
    // the step of a screen reader's Increase and Decrease.
    Q_PROPERTY(int stepSize READ stepSize CONSTANT)
public:
    static constexpr int kStep = 1;

    explicit SpinEdit(QWidget* parent = nullptr);

    // The integer the text holds, unchecked against the limits; the minimum
    // when the text holds none.
    int value() const;
    // Shows the value the limits keep (see KeepYearsBack).
    void setValue(std::int64_t value);
    void setValue(int value) { setValue(std::int64_t(value)); }

    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    // Neither touches the text: a stored limit applies at the next write.
    void setMinimum(int minimum) { m_minimum = minimum; }
    void setMaximum(int maximum) { m_maximum = maximum; }
    int stepSize() const { return kStep; }

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

signals:
    // A left click inside the text field.
    void fieldClicked();

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool acceptsTyped(const QString& text) const;
    void followFocus(QWidget* now);
    void correct();
    void announceValue();

    int m_minimum = 0;
    int m_maximum = 0;
    bool m_pressed = false; // a left press began in the text field
    // The field was the last control of its window to hold the focus, so the
    // next other control of the window to take it corrects the value.
    bool m_lastFocused = false;
    // The value assistive technology was last told of.
    int m_announcedValue = 0;
};
