#pragma once

#include <QColor>
#include <QDialog>
#include <QPoint>
#include <QString>

class QPushButton;
class QScrollArea;

// The drawn title bar of every popup: an optional title and a small close button.
class CCPopupFramelessTitleBar : public QWidget
{
    Q_OBJECT
public:
    explicit CCPopupFramelessTitleBar(QWidget* parent);

    void setTitle(const QString& title, bool show);
    void setBgColor(const QColor& color);
    void setTextColor(const QColor& color);

    QString title() const { return m_title; }
    bool isTitleShown() const { return m_showTitle && !m_title.isEmpty(); }
    QColor bgColor() const { return m_bgColor; }
    QColor textColor() const { return m_textColor; }
    QPushButton* closeButton() const { return m_closeBtn; }

signals:
    void closeSignal();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* m_closeBtn;
    QColor m_bgColor;
    QColor m_textColor;
    QString m_title;
    bool m_showTitle = false;
};

// The frameless, draggable base of every popup and dialog. Return and Enter are swallowed;
// Escape and the close button reject the dialog.
class CCPopupFrameless : public QDialog
{
    Q_OBJECT
public:
    explicit CCPopupFrameless(QWidget* parent = nullptr);

    int titleBarHeight() const;
    void setTitle(const QString& title, bool show);
    void setTitleBgColor(const QColor& color);
    void setTitleTextColor(const QColor& color);
    void setAutoClose(bool on);
    bool autoClose() const { return m_autoClose; }
    CCPopupFramelessTitleBar* popupTitleBar() const { return m_titleBar; }
    // Holds the popup's widgets below its title bar once the popup was shown on a screen too small
    // for it; null before.
    QScrollArea* scroller() const { return m_scroller; }
    // The size the popup's widgets take, larger than size() while they scroll.
    QSize contentSize() const;

    void setVisible(bool visible) override;

signals:
    void closePop();

protected:
    // Consumes the mouse moves of watched children, so a press on a child never drags the popup.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void onCloseSlot();

private:
    // Scrolls within the area where the popup does not fit it, or already scrolls.
    void fitTo(const QRect& area);
    void scrollWithin(const QSize& room);
    void placeScroller();

    bool m_autoClose = true;
    QScrollArea* m_scroller = nullptr;
    QPoint m_windowPosAtPress;
    QPoint m_globalPosAtPress;
    CCPopupFramelessTitleBar* m_titleBar;
};
