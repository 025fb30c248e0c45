/*
 * Base of the frameless popups: it draws its own title bar, moves by dragging and is kept to the
 * screen when shown. setVisible fits the size to the available area before the popup appears, and
 * showEvent then corrects the position. If the popup is larger than the area, scrollWithin moves
 * its widgets into a scroll area below the title bar, and later fits resize that view. The close
 * button reaches onCloseSlot by way of closeSignal.
 */
#include "shell/CCPopupFrameless.h"

#include "shell/CCUiFont.h"
#include "shell/ScreenArea.h"
#include "shell/ScreenFit.h"
#include "shell/ScreenScroller.h"

#include <QDebug>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>

namespace {
constexpr int kTitleBarHeight = 30;
} // namespace

CCPopupFramelessTitleBar::CCPopupFramelessTitleBar(QWidget* parent)
    : QWidget(parent)
    , m_closeBtn(new QPushButton(this))
    , m_bgColor(0x44, 0x44, 0x44)
    , m_textColor(Qt::white)
{
    // The height is set now, not at the first paint, because a popup such as CCNoticePopup
    // computes its size from titleBarHeight() in its constructor.
    setGeometry(0, 0, parent ? parent->width() : 0, kTitleBarHeight);
    m_closeBtn->resize(14, 14);
    m_closeBtn->setStyleSheet(
        QStringLiteral("QPushButton{background-color:transparent;border:none;image:url(:/icons/close_btn_default.png);}"
                       "QPushButton:hover{background-color:rgb(232,17,35);image:url(:/icons/close_btn_hover.png);}"));
    connect(m_closeBtn, &QPushButton::clicked, this, &CCPopupFramelessTitleBar::closeSignal);
    m_closeBtn->installEventFilter(this);
}

void CCPopupFramelessTitleBar::setTitle(const QString& title, bool show)
{
    m_title = title;
    m_showTitle = show;
    update();
}

void CCPopupFramelessTitleBar::setBgColor(const QColor& color)
{
    m_bgColor = color;
    update();
}

void CCPopupFramelessTitleBar::setTextColor(const QColor& color)
{
    m_textColor = color;
    update();
}

bool CCPopupFramelessTitleBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched && event->type() == QEvent::MouseMove)
        return true;
    return QWidget::eventFilter(watched, event);
}

void CCPopupFramelessTitleBar::paintEvent(QPaintEvent* event)
{
    const int parentWidth = parentWidget() ? parentWidget()->width() : width();
    // Follows the popup's current width; setting an unchanged geometry does nothing, so this does
    // not repaint endlessly.
    setGeometry(0, 0, parentWidth, kTitleBarHeight);

    QPainter painter(this);
    painter.setPen(QPen(QColor(108, 108, 108), 1.5, Qt::SolidLine));
    painter.setBrush(m_bgColor);
    painter.drawRect(rect());

    // 8 pixels from the right edge and, as (30 - 14) / 2 = 8, centred in height.
    m_closeBtn->move(parentWidth - m_closeBtn->width() - 8, 8);

    if (!m_title.isEmpty() && m_showTitle) {
        QFont font(QStringLiteral("Microsoft YaHei"));
        font.setPixelSize(16);
        painter.setFont(font);
        painter.setPen(m_textColor);
        const int advance = QFontMetrics(font).horizontalAdvance(m_title);
        painter.drawText(QRect(0, 0, advance + 20, kTitleBarHeight), Qt::AlignHCenter | Qt::AlignVCenter, m_title);
    }
    event->accept();
}

CCPopupFrameless::CCPopupFrameless(QWidget* parent)
    : QDialog(parent)
{
    // Done already when the application object was made; the call keeps that start-up step linked in.
    installUiFontSubstitutes();
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    m_titleBar = new CCPopupFramelessTitleBar(this);
    connect(m_titleBar, &CCPopupFramelessTitleBar::closeSignal, this, &CCPopupFrameless::onCloseSlot);
    new ScreenFit(this, [this](const QRect& area) { fitTo(area); });
    // Frameless tool windows are not always activated by the window manager.
    QTimer::singleShot(40, this, [this] {
        activateWindow();
        raise();
        setFocus(Qt::OtherFocusReason);
    });
}

int CCPopupFrameless::titleBarHeight() const
{
    return m_titleBar->height();
}

void CCPopupFrameless::setTitle(const QString& title, bool show)
{
    m_titleBar->setTitle(title, show);
}

void CCPopupFrameless::setTitleBgColor(const QColor& color)
{
    m_titleBar->setBgColor(color);
}

void CCPopupFrameless::setTitleTextColor(const QColor& color)
{
    m_titleBar->setTextColor(color);
}

void CCPopupFrameless::setAutoClose(bool on)
{
    m_autoClose = on;
}

bool CCPopupFrameless::eventFilter(QObject* watched, QEvent* event)
{
    if (watched && event->type() == QEvent::MouseMove)
        return true;
    return QDialog::eventFilter(watched, event);
}

void CCPopupFrameless::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_globalPosAtPress = event->globalPos();
        m_windowPosAtPress = pos();
    }
}

void CCPopupFrameless::mouseReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
}

void CCPopupFrameless::mouseMoveEvent(QMouseEvent* event)
{
    // The total travel since the press is added to the old position: a window at (400, 200) and a
    // pointer going from (500, 300) to (520, 310) give (420, 210).
    if (event->buttons() & Qt::LeftButton)
        move(m_windowPosAtPress + (event->globalPos() - m_globalPosAtPress));
}

void CCPopupFrameless::keyPressEvent(QKeyEvent* event)
{
    // QDialog would click the default button; consumed here, an Enter that reaches the popup does
    // not answer it. Escape still goes to QDialog and rejects.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

QSize CCPopupFrameless::contentSize() const
{
    // Once scrolled, the popup's own size is only the visible part, so the full size is read from
    // the scrolled widget plus the title bar.
    if (!m_scroller)
        return size();
    return m_scroller->widget()->size() + QSize(0, m_titleBar->height());
}

void CCPopupFrameless::setVisible(bool visible)
{
    if (visible && isWindow() && !isVisible()) {
        const QRect area = availableAreaFor(this);
        if (area.isValid())
            fitTo(area);
    }
    QDialog::setVisible(visible);
}

void CCPopupFrameless::fitTo(const QRect& area)
{
    // With a scroller in place each new area is applied, smaller or larger; an unscrolled popup
    // that fits is left alone.
    if (m_scroller || width() > area.width() || height() > area.height())
        scrollWithin(area.size());
}

void CCPopupFrameless::scrollWithin(const QSize& room)
{
    const int top = m_titleBar->height();
    if (!m_scroller) {
        auto* content = new QWidget;
        content->resize(width(), height() - top);
        if (QLayout* laidOut = layout()) {
            // The layout's top margin held the title bar, which stays above the scroll area.
            QMargins m = laidOut->contentsMargins();
            // For a message box this gives 30 - 30 = 0; the maximum keeps a smaller margin from
            // going negative.
            m.setTop(std::max(0, m.top() - top));
            laidOut->setContentsMargins(m);
            content->setLayout(laidOut); // takes the layout and its widgets off the popup
        }
        ScreenFit::moveChildren(this, m_titleBar, content, top);
        // The popup's own body shows through, as it did behind its widgets.
        m_scroller = ScreenFit::makeScroller(this, content, QColor(), false);
        m_scroller->show();
    }
    // Size limits set by a popup would hold back the resize below, so they are lifted first.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(
        ScreenFit::scrolledSize(m_scroller->widget()->size(), room - QSize(0, top), screenScrollBarExtent(m_scroller))
        + QSize(0, top));
    // Needed although resizeEvent does the same: an unchanged size sends no such event, and a
    // hidden popup gets it only when shown.
    placeScroller();
    m_titleBar->raise();
}

void CCPopupFrameless::placeScroller()
{
    if (m_scroller) {
        const int top = m_titleBar->height();
        m_scroller->setGeometry(0, top, width(), height() - top);
    }
}

void CCPopupFrameless::resizeEvent(QResizeEvent* event)
{
    placeScroller();
    QDialog::resizeEvent(event);
}

void CCPopupFrameless::showEvent(QShowEvent* event)
{
    // QDialog places the popup first, so the correction has to come after it. A spontaneous show,
    // such as a restore by the window system, keeps its place.
    QDialog::showEvent(event);
    // Centred on its window or placed by its caller, a popup may still reach past the screen's edge.
    if (!event->spontaneous() && isWindow()) {
        const QRect area = availableAreaFor(this);
        if (area.isValid())
            move(positionInside(frameGeometry(), area));
    }
}

void CCPopupFrameless::onCloseSlot()
{
    qDebug() << "CCPopupFrameless::onCloseSlot";
    // Sent even when auto-close is off; then the popup stays open and closing is left to the
    // receiver. close() rejects a visible dialog, so exec returns 0.
    emit closePop();
    if (m_autoClose)
        close();
}
