#pragma once

#include <QColor>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <functional>

class QScreen;
class QScrollArea;
class QWidget;
class QWindow;

// What a frameless top-level (a model window, a popup) needs to fit the screen: its widgets below
// its title bar moved into a dark scroll area, the size that fits an area, and a new fit whenever the
// top-level moves to another screen or its screen's available area changes.
class ScreenFit : public QObject
{
public:
    // refit gets the available area of the screen the shown top-level is now on; a top-level it
    // gives another size is then placed wholly on that area.
    ScreenFit(QWidget* top, std::function<void(const QRect&)> refit);

    // Moves top's child widgets, all but keep, into body in their stacking order: each shiftUp
    // higher than it was, and as shown or hidden as it was.
    static void moveChildren(QWidget* top, const QWidget* keep, QWidget* body, int shiftUp);
    // A dark screen scroller on top holding body; color, where valid, is painted behind its bars.
    // The top-level's own painting shows through where body paints nothing.
    static QScrollArea* makeScroller(QWidget* top, QWidget* body, const QColor& color, bool resizable);
    static void setScrollerColor(QScrollArea* scroller, const QColor& color);
    // The scroller's size for content within room, bars included: a side that scrolls gives the
    // other side the bar's breadth too, as far as room allows, so that it does not scroll for the bar
    // alone. With no breadth, the content bounded to the room.
    static QSize scrolledSize(const QSize& content, const QSize& room, int barExtent);
    // The available area of the screen, or of its sibling, that holds the top-level's centre.
    static QRect areaOn(const QWidget* top, QScreen* screen);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QScreen* screen);
    void refit();

    QWidget* m_top;
    std::function<void(const QRect&)> m_refit;
    // The screen the top-level was last reported on.
    QPointer<QScreen> m_screen;
    QMetaObject::Connection m_areaChanged;
    // The native window whose screen is followed.
    QPointer<QWindow> m_watched;
    bool m_refitting = false;
};
