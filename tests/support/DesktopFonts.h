#pragma once

// The desktop fonts a layout must stand, as rows of a QtTest table: the desktop's own, 11 and 14 pt,
// and 9 and 11 pt at 120 dpi (15 and 18 px).

#include <QApplication>
#include <QFont>
#include <QtTest>

inline void addDesktopFontRows()
{
    QTest::addColumn<int>("px");
    QTest::addColumn<double>("pt");
    QTest::newRow("desktop's own") << 0 << 0.0;
    QTest::newRow("11 pt") << 0 << 11.0;
    QTest::newRow("14 pt") << 0 << 14.0;
    QTest::newRow("9 pt at 120 dpi") << 15 << 0.0;
    QTest::newRow("11 pt at 120 dpi") << 18 << 0.0;
}

// Sets the application font to the current row's desktop font, built on `base`, for its own life.
class DesktopFontRow
{
public:
    explicit DesktopFontRow(QFont base)
        : m_saved(QApplication::font())
    {
        QFETCH(int, px);
        QFETCH(double, pt);
        if (pt > 0)
            base.setPointSizeF(pt);
        else if (px > 0)
            base.setPixelSize(px);
        QApplication::setFont(base);
    }
    ~DesktopFontRow() { QApplication::setFont(m_saved); }
    DesktopFontRow(const DesktopFontRow&) = delete;
    DesktopFontRow& operator=(const DesktopFontRow&) = delete;

private:
    QFont m_saved;
};
