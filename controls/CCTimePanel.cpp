/*
 * Joins the distance calculator and the delay-group editor in one scrolling popup and stands
 * between them and the opener. State comes in through the setters and sync slots, which hand it to
 * one part or to both. Edits go out through signals connected straight to signals, so the panel
 * itself keeps no copy of the unit, the masks or the delays. A calculation goes two ways: out to
 * the opener and across to the group rows.
 */
#include "controls/CCTimePanel.h"

#include "controls/DelayCalculator.h"
#include "controls/DelayGroup.h"
#include "device/DeviceTables.h"

#include <QDebug>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

CCTimePanel::CCTimePanel(int chnCount, const DelayGroupSetup& setup, QWidget* parent)
    : CCPopupFrameless(parent)
    , m_scroll(new QScrollArea(this))
    , m_calculator(new DelayCalculator(chnCount))
    , m_groups(new DelayGroup(chnCount, setup))
{
    setFixedSize(1038, 655);
    setTitle(tr("时间"), true);
    setTitleBgColor(QColor(0x44, 0x44, 0x44));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 32, 16, 10);
    layout->setSpacing(12);
    layout->addWidget(m_scroll);

    m_scroll->setObjectName(QStringLiteral("timeScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The calculator and the editor were made without a parent: adding them to this layout makes
    // them children of content, and setWidget() hands content to the scroll area, which then owns
    // the whole tree.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("timeContent"));
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(2, 0, 2, 2);
    contentLayout->setSpacing(0);
    m_calculator->setFixedHeight(170);
    contentLayout->addWidget(m_calculator);
    contentLayout->addWidget(m_groups);
    m_scroll->setWidget(content);

    setStyleSheet(QStringLiteral(
        "QScrollArea#timeScroll{background:transparent;border:none;}"
        "QWidget#timeContent{background:transparent;}"
        "QScrollBar:vertical{width:8px;background:#333333;margin:2px 1px 2px 1px;}"
        "QScrollBar::handle:vertical{background:#666666;min-height:20px;border-radius:2px;}"
        "QScrollBar::handle:vertical:hover{background:#888888;}"
        "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;background:none;}"
        "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:none;}"
        "QPushButton{background-color:rgba(255,255,255,10%);color:#999999;border-radius:6px;font:12px \"Microsoft "
        "YaHei\";}"
        "QPushButton:pressed{background-color:rgba(255,255,255,40%);color:#CCCCCC;}"));
    // Left unfilled, the viewport lets the body drawn in paintEvent() show through.
    m_scroll->viewport()->setAutoFillBackground(false);

    // The opener hears of a calculation before the rows show it.
    connect(m_calculator, &DelayCalculator::delayResults, this, &CCTimePanel::delayResults);
    // Direct connections run in the order they were made, so this line has to stay below the
    // forward to the opener.
    connect(m_calculator, &DelayCalculator::delayResults, m_groups, &DelayGroup::onDelayResultsChanged);
    connect(m_groups, &DelayGroup::delayGroupChanged, this, &CCTimePanel::delayGroupChanged);
    connect(m_groups, &DelayGroup::delayUnitChanged, this, &CCTimePanel::delayUnitChanged);
    connect(m_groups, &DelayGroup::delayValueChanged, this, &CCTimePanel::delayValueChanged);
    connect(m_groups, &DelayGroup::phaseChange, this, &CCTimePanel::phaseChange);
    connect(m_groups, &DelayGroup::muteChange, this, &CCTimePanel::muteChange);
    connect(m_groups, &DelayGroup::soloChange, this, &CCTimePanel::soloChange);
}

void CCTimePanel::showOutputs(const OutputChannelRecord* out, int count)
{
    // The loop below reads out[0] to out[count - 1], so out must hold at least count records.
    m_groups->showOutputs(out, count);
    QStringList names;
    for (int ch = 0; ch < count; ++ch)
        names << QString::fromUtf8(readNameField(out[ch].name, sizeof(out[ch].name)));
    m_calculator->setChannelNames(names);
}

void CCTimePanel::setDelayUnit(int u)
{
    // The calculator takes 0 and 1 both as centimetres, 2 as inches, and ignores other values; the
    // editor gets u unchanged.
    m_calculator->setUnit(u);
    m_groups->setUnit(u);
}

void CCTimePanel::setDelayGroups(const int* masks)
{
    m_groups->setMasks(masks);
}

void CCTimePanel::setSoloChannels(int mask)
{
    m_groups->setSoloChannels(mask);
    // A channel in solo plays: its row shows no mute.
    for (int i = 0; i < m_groups->rowCount(); ++i) {
        // Bit i stands for row i: mask 5 clears the mute shown on rows 0 and 2. The loop passes
        // over rows whose bit is clear, so it does not bring back a mute when a solo ends.
        if ((mask >> i) & 1)
            m_groups->row(i)->setMute(0);
    }
}

void CCTimePanel::delayGroups(int* masks) const
{
    // No count is passed, so the caller's array must have room for every mask the editor holds.
    std::copy(m_groups->masks().begin(), m_groups->masks().end(), masks);
}

void CCTimePanel::onBtnCancleClicked()
{
    qDebug() << "CCTimePanel::onBtnCancleClicked";
    // Nothing is taken back here: what the forwarded signals have already told the opener stands.
    reject();
}

void CCTimePanel::onDelaySyncFromEnv(int ch, int d)
{
    qDebug() << "CCTimePanel::onDelaySyncFromEnv"
             << " ch: " << ch << " d: " << d;
    // A channel for which row() gives null is passed over, here and in the phase and mute slots.
    if (DelayItemWidget* row = m_groups->row(ch))
        row->setDelay(d);
}

void CCTimePanel::onPhaseSync(int ch, bool flg)
{
    if (DelayItemWidget* row = m_groups->row(ch))
        row->setPhase(flg);
}

void CCTimePanel::onSoloFlash(bool phase)
{
    m_groups->onSoloBlink(phase);
}

void CCTimePanel::onMuteSync(int ch, bool flg)
{
    qDebug() << "CCTimePanel::onMuteSync"
             << " ch: " << ch << " flg: " << flg;
    if (DelayItemWidget* row = m_groups->row(ch))
        row->setMute(flg ? 1 : 0);
}

void CCTimePanel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setPen(QPen(QColor(0x6C, 0x6C, 0x6C), 2));
    painter.setBrush(QColor(0x22, 0x22, 0x22));
    // Starting one pixel inside the title bar lets the 2 px frame meet it without a gap.
    const int top = titleBarHeight() - 1;
    painter.drawRect(QRect(0, top, width(), height() - top));
    event->accept();
}
