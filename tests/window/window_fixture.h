// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A freshly shown main window per test, driven through its native window as
// the window system would, and read back from what the window shows.

#include "app/check_list_box.h"
#include "app/fnform.h"
#include "app/paint_box.h"
#include "app/spin_edit.h"
#include "app/start.h"
#include "app/table_list_box.h"
#include "chart/colors.h"
#include "chart/geometry.h"
#include "chart/redraw.h"
#include "data/bound_table.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// The layout file's sizes, read from a generated form of their own that no
// layout or placement of the window has touched: the window's usual client
// area and the control panel's height. Needs the test's QApplication.
struct LayoutSizes {
    QSize client;
    int panelHeight = 0;
};

inline const LayoutSizes& FromLayoutFile()
{
    static const LayoutSizes sizes = [] {
        QWidget bare;
        Ui::Tfnform form;
        form.setupUi(&bare);
        return LayoutSizes{bare.size(), form.P75->height()};
    }();
    return sizes;
}

inline QSize LayoutClient()
{
    return FromLayoutFile().client;
}

inline int LayoutPanelHeight()
{
    return FromLayoutFile().panelHeight;
}

// Readable QStrings and sizes in failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QSize& size, std::ostream* os)
{
    *os << size.width() << 'x' << size.height();
}

class WindowTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // The drag state lives as long as the program; each test starts a
        // fresh program's worth of it.
        ResetDrag();
        form = StartMainWindow(); // as the program's main makes it
        BeforeShow();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        Settle();
        pb5 = Child<PaintBox>("pb5");
        CL1 = Child<CheckListBox>("CL1");
        Rx6 = Child<SpinEdit>("Rx6");
        B3 = Child<QPushButton>("B3");
        LB6 = Child<TableListBox>("LB6");
        ASSERT_TRUE(pb5 && CL1 && Rx6 && B3 && LB6);
    }

    void TearDown() override
    {
        // No button stays down in QTest's idea of the mouse for the next test.
        ReleaseAll(form.get(), QPoint(1, 1));
        form.reset();
        Settle();
    }

    // What a suite does to the window before it first shows, as a desktop
    // or the user's screens would: nothing here.
    virtual void BeforeShow() {}

    template <typename T>
    T* Child(const char* name) const
    {
        return form->findChild<T*>(QLatin1String(name));
    }

    // Lets every posted event, paints included, run.
    static void Settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    QWindow* Native() const { return form->windowHandle(); }
    QPoint At(const QWidget* widget, QPoint p) const { return widget->mapTo(form.get(), p); }

    // Mouse input at a point of a widget (the window itself for window
    // coordinates). Every press and release goes through here, so that the
    // fixture knows which buttons are down: QTest keeps its own record, but
    // only in its private API.
    void Press(const QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers shift = {})
    {
        QTest::mousePress(Native(), b, shift, At(w, p));
        m_buttonsDown |= b;
        Settle();
    }
    void Release(const QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers shift = {})
    {
        QTest::mouseRelease(Native(), b, shift, At(w, p));
        m_buttonsDown &= ~Qt::MouseButtons(b);
        Settle();
    }
    void ReleaseAll(const QWidget* w, QPoint p)
    {
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            if (m_buttonsDown.testFlag(b))
                Release(w, p, b);
        }
    }
    void Click(const QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseClick(Native(), b, {}, At(w, p));
        Settle();
    }
    void DoubleClick(const QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseDClick(Native(), b, {}, At(w, p));
        Settle();
    }
    Qt::MouseButtons ButtonsDown() const { return m_buttonsDown; }
    void Move(const QWidget* w, QPoint p)
    {
        QTest::mouseMove(Native(), At(w, p));
        Settle();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers shift = {})
    {
        QTest::keyClick(Native(), key, shift);
        Settle();
    }
    void Type(const QString& text)
    {
        for (const QChar c : text) {
            QTest::keyClick(Native(), c.toLatin1());
            Settle();
        }
    }

    // Replaces the text in the years-back field by typing, as a user would.
    void TypeIntoField(const QString& text)
    {
        Rx6->setFocus(Qt::OtherFocusReason);
        Key(Qt::Key_A, Qt::ControlModifier);
        Key(Qt::Key_Delete);
        Type(text);
    }

    QString FieldText() const { return Rx6->findChild<QLineEdit*>()->text(); }

    // The check list's selected row, -1 for none.
    int SelectedRow() const
    {
        const QList<QListWidgetItem*> items = CL1->selectedItems();
        return items.isEmpty() ? -1 : CL1->row(items.first());
    }

    // The chart as the window shows it, read from the window's pixels.
    QImage Shown() const
    {
        const QPoint origin = At(pb5, QPoint(0, 0));
        return form->screen()
            ->grabWindow(form->winId(), origin.x(), origin.y(), pb5->width(), pb5->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    static QImage Expected(int yearsBack, bool monthly = true, bool smoothed = true)
    {
        ChartInputs inputs;
        inputs.yearsBack = yearsBack;
        inputs.width = kChartWidth;
        inputs.height = kChartHeight;
        inputs.monthly = monthly;
        inputs.smoothed = smoothed;
        return DrawChart(BoundTable(), inputs).picture;
    }

    // The table's values of one month, by its key ("201309").
    static std::pair<double, double> MonthValues(const QString& key)
    {
        for (const QString& row : BoundTable()) {
            if (row.startsWith(key)) {
                const QStringList fields = row.split(u'\t');
                return {fields.value(2).toDouble(), fields.value(3).toDouble()};
            }
        }
        ADD_FAILURE() << "no month " << key.toStdString();
        return {0, 0};
    }

    // Whether the month with this key stands at the chart's right column:
    // its monthly value in red there and its smoothed value in blue.
    static ::testing::AssertionResult AtRightEdge(const QImage& shown, const QString& key)
    {
        const auto [monthly, smoothed] = MonthValues(key);
        const int x = RightColumn(shown.width());
        const int red = ValueToY(monthly, shown.height());
        const int blue = ValueToY(smoothed, shown.height());
        if (shown.pixel(x, red) != kRed)
            return ::testing::AssertionFailure() << "no red at (" << x << ", " << red << ")";
        if (shown.pixel(x, blue) != kBlue)
            return ::testing::AssertionFailure() << "no blue at (" << x << ", " << blue << ")";
        return ::testing::AssertionSuccess();
    }

    std::unique_ptr<Tfnform> form;
    PaintBox* pb5 = nullptr;
    CheckListBox* CL1 = nullptr;
    SpinEdit* Rx6 = nullptr;
    QPushButton* B3 = nullptr;
    TableListBox* LB6 = nullptr;

private:
    Qt::MouseButtons m_buttonsDown;
};
