/*
 * Builds the input-settings popup and keeps its curve editor, band tables and channel strips in
 * step with one copy of the input records. An edit in a view arrives in a slot, is packed into the
 * record of its input and leaves as a signal naming that input. In the other direction, records
 * handed in from outside are unpacked and pushed to all views. The first band table is made in the
 * constructor and the others shortly after by a timer; until then new records are stored but not
 * shown. Bands of an imported file go into the records first and reach the views from there.
 */
#include "eq/HighInputPanel.h"

#include "controls/LevelEntry.h"
#include "device/DeviceTables.h"
#include "eq/CCEqPanel.h"
#include "eq/CCSPlineEqPanel.h"
#include "eq/EqImportRefusal.h"
#include "eq/IbisInputChn.h"
#include "shell/CCResetEq.h"
#include "shell/FileChooser.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

namespace {
constexpr int kBands = kInputBands;
constexpr int kStripW = 80;
constexpr int kStripH = 168;

const char* const kScrollBarStyle
    = "QScrollBar:horizontal {    background: #333333;    height: 12px;    margin: 2px 1px 2 1px;}"
      "QScrollBar::handle:horizontal {    background: #888888;    min-width: 20px;    border-radius: 4px;}"
      "QScrollBar::add-line:horizontal {    background: none;    width: 20px;    subcontrol-position: right;    "
      "subcontrol-origin: margin;}"
      "QScrollBar::sub-line:horizontal {    background: none;    width: 20px;    subcontrol-position: left;    "
      "subcontrol-origin: margin;}"
      "QScrollBar::left-arrow:horizontal, QScrollBar::right-arrow:horizontal {    background: none;}"
      "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal {    background: none;}";
} // namespace

// The count is clamped before anything is sized by it. m_inputs takes its size from m_inputCount,
// so the header must go on declaring m_inputCount first.
HighInputPanel::HighInputPanel(int inputCount, QWidget* parent)
    : CCPopupFrameless(parent)
    , m_inputCount(qBound(1, inputCount, 14))
    , m_inputs(size_t(m_inputCount), InputChannelRecord {})
{
    const int n = m_inputCount;
    // Below 10 inputs the height is fixed; from there it grows by 25 pixels per input, 697 for 10
    // and 797 for 14.
    resize(830, n < 10 ? 672 : 25 * n + 447);
    setObjectName(QStringLiteral("InputDetail"));
    setStyleSheet(QStringLiteral("#InputDetail {background-color: #333333; border: 1px solid rgb(108, 108, 108);}"));
    setTitle(tr("输入设置"), true);
    setTitleBgColor(QColor(0x44, 0x44, 0x44));

    // Top row: the curve editor.
    auto* top = new QWidget(this);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    // The editor must exist before highInputCreateEq() runs, because each band table is connected
    // to it there.
    m_spline = new CCSPlineEqPanel_input10(n, top);
    topLayout->addWidget(m_spline);
    connect(m_spline, &CCSPlineEqPanelBase::eqDragFreqAndGain, this,
        [this](int index, int freq, double gain) { onEqDragFreqAndGain(index, freq, gain); });
    connect(m_spline, &CCSPlineEqPanelBase::QValDrag, this, &HighInputPanel::onEqDragQVal);
    // Table edits reach the editor through the panel's own signal, since onEqChange() first has to
    // add the input number that a table does not send.
    connect(this, &HighInputPanel::eqChange, m_spline, &CCSPlineEqPanelBase::eqChange);
    connect(this, &HighInputPanel::saveRestoreAllGain, m_spline, &CCSPlineEqPanelBase::saveRestoreAllGain);
    connect(this, &HighInputPanel::eqChAllFromUsb, m_spline, &CCSPlineEqPanelBase::eqChAllFromUsb);
    connect(m_spline, &CCSPlineEqPanelBase::SplineActivedChnForUsb, this, &HighInputPanel::onSplineActivedChnForUsb);

    // Middle row: the band tables and the button column.
    auto* middle = new QWidget(this);
    auto* middleLayout = new QHBoxLayout(middle);
    middleLayout->setContentsMargins(10, 0, 10, 0);
    m_eqStack = new QStackedWidget(middle);
    middleLayout->addWidget(m_eqStack);
    auto* column = new QWidget(middle);
    column->setFixedWidth(85);
    column->setStyleSheet(QStringLiteral(
        "QPushButton{background-color:#222222;color:#999999;border-radius:5px;height:25px;font:12px \"Microsoft "
        "YaHei\";}QPushButton::pressed{background-color:#000000;color:#cccccc;border-radius:5px;height:25px;font:12px "
        "\"Microsoft YaHei\";}"));
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setAlignment(Qt::AlignBottom);
    columnLayout->setSpacing(10);
    columnLayout->setContentsMargins(10, 10, 10, 10);
    m_importBtn = new QPushButton(tr("导入EQ"), column);
    m_resetBtn = new QPushButton(tr("重置均衡"), column);
    m_bypassBtn = new QPushButton(tr("直通均衡"), column);
    for (QPushButton* b : {m_importBtn, m_resetBtn, m_bypassBtn})
        columnLayout->addWidget(b);
    middleLayout->addWidget(column);
    connect(m_importBtn, &QPushButton::clicked, this, &HighInputPanel::onEqImportButtonClicked);
    connect(m_resetBtn, &QPushButton::clicked, this, &HighInputPanel::onResetButtonClicked);
    connect(m_bypassBtn, &QPushButton::clicked, this, &HighInputPanel::onBypassButtonClicked);
    // Direct connections run in the order they are made: the records and tables are reset by
    // onResetChnEq() before the curve editor hears of the reset.
    connect(this, &HighInputPanel::resetChnEq, this, &HighInputPanel::onResetChnEq);
    connect(this, &HighInputPanel::resetChnEq, m_spline, &CCSPlineEqPanelBase::eqReset);
    m_resetBtn->installEventFilter(this);
    m_bypassBtn->installEventFilter(this);

    // Bottom row: the strips in a horizontal scroll area.
    m_scroll = new QScrollArea(this);
    m_scroll->setStyleSheet(QStringLiteral("border: none;"));
    m_container = new QWidget;
    m_container->setStyleSheet(QStringLiteral("background-color: #222222; "));
    m_container->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // Up to 9 strips are spread over 810 pixels: 4 strips get a gap of (810 - 320) / 3 = 163, 9
    // strips one of 11. A single strip has no gap, which also avoids a division by zero. From 10
    // on the gap is 10 and the row scrolls.
    const int gap = n < 10 ? (n > 1 ? (810 - kStripW * n) / (n - 1) : 0) : 10;
    int right = 0;
    for (int i = 0; i < n; ++i) {
        auto* strip = new IbisInputChn(m_container);
        strip->setFixedSize(kStripW, kStripH);
        strip->move(10 + i * (kStripW + gap), 8);
        right = strip->x() + kStripW;
        strip->setChnName(QStringLiteral("CH%1").arg(i + 1));
        strip->setChannel(i);
        // Matches the initial m_currentCh of 0.
        if (i == 0)
            strip->setActived();
        m_inputChns << strip;
        // An activated strip reports to the panel, and onChannelChange() answers with chnActive,
        // which goes to every strip, the sender included.
        connect(strip, &IbisInputChn::channelChangeActive, this, &HighInputPanel::onChannelChange);
        connect(strip, &IbisInputChn::channelChangeActive, m_spline, &CCSPlineEqPanelBase::onChannelChange);
        connect(this, &HighInputPanel::chnActive, strip, &IbisInputChn::onOtherChnActive);
        connect(strip, &IbisInputChn::phaseChange, this, &HighInputPanel::onPhaseChangeForUsb);
        connect(strip, &IbisInputChn::muteChange, this, &HighInputPanel::onChMutechangeForUsb);
        connect(strip, &IbisInputChn::ChdBchangeForUsb, this, &HighInputPanel::onChdBchangeForUsb);
        connect(strip, &IbisInputChn::chNameEdit, this, &HighInputPanel::onChNameEdit);
        connect(strip, &IbisInputChn::unitChange, this, &HighInputPanel::onUnitChange);
        connect(strip, &IbisInputChn::delayChangeForUsb, this, &HighInputPanel::onDelayChange);
        strip->installEventFilter(this);
    }
    // The width covers the last strip and a margin of 10, but is never below the panel's 830. With
    // 10 strips the last one ends at 10 + 9 * 90 + 80 = 900, giving 910.
    m_container->setFixedWidth(right + 10 >= 830 ? right + 10 : 830);
    m_container->setMinimumHeight(kStripH + 16);
    m_scroll->setWidget(m_container);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(n < 10 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    m_scroll->horizontalScrollBar()->setStyleSheet(QLatin1String(kScrollBarStyle));
    // The strips scroll sideways only: the area is as high as they are, with the styled bar below
    // them, whatever the curve editor and the tables above would take.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Polishing applies the style sheet now, so the size hint read next is that of the styled bar.
    m_scroll->horizontalScrollBar()->ensurePolished();
    const int bar = n < 10 ? 0 : m_scroll->horizontalScrollBar()->sizeHint().height();
    m_scroll->setMinimumHeight(m_container->minimumHeight() + bar + 2 * m_scroll->frameWidth());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 30, 1, 1);
    // The editor's share of the height grows with the input count, from 34 at 10 inputs to 50 at
    // 14, against 40 for the tables and 30 for the strips.
    layout->addWidget(top, n < 10 ? 30 : 4 * n - 6);
    layout->addWidget(middle, 40);
    layout->addWidget(m_scroll, 30);

    // Only the table of input 0 is built at once; loadEq() adds the others 100 ms later. The panel
    // is the timer's context object, so nothing fires if it is destroyed before that.
    highInputCreateEq(0);
    QTimer::singleShot(100, this, &HighInputPanel::loadEq);
}

// A focused box of a strip reports the end of its editing while the children are destroyed, when
// this panel is already gone: nothing of theirs may reach it then.
HighInputPanel::~HighInputPanel()
{
    // The search is recursive and so reaches the strips inside the scroll area and the boxes
    // inside the strips.
    const QList<QObject*> children = findChildren<QObject*>();
    for (QObject* o : children)
        o->disconnect(this);
}

// Must be called once per input in ascending order: the position of a table in m_eqPanels and its
// index in the stack both serve as the input number, in onEqChange() and onChannelChange().
void HighInputPanel::highInputCreateEq(int i)
{
    auto* table = new CCEqPanel_input10(i, kBands, this);
    m_eqPanels << table;
    m_eqStack->addWidget(table);
    connect(this, &HighInputPanel::eqReset, table, &CCEqPanel_input10::onEqReset);
    connect(this, &HighInputPanel::eqDragFreqAndGain, table, &CCEqPanel_input10::eqDragFreqAndGain);
    connect(this, &HighInputPanel::eqDragQVal, table, &CCEqPanel_input10::eqDragQVal);
    connect(this, &HighInputPanel::saveRestoreAllGain, table, &CCEqPanel_input10::saveRestoreAllGain);
    connect(table, &CCEqPanel_input10::eqChange, this, &HighInputPanel::onEqChange);
    connect(table, &CCEqPanel_input10::allEqGain, m_spline, &CCSPlineEqPanelBase::allEqGain);
    connect(this, &HighInputPanel::eqFromUsb, table, &CCEqPanel_input10::eqFromUsb);
}

QByteArray HighInputPanel::fitName(const QByteArray& utf8, int maxBytes)
{
    if (utf8.size() <= maxBytes)
        return utf8;
    // The byte at n is the first one to be cut off. If it continues a character, the cut moves
    // back to that character's lead byte. Four characters of 3 bytes with a limit of 10: byte 10
    // is a continuation, byte 9 a lead, so 9 bytes with three whole characters remain.
    int n = maxBytes;
    // Step back over continuation bytes so that no character is cut in two.
    while (n > 0 && (uchar(utf8[n]) & 0xC0) == 0x80)
        --n;
    return utf8.left(n);
}

QString HighInputPanel::nameFromField(const char* field, int fieldBytes)
{
    // A name that fills the field has no terminating zero, so the search is limited to the field
    // and its full length is the fallback.
    const void* zero = std::memchr(field, 0, size_t(fieldBytes));
    int n = zero ? int(static_cast<const char*>(zero) - field) : fieldBytes;
    // A character the field cut off at its end is dropped rather than shown as a replacement mark.
    int lead = n - 1;
    // Finds the lead byte of the last character. For an empty name lead starts at -1 and the check
    // below is skipped.
    while (lead > 0 && (uchar(field[lead]) & 0xC0) == 0x80)
        --lead;
    if (lead >= 0 && n > 0) {
        const uchar c = uchar(field[lead]);
        // The lead byte tells how long its character is. If the field ends in E4 BD, 2 bytes are
        // there but 3 are needed, so the name ends before E4.
        const int need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (n - lead < need)
            n = lead;
    }
    return QString::fromUtf8(field, n);
}

// With null records only the mask changes. Fewer records than inputs leave the remaining inputs as
// they were, and surplus records are ignored.
void HighInputPanel::showInputs(const InputChannelRecord* records, int count, int shownMask)
{
    if (records)
        std::copy(records, records + qBound(0, count, m_inputCount), m_inputs.begin());
    m_shownMask = shownMask;
    if (m_loaded)
        showAll();
}

void HighInputPanel::pushChannelToViews(int ch)
{
    // The editor receives this local array as a bare pointer, valid only during the emit. The
    // connection has to stay direct, and a receiver that needs the bands later must copy them.
    EqBandParam bands[kBands];
    for (int i = 0; i < kBands; ++i) {
        bands[i] = toEqBandParam(m_inputs[size_t(ch)].eq[i]);
        // Here gain comes before Q, while eqChange has Q before gain. Both are doubles, so a
        // mix-up would compile.
        emit eqFromUsb(ch, i, bands[i].kind, bands[i].freq, bands[i].gain, bands[i].q, bands[i].bypass);
    }
    emit eqChAllFromUsb(ch, bands);
}

void HighInputPanel::loadEq()
{
    // The slot is public and may run besides the timer; a second run would add every table again.
    if (m_loaded)
        return;
    m_loaded = true;
    qDebug() << "HighInputPanel::loadEq"
             << " inputs: " << m_inputCount;
    // Starts at 1 because the constructor has already made table 0.
    for (int i = 1; i < m_inputCount; ++i)
        highInputCreateEq(i);
    // Table 0 gets its filter here too, as the constructor did not install one on it.
    for (CCEqPanel_input10* t : qAsConst(m_eqPanels))
        t->installEventFilter(this);
    showAll();
}

void HighInputPanel::showAll()
{
    for (int ch = 0; ch < m_inputCount; ++ch) {
        pushChannelToViews(ch);
        m_spline->setSplineActivedChn(m_shownMask);
        const InputChannelRecord& r = m_inputs[size_t(ch)];
        IbisInputChn* strip = m_inputChns[ch];
        strip->setChnName(nameFromField(r.name));
        // Each word packs a flag in bit 15 and a value in the lower 15 bits: phase with delay in
        // samples, mute with attenuation in tenths of a dB. Thus 0x807D in muteVolume means muted
        // at -12.5 dB. Both words are read before the setters run, so a record changed by a
        // setter's signal cannot alter what is shown here.
        const uint16_t phaseDelay = r.phaseDelay;
        const uint16_t level = r.muteVolume;
        // The strip setters take the flag as the bit of their own channel, 8 for input 3, and 0
        // when it is off.
        strip->setChnPhase(phaseDelay & 0x8000 ? 1 << ch : 0);
        strip->setChnMute(level & 0x8000 ? 1 << ch : 0);
        strip->setDb((level & 0x7FFF) * -0.1);
        strip->setDelay(phaseDelay & 0x7FFF);
    }
}

void HighInputPanel::onChannelChange(int chn)
{
    qDebug() << "HighInputPanel::onChannelChange"
             << " ch: " << chn;
    emit chnActive(chn);
    m_currentCh = chn;
    // Until loadEq() has run the stack holds one table, so the index is bounded to the tables
    // present.
    m_eqStack->setCurrentIndex(qBound(0, chn, m_eqStack->count() - 1));
}

void HighInputPanel::onChdBchangeForUsb(int ch, double dB)
{
    qDebug() << "HighInputPanel::onChdBchangeForUsb"
             << " ch: " << ch << " dB: " << dB;
    // Out-of-range channels would write past the model's inputs.
    if (ch < 0 || ch >= m_inputCount) {
        qDebug() << "HighInputPanel::onChdBchangeForUsb"
                 << "error!!!!";
        return;
    }
    InputChannelRecord& r = m_inputs[size_t(ch)];
    // The mask keeps the attenuation out of bit 15, where the mute flag lives. A muted 0x8064 with
    // a new code of 125 becomes 0x807D and stays muted.
    const uint16_t attenuation = uint16_t(LevelEntry::code(dB) & 0x7FFF);
    r.muteVolume = uint16_t((r.muteVolume & 0x8000) | attenuation);
    emit inputLevelChanged(ch);
}

void HighInputPanel::onChMutechangeForUsb(int ch, int flags)
{
    qDebug() << "HighInputPanel::onChMutechangeForUsb"
             << "ch:" << ch << " flg:" << flags;
    if (ch < 0 || ch >= m_inputCount) {
        qDebug() << "HighInputPanel::onChMutechangeForUsb"
                 << "error!!!!";
        return;
    }
    InputChannelRecord& r = m_inputs[size_t(ch)];
    // Only bit 15 changes, so the level survives a mute and is back when it ends. Any nonzero
    // flags value counts as muted.
    r.muteVolume = uint16_t((r.muteVolume & 0x7FFF) | (flags ? 0x8000 : 0));
    emit inputMuteChanged(ch);
}

void HighInputPanel::onPhaseChangeForUsb(int ch, int flags)
{
    qDebug() << "HighInputPanel::onPhaseChangeForUsb"
             << "ch:" << ch << " flg:" << flags;
    if (ch < 0 || ch >= m_inputCount) {
        qDebug() << "HighInputPanel::onPhaseChangeForUsb"
                 << "error!!!!";
        return;
    }
    InputChannelRecord& r = m_inputs[size_t(ch)];
    // The delay in the lower 15 bits is left alone, as the level is in the mute slot.
    r.phaseDelay = uint16_t((r.phaseDelay & 0x7FFF) | (flags ? 0x8000 : 0));
    emit inputPhaseChanged(ch);
}

void HighInputPanel::onDelayChange(int ch, int samples, int)
{
    if (ch < 0 || ch >= m_inputCount) {
        qDebug() << "HighInputPanel::onDelayChange"
                 << "error!!!!";
        return;
    }
    qDebug() << "HighInputPanel::onDelayChange" << ch << samples;
    InputChannelRecord& r = m_inputs[size_t(ch)];
    // Clamping has to come before the mask, which alone would wrap: -1 would turn into 32767 and
    // 32768 into 0. The phase flag in bit 15 is kept.
    r.phaseDelay = uint16_t((r.phaseDelay & 0x8000) | (qBound(0, samples, IbisInputChn::kMaxDelay) & 0x7FFF));
    emit inputDelayChanged(ch);
}

void HighInputPanel::onChNameEdit(char* name)
{
    // The name is the user's own text, never a secret.
    qDebug() << "HighInputPanel::onChNameEdit" << name;
    // The signal carries no channel, so the strip is found by its sender. Called directly, without
    // a sender, the slot finds no strip and returns. The cast pointer is only compared, not
    // dereferenced.
    const int i = m_inputChns.indexOf(static_cast<IbisInputChn*>(sender()));
    if (i < 0 || !name)
        return;
    qDebug() << "HighInputPanel::onChNameEdit" << name << i;
    const QByteArray fitted = fitName(QByteArray(name));
    InputChannelRecord& r = m_inputs[size_t(i)];
    // Clearing the whole field first removes the tail of a longer old name. A name of exactly 10
    // bytes leaves no zero behind it, which nameFromField() allows for.
    std::memset(r.name, 0, kNameBytes);
    std::memcpy(r.name, fitted.constData(), size_t(fitted.size()));
    emit inputNameChanged(i, fitted);
}

void HighInputPanel::onUnitChange(int u)
{
    // The unit is common to the panel: a choice made on one strip is set on all of them, the
    // sender included.
    for (IbisInputChn* s : qAsConst(m_inputChns))
        s->setUnit(u);
}

void HighInputPanel::onEqChange(int index, int kind, double freq, double q, double gain, bool bypass)
{
    // The position of the sending table is the input number. A sender that is not in the list
    // counts as input 0.
    const int c = qMax(0, m_eqPanels.indexOf(static_cast<CCEqPanel_input10*>(sender())));
    // The curve editor is told in any case, while usbEqParams() passes the change on to the window
    // only if the record differs.
    emit eqChange(c, index, kind, freq, q, gain, bypass);
    usbEqParams(c, index, kind, freq, q, gain, bypass);
}

void HighInputPanel::onEqDragFreqAndGain(int index, double freq, double gain)
{
    // The editor reports no channel, so a drag applies to the current input. The table gets the
    // frequency cut to a whole number, the same way the record stores it: 1000.7 becomes 1000.
    emit eqDragFreqAndGain(m_currentCh, index, int(freq), gain);
    usbEqParams(m_currentCh, index, freq, gain);
}

void HighInputPanel::onEqDragQVal(int index, double qval)
{
    emit eqDragQVal(m_currentCh, index, qval);
    usbEqParams(m_currentCh, index, qval);
}

bool HighInputPanel::validBand(int ch, int index, const char*) const
{
    // Guards both indexes for the three usbEqParams() overloads, which must call it before they
    // touch the record.
    if (ch < 0 || ch >= m_inputCount || index < 0 || index >= kBands) {
        qDebug() << "HighInputPanel::usbEqParams"
                 << "error!!!!";
        return false;
    }
    return true;
}

void HighInputPanel::usbEqParams(int ch, int index, int kind, double freq, double q, double gain, bool bypass)
{
    qDebug() << "HighInputPanel::usbEqParams"
             << "[ch,index,kind，freq,q,gain,device]" << ch << index << kind << freq << q << gain;
    if (!validBand(ch, index, "all"))
        return;
    const EqBandParam p {kind, int(freq), q, gain, bypass};
    EqBandRecord& r = m_inputs[size_t(ch)].eq[index];
    // A view echoing values already held ends here, so the window is not asked to store and send
    // them again.
    if (sameBand(r, p))
        return;
    r = toEqBandRecord(p);
    emit inputBandChanged(ch, index);
}

void HighInputPanel::usbEqParams(int ch, int index, double q)
{
    qDebug() << "HighInputPanel::usbEqParams"
             << "[ch,index,q,device]" << ch << index << q;
    if (!validBand(ch, index, "q"))
        return;
    EqBandRecord& r = m_inputs[size_t(ch)].eq[index];
    // The codes are compared, not the doubles: a drag too small to change the stored code is not
    // reported.
    if (r.qCode == qToCode(q))
        return;
    r.qCode = uint16_t(qToCode(q));
    emit inputBandChanged(ch, index);
}

void HighInputPanel::usbEqParams(int ch, int index, double freq, double gain)
{
    qDebug() << "HighInputPanel::usbEqParams"
             << "[ch,index,freq,gain,device]" << ch << index << freq << gain;
    if (!validBand(ch, index, "freq"))
        return;
    EqBandRecord& r = m_inputs[size_t(ch)].eq[index];
    // Compared in stored form, with the frequency truncated. Both values must match to be skipped;
    // a change in either one rewrites both.
    if (r.freq == int(freq) && r.gainCode == gainToCode(gain))
        return;
    r.freq = uint16_t(freq);
    r.gainCode = int16_t(gainToCode(gain));
    emit inputBandChanged(ch, index);
}

void HighInputPanel::onSplineActivedChnForUsb(int splineFlags)
{
    qDebug() << "HighInputPanel::onSplineActivedChnForUsb"
             << " mask: " << splineFlags;
    // Kept because showAll() hands the mask back to the editor; without it the next refresh would
    // bring back an earlier selection.
    m_shownMask = splineFlags;
    emit shownInputsChanged(splineFlags);
}

void HighInputPanel::onChnAllBandEqForUsbAndBuf(int chn, void* p)
{
    qDebug() << "HighInputPanel::onChnAllBandEqForUsbAndBuf" << chn;
    if (!p || chn < 0 || chn >= m_inputCount)
        return;
    // The pointer must lead to kBands entries of EqBandParam, as the table in importEqFile() does;
    // the type is lost in the void pointer and cannot be checked.
    const auto* table = static_cast<const EqBandParam*>(p);
    for (int i = 0; i < kBands; ++i) {
        EqBandParam b = table[i];
        b.bypass = false;
        m_inputs[size_t(chn)].eq[i] = toEqBandRecord(b);
        // Sent for each band, changed or not, unlike in usbEqParams().
        emit inputBandChanged(chn, i);
    }
}

void HighInputPanel::importEqFile(const QString& fileName)
{
    // The table starts from the defaults, not from the current bands, so a band the file leaves
    // out is reset by the import.
    EqBandParam table[kBands];
    for (int i = 0; i < kBands; ++i)
        table[i] = defaultInputBand(i);
    if (!EqImportRefusal::importBands(fileName, table, kBands))
        return;
    // The records have to be written before the views are refreshed below, because
    // pushChannelToViews() reads the bands from them.
    onChnAllBandEqForUsbAndBuf(m_currentCh, table);
    // No table exists yet for inputs above 0 before loadEq() has run; the bypass steps are then
    // left out.
    CCEqPanel_input10* rows = m_currentCh < m_eqPanels.size() ? m_eqPanels[m_currentCh] : nullptr;
    // While the unit is bypassed the rows show it: the imported bands are shown, then kept as the
    // flags a restore brings back, and bypassed again.
    if (m_bypassed && rows)
        rows->onSaveRestoreAllGain(true);
    pushChannelToViews(m_currentCh);
    if (m_bypassed && rows)
        rows->onSaveRestoreAllGain(false);
}

void HighInputPanel::onEqImportButtonClicked()
{
    const QString path = FileChooser::openFile(
        QCoreApplication::translate("FileChooser", "打开文件"), QDir::homePath(), QStringLiteral("*.json"));
    if (path.isEmpty()) {
        qDebug() << "Open EQ file failed!";
        return;
    }
    importEqFile(path);
}

void HighInputPanel::onResetButtonClicked()
{
    auto* box = new CCResetEq(nullptr);
    const int result = box->exec();
    // The flags are read while the box still exists. Any result other than 1 gives 0, and nothing
    // is reset.
    const int flags = result == 1 ? box->resetFlags() : 0;
    delete box;
    qDebug() << "HighInputPanel::onResetButtonClicked"
             << " flags: " << flags;
    if (flags != 0)
        emit resetChnEq(flags);
}

void HighInputPanel::onResetChnEq(int flgs)
{
    qDebug() << "HighInputPanel::onResetChnEq"
             << " flgs: " << flgs;
    // 1 resets the current input and 2 all of them; other values are ignored.
    if (flgs != 1 && flgs != 2)
        return;
    const int first = flgs == 1 ? m_currentCh : 0;
    const int last = flgs == 1 ? m_currentCh : m_inputCount - 1;
    for (int ch = first; ch <= last; ++ch) {
        // The tables reset themselves on this signal, and the record is then set directly. No
        // inputBandChanged is sent from here: the single inputBandsReset at the end stands for all
        // bands.
        emit eqReset(ch);
        for (int i = 0; i < kBands; ++i)
            m_inputs[size_t(ch)].eq[i] = defaultBandRecord(InputBandCentres[i]);
    }
    emit inputBandsReset(flgs == 1 ? m_currentCh : -1);
}

void HighInputPanel::onBypassButtonClicked()
{
    const bool was = m_bypassed;
    // The flag is switched before the signals go out, so a slot that leads back into the panel
    // sees the new state.
    m_bypassed = !was;
    if (was) {
        // True brings the saved bypass flags back, false saves them and bypasses the bands. The
        // signal goes to the tables and the curve editor, and the button text names what the next
        // click will do.
        emit saveRestoreAllGain(true);
        m_bypassBtn->setText(tr("直通均衡"));
    } else {
        emit saveRestoreAllGain(false);
        m_bypassBtn->setText(tr("恢复均衡"));
    }
    qDebug() << "HighInputPanel::onBypassButtonClicked"
             << " bypassed: " << m_bypassed;
    emit inputEqBypassed(m_bypassed);
}

bool HighInputPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched)
        return false;
    // Swallows mouse moves for the watched objects: the reset and bypass buttons, the strips and
    // the band tables.
    if (event->type() == QEvent::MouseMove)
        return true;
    if (event->type() == QEvent::KeyPress) {
        qDebug() << "HighInputPanel::eventFilter"
                 << "keypress";
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int n = m_inputChns.size();
        int from = -1;
        for (int i = 0; i < n; ++i) {
            // The level box with the focus decides the starting strip, whichever object the key
            // event was sent to. With no such box, from stays -1 and the arrows do nothing here.
            if (m_inputChns[i]->dBEdit()->hasFocus()) {
                from = i;
                break;
            }
        }
        if (from >= 0 && (key == Qt::Key_Right || key == Qt::Key_Left)) {
            // Wraps at both ends. With 14 strips, right from 13 gives 14 % 14 = 0 and left from 0
            // gives 13 % 14 = 13; adding n - 1 rather than subtracting 1 avoids a negative
            // remainder.
            const int to = key == Qt::Key_Right ? (from + 1) % n : (from + n - 1) % n;
            QLineEdit* box = m_inputChns[to]->dBEdit();
            box->setFocus(Qt::OtherFocusReason);
            // With the text selected, typing replaces the old level at once.
            box->selectAll();
        }
    }
    return CCPopupFrameless::eventFilter(watched, event);
}
