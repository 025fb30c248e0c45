#include "shell/CCPopupFrameless.h"

#include "shell/CCUiFont.h"

#include <QDebug>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace {
constexpr int kTitleBarHeight = 30;
}

CCPopupFramelessTitleBar::CCPopupFramelessTitleBar(QWidget* parent)
    : QWidget(parent)
    , m_closeBtn(new QPushButton(this))
    , m_bgColor(0x44, 0x44, 0x44)
    , m_textColor(Qt::white)
{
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
    setGeometry(0, 0, parentWidth, kTitleBarHeight);

    QPainter painter(this);
    painter.setPen(QPen(QColor(108, 108, 108), 1.5, Qt::SolidLine));
    painter.setBrush(m_bgColor);
    painter.drawRect(rect());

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
    if (event->buttons() & Qt::LeftButton)
        move(m_windowPosAtPress + (event->globalPos() - m_globalPosAtPress));
}

void CCPopupFrameless::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CCPopupFrameless::onCloseSlot()
{
    qDebug() << "CCPopupFrameless::onCloseSlot";
    emit closePop();
    if (m_autoClose)
        close();
}
