/*
 * Builds a row of output pairs in three levels: the row makes the pairs, a pair holds a bridge
 * button above a double strip, and the double strip holds two channel strips. What the user does
 * on a strip climbs from level to level as signals, while device state comes down through setters.
 * Side numbers 1 and 2 become output numbers in the row, which adds twice the pair index. Choosing
 * a strip sends its channel up first, then the other strips are told to drop their selection.
 * setChannel has to come before the widgets are sized or painted, since the channel it stores
 * decides whether a pair holds one output or two.
 */
#include "models/common/ModelChnPanels.h"

#include "device/DeviceTables.h"
#include "models/common/ChannelNames.h"
#include "models/common/ModelChnStrip.h"
#include "shell/CCNoticeBoxes.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// Filled by the paintEvents of all three levels, so that one change here keeps row, pairs and
// double strips the same shade.
const QColor kPanelBg(0x22, 0x22, 0x22);

// An empty maker gives the standard strip. Nothing here deletes a strip, and its geometry is set
// in its parent's coordinates, so a maker has to give the strip the parent it is handed.
ModelChnStrip* makeWith(const StripMaker& maker, const ModelProfile& profile, QWidget* parent)
{
    return maker ? maker(parent) : new ModelChnStrip(profile, parent);
}
} // namespace

// ---------------- ModelDoubleChn ----------------

ModelDoubleChn::ModelDoubleChn(const ModelProfile& profile, QWidget* parent, const StripMaker& makeStrip)
    : QWidget(parent)
    , m_profile(profile)
{
    m_left = makeWith(makeStrip, profile, this);
    m_right = makeWith(makeStrip, profile, this);
    wire(m_left, true);
    wire(m_right, false);
}

// Both strips feed the same outgoing signals, so a receiver tells them apart by the channel
// argument or, in the slots here, by sender(). Going down, the bridge and music source signals
// reach both strips; only the two deselect signals are split by side, so that one strip can be
// switched off while its neighbour stays chosen.
void ModelDoubleChn::wire(ModelChnStrip* s, bool left)
{
    connect(s, &ModelChnStrip::channelChangeActive, this, &ModelDoubleChn::onChannelChange);
    connect(this, left ? &ModelDoubleChn::leftChannelDis : &ModelDoubleChn::rightChanelDis, s,
        &ModelChnStrip::onChnDisActive);
    connect(this, &ModelDoubleChn::bridgeSignal, s, &ModelChnStrip::onBridgeSlot);
    connect(this, &ModelDoubleChn::bridgeShow, s, &ModelChnStrip::bridgeShow);
    connect(s, &ModelChnStrip::unitChange, this, &ModelDoubleChn::unitChange);
    connect(this, &ModelDoubleChn::MusicSrcChange, s, &ModelChnStrip::onMusicSrcChange);
    connect(s, &ModelChnStrip::chNameEdit, this, &ModelDoubleChn::onChNameEdit);
    connect(s, &ModelChnStrip::ChdBchangeForUsb, this, &ModelDoubleChn::ChdBchangeForUsb);
    connect(s, &ModelChnStrip::delayChangeForUsb, this, &ModelDoubleChn::delayChangeForUsb);
    connect(s, &ModelChnStrip::srcChange, this, &ModelDoubleChn::srcChange);
    connect(s, &ModelChnStrip::phaseChange, this, &ModelDoubleChn::phaseChange);
    connect(s, &ModelChnStrip::muteChange, this, &ModelDoubleChn::muteChange);
    connect(s, &ModelChnStrip::soloChange, this, &ModelDoubleChn::soloChange);
    connect(s, &ModelChnStrip::linkGroupChangeByUI, this, &ModelDoubleChn::linkGroupChangeByUI);
    s->installEventFilter(this);
}

// sender() names the strip only while one of its signals is being delivered; a plain call would
// count as the right side. The channel goes up first, which lets the row deselect the other pairs,
// then the neighbour in this pair is deselected, and last both strips get bridgeShow.
void ModelDoubleChn::onChannelChange()
{
    if (sender() == m_left) {
        emit channelChange(1);
        emit rightChanelDis();
    } else {
        emit channelChange(2);
        emit leftChannelDis();
    }
    emit bridgeShow();
}

// Replaces the strip by its side number. A rename on the right strip of pair 3 leaves here with 2
// and leaves the row with 2 + 2 * 3 = 8.
void ModelDoubleChn::onChNameEdit(char* name)
{
    emit chNameEdit(name, sender() == m_left ? 1 : 2);
}

void ModelDoubleChn::onDoubleChnDisActive()
{
    emit leftChannelDis();
    emit rightChanelDis();
}

void ModelDoubleChn::onBridgeSlot(bool flg)
{
    emit bridgeSignal(flg);
}

void ModelDoubleChn::setChannel(int n)
{
    m_left->setChannel(n - 1);
    m_right->setChannel(n);
    // Has to be stored before the next two lines, because holdsOne() compares it with the number
    // of outputs. With 7 outputs the fourth pair gets n = 7: its left strip is channel 6, and its
    // right strip, channel 7, is hidden and disabled.
    m_chn = n;
    m_right->setVisible(!holdsOne());
    m_right->setEnabled(!holdsOne());
}

void ModelDoubleChn::setLeftChnName(const QString& name)
{
    m_left->setChnName(name);
}

void ModelDoubleChn::setRightChnName(const QString& name)
{
    m_right->setChnName(name);
}

// Deselects the neighbour but does not announce a channel itself; a caller that wants the choice
// known emits channelChange(1) afterwards, as the bridge click does.
void ModelDoubleChn::setLeftActived()
{
    m_left->setActived();
    emit rightChanelDis();
}

void ModelDoubleChn::setCurChn(int ch)
{
    m_curChn = ch;
    m_left->setCurChn(ch);
    m_right->setCurChn(ch);
}

void ModelDoubleChn::setBridge(bool on)
{
    m_left->setBridge(on);
    m_right->setBridge(on);
}

void ModelDoubleChn::setUnit(int u)
{
    m_left->setUnit(u);
    m_right->setUnit(u);
}

// The whole mask goes to both strips, and so does the channel number in the Sync setters below: no
// side is picked here. setSrc, setDelay and setDb differ, as they take one value for each side and
// the caller has to split the values by pair.
void ModelDoubleChn::setChnMute(uint mask)
{
    m_left->setChnMute(mask);
    m_right->setChnMute(mask);
}

void ModelDoubleChn::setMuteSync(int ch, bool on)
{
    m_left->setMuteSync(ch, on);
    m_right->setMuteSync(ch, on);
}

void ModelDoubleChn::setSoloSync(int ch, bool on)
{
    m_left->setSoloSync(ch, on);
    m_right->setSoloSync(ch, on);
}

void ModelDoubleChn::setSoloFlash(bool on, bool reset)
{
    m_left->setSoloFlash(on, reset);
    m_right->setSoloFlash(on, reset);
}

void ModelDoubleChn::setGroups(const int* groups)
{
    m_left->setGroups(groups);
    m_right->setGroups(groups);
}

void ModelDoubleChn::setLinkFlag(const QVector<quint16>& words)
{
    m_left->setLinkFlag(words);
    m_right->setLinkFlag(words);
}

void ModelDoubleChn::setPhase(uint mask)
{
    m_left->setPhase(mask);
    m_right->setPhase(mask);
}

void ModelDoubleChn::setPhaseSync(int ch, bool on)
{
    m_left->setPhaseSync(ch, on);
    m_right->setPhaseSync(ch, on);
}

void ModelDoubleChn::setSrcSync(int ch, uint flags)
{
    m_left->setSrcSync(ch, flags);
    m_right->setSrcSync(ch, flags);
}

void ModelDoubleChn::setDelaySync(int ch, int samples)
{
    m_left->setDelaySync(ch, samples);
    m_right->setDelaySync(ch, samples);
}

void ModelDoubleChn::setDbSync(int ch, double dB)
{
    m_left->setDbSync(ch, dB);
    m_right->setDbSync(ch, dB);
}

void ModelDoubleChn::setSrc(uint left, uint right)
{
    m_left->setSrc(left);
    m_right->setSrc(right);
}

void ModelDoubleChn::setDelay(int left, int right)
{
    m_left->setDelay(left);
    m_right->setDelay(right);
}

void ModelDoubleChn::setDb(double left, double right)
{
    m_left->setDb(left);
    m_right->setDb(right);
}

// Returning true ends the delivery, so a strip gets no mouse move events of its own. The filter
// sits on the strips and not on their child widgets, which still get theirs.
bool ModelDoubleChn::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_left || watched == m_right) && event->type() == QEvent::MouseMove)
        return true;
    return QWidget::eventFilter(watched, event);
}

QRect ModelDoubleChn::stripRect(bool left, QSize size) const
{
    // A pair that holds one output is half as wide as the others: its strip is placed as the left
    // strip of a pair twice its width, so that every strip of the row is equally wide.
    const int W = holdsOne() ? 2 * size.width() : size.width();
    // Both divisors must be positive, or the fixed margins below apply; this also keeps zero out
    // of the divisions. With W = 200, edge divisor 40 and gap divisor 10, x is 5 and a strip is
    // (200 - 20) / 2 = 90 wide: the left one covers 5 to 94, the right one 105 to 194.
    if (m_profile.doubleStripEdgeDivisor > 0 && m_profile.doubleStripGapDivisor > 0) {
        const int x = W / m_profile.doubleStripEdgeDivisor;
        return QRect(left ? x : x + W / 2, 0, (W - W / m_profile.doubleStripGapDivisor) / 2, size.height());
    }
    // Fixed margins of 5 at the outer edges and 10 in the middle. With W = 220 each strip is 100
    // wide, the left one from 5 to 104 and the right one from 115 to 214.
    return QRect(left ? 5 : W / 2 + 5, 0, (W - 20) / 2, size.height());
}

// The strips are placed here and not in setChannel, although stripRect depends on the channel
// through holdsOne(). So the channel has to be set before the first resize arrives, as the row
// does in its constructor.
void ModelDoubleChn::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_left->setGeometry(stripRect(true, size()));
    m_right->setGeometry(stripRect(false, size()));
}

void ModelDoubleChn::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(kPanelBg);
    p.setBrush(kPanelBg);
    p.drawRect(rect());
}

// ---------------- ModelChnPanel ----------------

QString ModelChnPanel::unbridgedStyle()
{
    return QStringLiteral("border:0px solid  rgb(0,0,0);border-radius:5px;background-color:#1A1818;color:#999999;"
                          "font:14px \"Microsoft YaHei\";");
}

// The background colours of this sheet and of unbridgedStyle are repeated as numbers in
// ModelChnPanel::paintEvent for the bracket. Change them together, or the button and its lines no
// longer match.
QString ModelChnPanel::bridgedStyle()
{
    return QStringLiteral("border:0px solid  rgb(0,0,0);border-radius:5px;background-color:#4D4949;color:#CCCCCC;"
                          "font:16px \"Microsoft YaHei\";");
}

QString ModelChnPanel::fixedStyle()
{
    return QStringLiteral(
        "border:0px solid  rgb(0,0,0);border-radius:5px;background-color:#1A1818;image:url(:/images/bridge.png)");
}

ModelChnPanel::ModelChnPanel(const ModelProfile& profile, bool bridgeable, QWidget* parent, const StripMaker& makeStrip)
    : QWidget(parent)
    , m_profile(profile)
    , m_bridgeable(bridgeable)
{
    m_doubleChn = new ModelDoubleChn(profile, this, makeStrip);
    m_btnBtl = new QPushButton(this);
    m_btnBtl->setFixedSize(profile.bridgeButtonSize);
    // Only a bridgeable pair has a button that can be checked and that reacts to clicks. The other
    // kind shows a picture without text, and changeEvent tells the two apart by isCheckable().
    if (bridgeable) {
        m_btnBtl->setCheckable(true);
        m_btnBtl->setText(tr("桥接"));
        m_btnBtl->setStyleSheet(unbridgedStyle());
        connect(m_btnBtl, &QPushButton::clicked, this, &ModelChnPanel::onBtnBtlClicked);
    } else {
        m_btnBtl->setStyleSheet(fixedStyle());
    }
    ModelDoubleChn* d = m_doubleChn;
    connect(d, &ModelDoubleChn::channelChange, this, &ModelChnPanel::onChannelChange);
    connect(this, &ModelChnPanel::doubleChnDisActive, d, &ModelDoubleChn::onDoubleChnDisActive);
    connect(this, &ModelChnPanel::bridgeSignal, d, &ModelDoubleChn::onBridgeSlot);
    connect(this, &ModelChnPanel::MusicSrcChange, d, &ModelDoubleChn::MusicSrcChange);
    connect(d, &ModelDoubleChn::chNameEdit, this, &ModelChnPanel::chNameEdit);
    // Qt calls receivers in the order they were connected, so outside listeners hear the new name
    // before this panel stores it. The char pointer has to stay valid until both are done.
    connect(d, &ModelDoubleChn::chNameEdit, this, &ModelChnPanel::onChNameEdit);
    connect(d, &ModelDoubleChn::unitChange, this, &ModelChnPanel::unitChange);
    connect(d, &ModelDoubleChn::ChdBchangeForUsb, this, &ModelChnPanel::ChdBchangeForUsb);
    connect(d, &ModelDoubleChn::delayChangeForUsb, this, &ModelChnPanel::delayChangeForUsb);
    connect(d, &ModelDoubleChn::srcChange, this, &ModelChnPanel::srcChange);
    connect(d, &ModelDoubleChn::phaseChange, this, &ModelChnPanel::phaseChange);
    connect(d, &ModelDoubleChn::muteChange, this, &ModelChnPanel::muteChange);
    connect(d, &ModelDoubleChn::soloChange, this, &ModelChnPanel::soloChange);
    connect(d, &ModelDoubleChn::linkGroupChangeByUI, this, &ModelChnPanel::linkGroupChangeByUI);
    m_btnBtl->installEventFilter(this);
}

void ModelChnPanel::onChannelChange(int chn)
{
    emit channelChange(chn);
}

void ModelChnPanel::onChnPanelDisActive()
{
    emit doubleChnDisActive();
}

// Keeps a copy of the name for the bridge question, where both halves are named. A null pointer
// counts as an empty name.
void ModelChnPanel::onChNameEdit(char* name, int chn)
{
    const QString text = QString::fromUtf8(name ? name : "");
    if (chn == 1)
        m_leftName = text;
    else
        m_rightName = text;
}

// Changes the look of the button alone. The bracket takes its colour from the button's checked
// state at the next paint, so the caller has to get that state right as well.
void ModelChnPanel::showBridged(bool on)
{
    m_btnBtl->setStyleSheet(on ? bridgedStyle() : unbridgedStyle());
    update();
}

// The click has already toggled the button, so flg is the new state. Switching a bridge off needs
// no question; switching it on waits for the user's answer.
void ModelChnPanel::onBtnBtlClicked(bool flg)
{
    qDebug().noquote() << m_profile.className("ChnPanel") + QStringLiteral("::onBtnBtlClicked") << " ch: " << m_chn
                       << " flg: " << flg;
    if (!flg) {
        showBridged(false);
        emit bridgeSignal(false);
        return;
    }
    QString text = tr("确定要将") + m_leftName + tr("和") + m_rightName + tr("设置为桥接模式?");
    // The pair takes its left half's tuning, and so does every output the bridge ties to it.
    const int left = m_chn - 1;
    // m_chn is the right half's 0-based channel. In pair 3 it is 7, so left is 6 and the pair
    // index 6 / 2 = 3. Without a callback the list is empty and the question carries no warning.
    const QVector<int> changed
        = m_tuningChanges ? m_tuningChanges(left, left / 2, QVector<quint16> {}) : QVector<int> {};
    // A change to the right half alone is what bridging means and is not worth a warning. A list
    // with just left + 1 gives 1 > 1 and adds nothing; left + 1 together with another output gives
    // 2 > 1, and a single other output 1 > 0, and then all of them are named, the right half by
    // the name kept here.
    if (changed.size() > (changed.contains(left + 1) ? 1 : 0)) {
        QStringList names;
        for (int c : changed)
            names << (c == left + 1 ? m_rightName : outputChannelName(c));
        text += QLatin1Char('\n') + tr("以下输出的EQ和滤波器设置将被改变:") + QLatin1Char(' ')
            + names.join(QStringLiteral(", "));
    }
    CCBridgeBox box(text);
    if (box.exec()) {
        showBridged(true);
        // The left half is selected and announced before the bridge is, so listeners already stand
        // on the pair's left output when the bridge signal comes. For pair 3 the row sends channel
        // 7 first and then the bit 1 << 3 = 8.
        m_doubleChn->setLeftActived();
        emit channelChange(1);
        emit bridgeSignal(true);
    } else {
        // The click left the button checked, so a refusal has to take that back. setChecked does
        // not raise clicked, so this slot is not entered again. The false sent below reaches
        // listeners although no bridge was set, so they have to bear a repeated false.
        m_btnBtl->setChecked(false);
        showBridged(false);
        emit bridgeSignal(false);
    }
}

void ModelChnPanel::setTuningChanges(const TuningChanges& ask)
{
    m_tuningChanges = ask;
}

void ModelChnPanel::setChannel(int n)
{
    m_chn = n;
    // Comes before the visibility test, since holdsOne() reads the channel stored in the double
    // strip.
    m_doubleChn->setChannel(n);
    const bool fixedShown = m_profile.unbridgeablePairLook == UnbridgeablePairLook::FixedBridge && !holdsOne();
    m_btnBtl->setVisible(m_bridgeable || fixedShown);
    update();
}

void ModelChnPanel::setCurChn(int ch)
{
    m_curChn = ch;
    m_doubleChn->setCurChn(ch);
}

void ModelChnPanel::setLeftChnName(const QString& name)
{
    m_doubleChn->setLeftChnName(name);
    m_leftName = name;
}

void ModelChnPanel::setRightChnName(const QString& name)
{
    m_doubleChn->setRightChnName(name);
    m_rightName = name;
}

void ModelChnPanel::setBridge(bool on)
{
    // The button of such a pair cannot be checked and keeps its picture; going on would replace
    // that picture by a text style.
    if (!m_bridgeable)
        return;
    // setChecked raises toggled but not clicked, and only clicked is connected to the question.
    m_btnBtl->setChecked(on);
    m_btnBtl->setStyleSheet(on ? bridgedStyle() : unbridgedStyle());
    update();
    m_doubleChn->setBridge(on);
}

bool ModelChnPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_btnBtl && event->type() == QEvent::MouseMove)
        return true;
    return QWidget::eventFilter(watched, event);
}

void ModelChnPanel::changeEvent(QEvent* event)
{
    // The fixed button has no text, and setting one would draw it over the picture.
    if (event->type() == QEvent::LanguageChange && m_btnBtl->isCheckable())
        m_btnBtl->setText(tr("桥接"));
    QWidget::changeEvent(event);
}

void ModelChnPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The top 30 pixels are kept for the button and its bracket. The double strip is sized first
    // because the strip edges below are worked out from its new size; it starts at x = 0, so its x
    // values hold in this panel too.
    m_doubleChn->setGeometry(0, 30, width(), height() - 29);
    // Between the left strip's right edge and the right strip's left edge.
    const int leftEdge = m_doubleChn->stripRect(true, m_doubleChn->size()).right() + 1;
    const int rightEdge = m_doubleChn->stripRect(false, m_doubleChn->size()).left();
    // Centres the button over the gap between the strips. At a width of 220 with the fixed margins
    // the edges are 105 and 115, the middle is 110, and a button 60 wide goes to x = 80.
    m_btnBtl->move((leftEdge + rightEdge) / 2 - m_btnBtl->width() / 2, (30 - m_btnBtl->height()) / 2);
    update();
}

void ModelChnPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(kPanelBg);
    p.setBrush(kPanelBg);
    p.drawRect(rect());
    // A pair with one output has no right strip for the bracket to reach. isVisibleTo asks whether
    // the button would show along with the panel, so the answer also holds while the panel itself
    // is still hidden.
    if (holdsOne() || !m_btnBtl->isVisibleTo(this))
        return;
    p.setRenderHint(QPainter::Antialiasing);
    const QColor line = m_btnBtl->isChecked() ? QColor(0x4D, 0x49, 0x49) : QColor(0x1A, 0x18, 0x18);
    p.setPen(QPen(line, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.setBrush(Qt::NoBrush);
    const QRect b = m_btnBtl->geometry();
    // The lines leave the button at half its height and bend down to the middle of each strip. A
    // button 20 high lies on rows 5 to 24, so y is 14.5 and the bends end at 22; below 30 the
    // double strip, a child painted later, covers the lines.
    const double y = b.center().y() + 0.5;
    const double r = 7.5;
    // Strip geometry is relative to the double strip, so its own x is added to get panel
    // coordinates.
    const double leftX = m_doubleChn->x() + m_doubleChn->leftStrip()->geometry().center().x() + 0.5;
    const double rightX = m_doubleChn->x() + m_doubleChn->rightStrip()->geometry().center().x() + 0.5;
    QPainterPath left;
    left.moveTo(b.left(), y);
    left.lineTo(leftX + r, y);
    // Qt counts angles counter-clockwise from three o'clock. This arc starts at the top of its
    // circle, where the line above ended, and turns left and down; the right one sweeps -90 from
    // the top to mirror it.
    left.arcTo(QRectF(leftX, y, 2 * r, 2 * r), 90, 90);
    left.lineTo(leftX, height());
    QPainterPath right;
    right.moveTo(b.right() + 1, y);
    right.lineTo(rightX - r, y);
    right.arcTo(QRectF(rightX - 2 * r, y, 2 * r, 2 * r), 90, -90);
    right.lineTo(rightX, height());
    p.drawPath(left);
    p.drawPath(right);
}

// ---------------- ModelAllChnPanel ----------------

ModelAllChnPanel::ModelAllChnPanel(const ModelProfile& profile, QWidget* parent, const StripMaker& makeStrip)
    : QWidget(parent)
    , m_profile(profile)
{
    // Decides who places the pairs: a layout inside a scroll area, or placePairs with computed
    // columns. Without a scroll area m_scroll and m_row stay null, and the other methods go by
    // that.
    const bool scrolled = profile.pairGeometry == PairGeometry::ScrollArea;
    QHBoxLayout* rowLayout = nullptr;
    if (scrolled) {
        // The scroll area and its sheets come first and the row is built in its viewport: a row
        // built on its own and then placed there had every strip widget styled twice over.
        m_scroll = new QScrollArea(this);
        m_scroll->setStyleSheet(QStringLiteral("background: transparent;border: none;"));
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_scroll->setWidgetResizable(true);
        m_scroll->horizontalScrollBar()->setStyleSheet(QStringLiteral(
            "QScrollBar:horizontal{background:#333333;height:12px;margin:2px 1px 2px 1px;}"
            "QScrollBar::handle:horizontal{background:#666666;min-width:20px;border-radius:2px;}"
            "QScrollBar::handle:horizontal:hover{background:#888888;}"
            "QScrollBar::add-line:horizontal,QScrollBar::sub-line:horizontal{width:20px;background:none;}"
            "QScrollBar::left-arrow:horizontal,QScrollBar::right-arrow:horizontal,"
            "QScrollBar::add-page:horizontal,QScrollBar::sub-page:horizontal{background:none;}"));
        m_row = new QWidget(m_scroll->viewport());
        m_row->setStyleSheet(QStringLiteral("background-color: transparent;"));
        // A resizable scroll area stretches its widget to fill the viewport; the Fixed policy
        // holds the row at the width its layout asks for.
        if (profile.pairRowFixedWidth)
            m_row->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        rowLayout = new QHBoxLayout(m_row);
        rowLayout->setContentsMargins(2, 0, 2, 2);
        rowLayout->setSpacing(0);
    }
    for (int k = 0; k < profile.pairCount(); ++k) {
        auto* pair = new ModelChnPanel(profile, profile.pairBridgeable(k), scrolled ? m_row : this, makeStrip);
        if (rowLayout) {
            // The minimum widths add up in the layout, so a window too narrow for them brings up
            // the horizontal scroll bar instead of squeezing the strips.
            pair->setMinimumWidth(profile.pairMinWidth);
            rowLayout->addWidget(pair);
        }
        m_pairs.append(pair);
    }
    if (scrolled) {
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        if (profile.pairRowWidth > 0)
            m_row->setFixedWidth(profile.pairRowWidth);
        // The row is handed over once it has its layout, its pairs and any fixed width, so that
        // the scroll area sizes a finished widget.
        m_scroll->setWidget(m_row);
        outer->addWidget(m_scroll);
    }
    setMinimumWidth(profile.panelMinWidth);

    for (int k = 0; k < m_pairs.size(); ++k) {
        ModelChnPanel* p = m_pairs[k];
        // k is captured by value, so each pair keeps its own index after the loop has ended. It
        // turns side numbers into 1-based outputs: side 1 of pair 2 becomes 5.
        connect(p, &ModelChnPanel::channelChange, this, [this, k](int chn) { onPairChannelChange(k, chn); });
        connect(p, &ModelChnPanel::chNameEdit, this,
            [this, k](char* name, int chn) { emit chNameEdit(name, chn + 2 * k); });
        if (p->isBridgeable())
            connect(p, &ModelChnPanel::bridgeSignal, this, [this, k](bool flg) { onPairBridge(k, flg); });
        // Goes to a slot rather than straight out, because a unit chosen on one strip has to be
        // shown on the strips of all pairs.
        connect(p, &ModelChnPanel::unitChange, this, &ModelAllChnPanel::onUnitChange);
        connect(this, &ModelAllChnPanel::MusicSrcChange, p, &ModelChnPanel::MusicSrcChange);
        connect(p, &ModelChnPanel::ChdBchangeForUsb, this, &ModelAllChnPanel::ChdBchangeForUsb);
        connect(p, &ModelChnPanel::delayChangeForUsb, this, &ModelAllChnPanel::delayChangeForUsb);
        connect(p, &ModelChnPanel::srcChange, this, &ModelAllChnPanel::srcChange);
        connect(p, &ModelChnPanel::phaseChange, this, &ModelAllChnPanel::phaseChange);
        connect(p, &ModelChnPanel::muteChange, this, &ModelAllChnPanel::muteChange);
        connect(p, &ModelChnPanel::soloChange, this, &ModelAllChnPanel::soloChange);
        connect(p, &ModelChnPanel::linkGroupChangeByUI, this, &ModelAllChnPanel::linkGroupChangeByUI);
        // Connected after the outgoing signal, so outside listeners get the words first; then the
        // strips of every pair take them over, the sender's included.
        connect(p, &ModelChnPanel::linkGroupChangeByUI, this, &ModelAllChnPanel::onLinkGroupChangeByUI);
        p->installEventFilter(this);
    }

    for (int k = 0; k < m_pairs.size(); ++k) {
        // Pair 3 gets channel 7, the 0-based number of its right strip, while the starting names
        // count from 1: CH7 and CH8. These names stand until setChnName brings others.
        m_pairs[k]->setChannel(2 * k + 1);
        m_pairs[k]->setLeftChnName(QStringLiteral("CH%1").arg(2 * k + 1));
        m_pairs[k]->setRightChnName(QStringLiteral("CH%1").arg(2 * k + 2));
    }
    if (!m_pairs.isEmpty())
        m_pairs[0]->doubleChn()->setLeftActived();
}

QString ModelAllChnPanel::logName(const char* method) const
{
    return m_profile.className("AllChnPanel") + QLatin1String("::") + QLatin1String(method);
}

void ModelAllChnPanel::setTuningChanges(const TuningChanges& ask)
{
    for (ModelChnPanel* p : qAsConst(m_pairs))
        p->setTuningChanges(ask);
}

// A hidden right strip is not given out: with 7 outputs, channel 6 is the left strip of pair 3 and
// channel 7 gives null.
ModelChnStrip* ModelAllChnPanel::strip(int ch) const
{
    if (ch < 0 || ch >= m_profile.outputs)
        return nullptr;
    ModelDoubleChn* d = m_pairs.value(ch / 2)->doubleChn();
    return ch % 2 == 0 ? d->leftStrip() : d->rightStrip();
}

// Handles only those pairs whose bridgeable state equals the flag. Called once with true and once
// with false it covers every pair but k.
void ModelAllChnPanel::deactivateOthers(int k, bool bridgeableOnly)
{
    for (int i = 0; i < m_pairs.size(); ++i) {
        if (i != k && m_pairs[i]->isBridgeable() == bridgeableOnly)
            m_pairs[i]->onChnPanelDisActive();
    }
}

// The neighbour strip inside pair k is not touched here; its double strip deselects it after this
// emission returns.
void ModelAllChnPanel::onPairChannelChange(int k, int chn)
{
    emit channelChange(chn + 2 * k);
    for (int i = 0; i < m_pairs.size(); ++i) {
        if (i != k)
            m_pairs[i]->onChnPanelDisActive();
    }
}

// When a bridge is set, the other bridgeable pairs are deselected before the signal and the
// remaining ones after it. Switching a bridge off leaves the selection alone.
void ModelAllChnPanel::onPairBridge(int k, bool flg)
{
    if (flg) {
        deactivateOthers(k, true);
        emit bridgeSignal(ModelProfile::pairBit(k), true);
        deactivateOthers(k, false);
    } else {
        emit bridgeSignal(ModelProfile::pairBit(k), false);
    }
}

// The sending pair is set as well. A strip's setUnit must therefore not raise unitChange, or this
// slot would be entered again and again.
void ModelAllChnPanel::onUnitChange(int u)
{
    for (ModelChnPanel* p : qAsConst(m_pairs))
        p->doubleChn()->setUnit(u);
    emit unitChange(u);
}

void ModelAllChnPanel::onLinkGroupChangeByUI(int, const QVector<quint16>& words)
{
    qDebug().noquote() << logName("onLinkGroupChangeByUI");
    for (ModelChnPanel* p : qAsConst(m_pairs))
        p->doubleChn()->setLinkFlag(words);
}

void ModelAllChnPanel::onLinkFromEnvSlots(int, const QVector<quint16>& words)
{
    for (ModelChnPanel* p : qAsConst(m_pairs))
        p->doubleChn()->setLinkFlag(words);
}

// Bit k stands for pair k, so 5 switches pairs 0 and 2 on and the other bridgeable ones off. Bits
// of pairs that cannot be bridged are ignored.
void ModelAllChnPanel::onBridgeFromEnvSlots(int flgs)
{
    for (int k = 0; k < m_pairs.size(); ++k) {
        if (m_pairs[k]->isBridgeable())
            m_pairs[k]->setBridge((flgs >> k) & 1);
    }
}

void ModelAllChnPanel::onChnVol(const QVector<double>& dB)
{
    // A list that is too short fills up with -60. With 7 outputs this also serves the hidden strip
    // of the last pair, which asks for index 7. Delays and sources fall back to 0 in the same way.
    for (int k = 0; k < m_pairs.size(); ++k)
        m_pairs[k]->doubleChn()->setDb(dB.value(2 * k, -60.0), dB.value(2 * k + 1, -60.0));
}

void ModelAllChnPanel::onChnDbSync(int ch, double v)
{
    for (ModelChnPanel* p : qAsConst(m_pairs))
        p->doubleChn()->setDbSync(ch, v);
}

void ModelAllChnPanel::onChnDelay(const QVector<int>& samples)
{
    for (int k = 0; k < m_pairs.size(); ++k)
        m_pairs[k]->doubleChn()->setDelay(samples.value(2 * k), samples.value(2 * k + 1));
}

void ModelAllChnPanel::onChnDelaySync(int ch, int delay)
{
    for (ModelChnPanel* p : qAsConst(m_pairs))
        p->doubleChn()->setDelaySync(ch, delay);
}

void ModelAllChnPanel::onChnPhase(int flags)
{
    for (ModelChnPanel* p : qAsConst(m_pairs))
        p->doubleChn()->setPhase(uint(flags));
}

void ModelAllChnPanel::onPhaseSync(int ch, bool flg)
{
    for (ModelChnPanel* p : qAsConst(m_pairs))
        p->doubleChn()->setPhaseSync(ch, flg);
}

void ModelAllChnPanel::onChnSrcSwFromEnv(const QVector<uint>& flags)
{
    for (int k = 0; k < m_pairs.size(); ++k)
        m_pairs[k]->doubleChn()->setSrc(flags.value(2 * k), flags.value(2 * k + 1));
}

void ModelAllChnPanel::onChnSrcSwSync(int ch, int flags)
{
    for (ModelChnPanel* p : qAsConst(m_pairs))
        p->doubleChn()->setSrcSync(ch, uint(flags));
}

void ModelAllChnPanel::onChnMute(int flags)
{
    for (ModelChnPanel* p : qAsConst(m_pairs))
        p->doubleChn()->setChnMute(uint(flags));
}

void ModelAllChnPanel::onMuteSync(int ch, bool flg)
{
    for (ModelChnPanel* p : qAsConst(m_pairs))
        p->doubleChn()->setMuteSync(ch, flg);
}

void ModelAllChnPanel::onSoloSync(int ch, bool flg)
{
    for (ModelChnPanel* p : qAsConst(m_pairs))
        p->doubleChn()->setSoloSync(ch, flg);
}

void ModelAllChnPanel::onSoloFlash(int, bool flg, bool reset)
{
    for (ModelChnPanel* p : qAsConst(m_pairs))
        p->doubleChn()->setSoloFlash(flg, reset);
}

void ModelAllChnPanel::onGroupsChange(int* groups)
{
    if (!groups)
        return;
    for (ModelChnPanel* p : qAsConst(m_pairs))
        p->doubleChn()->setGroups(groups);
}

// Needs 34 readable bytes, high byte first: 0x01 0x02 becomes 1 * 256 + 2 = 258. The words live on
// the stack for this call only, so a receiver has to copy them and not keep the pointer.
void ModelAllChnPanel::onGroupsChangeEnv(unsigned char* groups)
{
    if (!groups)
        return;
    int words[17];
    for (int i = 0; i < 17; ++i)
        words[i] = groups[2 * i] * 256 + groups[2 * i + 1];
    onGroupsChange(words);
}

// n is 0-based here, unlike the number chNameEdit sends out; 5 is the right strip of pair 2. A
// null name clears the text, and a name that fills its whole field needs no closing zero.
void ModelAllChnPanel::setChnName(const char* name, int n)
{
    if (n < 0 || n >= m_profile.outputs)
        return;
    // Read no further than a record's name field, even when the caller passes the field itself.
    const int len = name ? int(qstrnlen(name, sizeof LivePresetImage.out[0].name)) : 0;
    const QString text = QString::fromUtf8(name, len);
    if (n % 2 == 0)
        m_pairs[n / 2]->setLeftChnName(text);
    else
        m_pairs[n / 2]->setRightChnName(text);
}

void ModelAllChnPanel::setCurChn(int ch)
{
    m_curChn = ch;
    for (ModelChnPanel* p : qAsConst(m_pairs))
        p->setCurChn(ch);
}

// Moves from a level box to the next level box, or from a delay box to the next delay box, when
// one of pair k's boxes has the focus. The bound on ch leaves out a hidden right strip.
bool ModelAllChnPanel::moveFocus(int k, bool right)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return false;
    const int n = m_profile.outputs;
    for (int ch = 2 * k; ch <= 2 * k + 1 && ch < n; ++ch) {
        ModelChnStrip* s = strip(ch);
        const bool level = focus == s->dBEdit();
        if (!level && focus != s->delayEdit())
            continue;
        // Adding n - 1 steps left without a negative remainder, and both ends wrap round: with 8
        // outputs, left from 0 gives 7 and right from 7 gives 0.
        ModelChnStrip* next = strip((ch + (right ? 1 : n - 1)) % n);
        QLineEdit* edit = level ? next->dBEdit() : next->delayEdit();
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        // The whole strip, not its box alone: the user sees the strip he types into.
        if (m_scroll)
            m_scroll->ensureWidgetVisible(next, 0, 0);
        return true;
    }
    return false;
}

// The filter sits on the pairs, so a key press comes here only if the focused box and the widgets
// between let it pass. Left and right end here even when no box took the focus, so they do not
// travel on to the scroll area.
bool ModelAllChnPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int k = m_pairs.indexOf(static_cast<ModelChnPanel*>(watched));
        auto* key = static_cast<QKeyEvent*>(event);
        if (k >= 0 && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) {
            moveFocus(k, key->key() == Qt::Key_Right);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ModelAllChnPanel::enterEvent(QEvent* event)
{
    setCursor(Qt::ArrowCursor);
    emit enterSignal();
    QWidget::enterEvent(event);
}

void ModelAllChnPanel::leaveEvent(QEvent* event)
{
    event->accept();
}

// Shares the width out by the pairs' units; missing units and those of zero or less count as 1.
// Units {2} for 4 pairs become 2, 1, 1, 1: at a width of 1003 one unit is 200, the columns are
// 400, 200, 200 and 200 wide, and the 3 pixels left over stay as background on the right.
QVector<QRect> ModelAllChnPanel::pairColumns(const ModelProfile& profile, int width, int height)
{
    QVector<int> units = profile.pairWidthUnits;
    units.resize(profile.pairCount());
    int sum = 0;
    for (int& u : units) {
        if (u <= 0)
            u = 1;
        sum += u;
    }
    QVector<QRect> rects;
    // Without pairs there is no unit to share, and the division below would be by zero.
    if (sum == 0)
        return rects;
    const int unit = width / sum;
    int x = 0;
    for (int u : qAsConst(units)) {
        rects.append(QRect(x, 0, unit * u, std::max(0, height - profile.pairBottomMargin)));
        x += unit * u;
    }
    return rects;
}

void ModelAllChnPanel::placePairs()
{
    // In the scroll area the row's layout places the pairs, and setting their geometry here would
    // work against it.
    if (m_scroll)
        return;
    const QVector<QRect> rects = pairColumns(m_profile, width(), height());
    for (int k = 0; k < m_pairs.size() && k < rects.size(); ++k) {
        if (m_pairs[k]->geometry() != rects[k])
            m_pairs[k]->setGeometry(rects[k]);
    }
}

void ModelAllChnPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placePairs();
}

void ModelAllChnPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(kPanelBg);
    p.setBrush(kPanelBg);
    p.drawRect(rect());
}
