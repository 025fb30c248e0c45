/*
 * Draws one channel's tab, a filled shape with rounded top corners, a centred name and a border,
 * and lets the user select or rename it with the mouse. The setters store flags, colours and the
 * name and ask for a repaint, and the paint handler works out the look from them. The border is
 * separate: a child widget draws it from a style sheet, switched by a dynamic property. A left
 * press selects the tab and reports it, while a double click opens a line editor over it, whose
 * finish stores and reports the name.
 */
#include "controls/CCChnBtn.h"

#include "controls/ChannelTables.h"

#include <QDebug>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <algorithm>

namespace {
const char kFrameBase[]
    = "QWidget#borderFrame{background-color: transparent;border-top-left-radius: 10px;border-top-right-radius: "
      "10px;}";
}

CCChnBtn::CCChnBtn(QWidget* parent)
    : QWidget(parent)
    , m_borderFrame(new QWidget(this))
    , m_editor(new QLineEdit(this))
{
    setStyleSheet(QStringLiteral("background-color:rgba(0,0,0,0);"));
    m_borderFrame->setObjectName(QStringLiteral("borderFrame"));
    m_borderFrame->setStyleSheet(QString::fromLatin1(kFrameBase));
    // The frame is sized to cover the whole button, so the mouse has to pass through it.
    m_borderFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_editor->setAlignment(Qt::AlignCenter);
    // Limits the editor only: setName stores a longer name whole, and the editor then opens with
    // its first six characters.
    m_editor->setMaxLength(6);
    m_editor->setStyleSheet(QStringLiteral(
        "QLineEdit{background-color:transparent;border:none;color:#ffffff;font:bold 14px \"Microsoft YaHei\";"
        "border-top-left-radius:10px;border-top-right-radius:10px;}"));
    m_editor->hide();
    connect(m_editor, &QLineEdit::editingFinished, this, &CCChnBtn::onEditFinished);
}

CCChnBtn::~CCChnBtn()
{
    // Closing the button takes the focus from an open editor, which would finish the rename here.
    m_editor->disconnect(this);
}

// An index outside the colour table is ignored, which leaves the former channel, colour and border
// in place.
void CCChnBtn::setChannel(int ch)
{
    if (ch < 0 || ch >= kChannelColorCount)
        return;
    m_colorIndex = ch;
    m_channelColor = chnPaintColors[ch];
    // Both border rules are set here and the "actived" property picks one. The inactive border
    // takes the tab's own background colour, so it blends in. Both colours are written into the
    // text as they are now.
    m_borderFrame->setStyleSheet(QString::fromLatin1(kFrameBase)
        + QStringLiteral("QWidget#borderFrame[actived='false']{border: 2px solid %1;}"
                         "QWidget#borderFrame[actived='true']{border: 2px solid %2;}")
              .arg(m_bgColor.name(), m_channelColor.name()));
}

void CCChnBtn::setFrameActived(bool on)
{
    // Qt does not reapply property selectors when a dynamic property changes, so the frame is
    // unpolished and polished to pick up the other border rule.
    m_borderFrame->setProperty("actived", on);
    m_borderFrame->style()->unpolish(m_borderFrame);
    m_borderFrame->style()->polish(m_borderFrame);
}

// Selects the tab from code: same state as a left press, but without emitting checkChange.
void CCChnBtn::setActived()
{
    m_actived = true;
    setFrameActived(true);
    update();
}

void CCChnBtn::setHighlight(bool on, bool bridgeShow)
{
    m_highlight = on;
    m_bridgeShow = bridgeShow;
    update();
}

void CCChnBtn::setBridged(bool on)
{
    m_highlight = on;
    m_bridgeShow = on;
    update();
}

void CCChnBtn::setBassChFlg(bool on)
{
    m_bassChannel = on;
    update();
}

// The bass flag wins over everything, then selection or highlight gives the channel colour, and
// otherwise the name is grey.
QColor CCChnBtn::nameColor() const
{
    if (m_bassChannel)
        return QColor(0xFF, 0x00, 0x00);
    if (m_actived || m_highlight)
        return m_channelColor;
    return QColor(0x99, 0x99, 0x99);
}

void CCChnBtn::setName(QString name)
{
    m_name = name;
    update();
}

void CCChnBtn::onDisActive()
{
    qDebug() << "CCChnBtn::onDisActive"
             << " ch: " << m_colorIndex;
    // The highlight flag is left alone, so a highlighted tab keeps its name in the channel colour
    // after it is deselected.
    m_actived = false;
    m_bridgeShow = false;
    setFrameActived(false);
    if (m_editor->isVisible()) {
        // Cleared before it hides, so the focus loss finishes no rename.
        m_editor->clear();
        m_editor->hide();
    }
    update();
}

void CCChnBtn::onBridgeShow()
{
    m_bridgeShow = true;
    update();
}

void CCChnBtn::onBassChFlg(bool flg)
{
    setBassChFlg(flg);
}

void CCChnBtn::onEditFinished()
{
    // Return and the focus loss that follows both finish the editor; only the first one counts.
    if (m_editor->isHidden())
        return;
    const QString text = m_editor->text();
    // An empty entry keeps the old name, which is still reported below.
    if (!text.isEmpty()) {
        m_name = text;
        update();
    }
    QByteArray utf8 = m_name.toUtf8();
    qDebug() << "CCChnBtn::onEditFinished"
             << " ch: " << m_colorIndex << " name: " << m_name;
    // Hidden before the report, so a receiver that moves the focus cannot finish it twice.
    m_editor->hide();
    m_editor->clear();
    // The pointer leads into the local byte array, which is gone once this method returns, so a
    // receiver must use or copy the text during the emit.
    emit changeChnNameSig(utf8.data());
}

void CCChnBtn::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    qDebug() << "CCChnBtn::mousePressEvent"
             << " ch: " << m_colorIndex;
    m_actived = true;
    setFrameActived(true);
    emit checkChange(true);
    update();
}

// The first click of the pair has already gone through mousePressEvent, so the tab is selected by
// the time the editor opens.
void CCChnBtn::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_editor->isVisible())
        return;
    m_editor->setText(m_name);
    m_editor->setGeometry(0, 0, width(), height());
    m_editor->show();
    m_editor->setFocus();
    m_editor->selectAll();
}

void CCChnBtn::resizeEvent(QResizeEvent*)
{
    m_borderFrame->setGeometry(0, 0, width(), height());
    if (m_editor->isVisible())
        m_editor->setGeometry(0, 0, width(), height());
}

void CCChnBtn::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QPainterPath tab;
    // The two shapes overlap, and the default odd-even rule would leave a hole there. At a height
    // of 40 the rounded part spans 0 to 20 and the plain one 10 to 40, which squares off
    // everything but the top corners.
    tab.setFillRule(Qt::WindingFill);
    tab.addRoundedRect(QRectF(0, 0, w, h / 2), 10, 10);
    tab.addRect(QRectF(0, h / 4, w, 3 * (h / 4)));
    painter.fillPath(tab, m_bgColor);
    QFont font = painter.font();
    font.setFamily(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(14);
    font.setWeight(75);
    painter.setFont(font);
    painter.setPen(nameColor());
    // The editor's background is transparent, so the painted name would show through behind the
    // text being typed.
    if (m_editor->isHidden()) {
        const QFontMetrics metrics(font);
        const int textWidth = metrics.horizontalAdvance(m_name);
        // A name set in a fallback font (Chinese beside a Latin font) lays out taller than the font's
        // own height: centre the line it really takes, and never clip it.
        const int fontHeight = std::max(metrics.height(), metrics.boundingRect(QRect(0, 0, w, h), 0, m_name).height());
        painter.drawText(
            QRect((w - textWidth) / 2, (h - fontHeight) / 2, textWidth, fontHeight), Qt::TextDontClip, m_name);
    }
    m_borderFrame->setGeometry(0, 0, w, h);
    if (m_editor->isVisible())
        m_editor->setGeometry(0, 0, w, h);
}
