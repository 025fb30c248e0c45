/*
 * Keeps the equalizer band tables in step with the window around them. A user edit in a row
 * arrives as the row's eqChange; the table finds the band by its sender, emits the single change
 * and then the whole table. Values from outside, such as drags on the curve, device data, loads
 * and resets, go the other way through the file-local templates, which change bands by their
 * setters. The output table runs those templates on plain band states until its rows exist, then
 * on the rows; the input table has its rows from construction. A slot that takes a channel number
 * mostly ignores other channels than its own.
 */
#include "eq/CCEqPanel.h"

#include "device/DeviceTables.h"
#include "eq/CCEQGainSingleCh.h"

#include <QDebug>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVector>
#include <cmath>
#include <utility>

namespace {
const char* const kHeaderStyle = "color:rgb(153,153,153);font:11px \"Microsoft YaHei\";";
// The width of the captions left of the bands.
constexpr int kCaptionWidth = 45;

// The order of the nine labels is the contract here: both translateLabels() and the position
// tables index them 0 to 8. The parent widget owns them, so the list holds plain pointers.
QList<QLabel*> makeHeaderLabels(QWidget* parent)
{
    QList<QLabel*> labels;
    for (int i = 0; i < 9; ++i) {
        auto* l = new QLabel(parent);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QLatin1String(kHeaderStyle));
        l->setFixedSize(kCaptionWidth, i == 0 || i == 8 ? 20 : 25);
        labels << l;
    }
    return labels;
}

// Bypass-all of one table: false saves every band's bypass and bypasses it, true restores. A second
// bypass-all before a restore keeps the flags saved by the first.
template <class Bands> QVector<char> saveOrRestore(const Bands& rows, bool restore, bool* allBypassed)
{
    // With bypass flags 1,0 the first call with false saves 1,0 and leaves 1,1; a later call with
    // true brings back 1,0.
    if (!restore) {
        for (auto* r : rows) {
            // The flag turns true only after the loop, so the first pass saves every band. Saving
            // again on a second pass would overwrite the user's flags with the forced ones.
            if (!*allBypassed)
                r->setSavedBypass(r->params().bypass);
            r->setBypass(true);
        }
        *allBypassed = true;
    } else {
        // This branch does not look at allBypassed: it writes back whatever was saved last.
        for (auto* r : rows)
            r->setBypass(r->savedBypass());
        *allBypassed = false;
    }
    // The flags are read back after the change, one byte of 0 or 1 per band, so data() can travel
    // as the untyped array of allEqGain.
    QVector<char> flags;
    for (auto* r : rows)
        flags << char(r->params().bypass ? 1 : 0);
    return flags;
}

// The table operations on built rows (CCEQGainRowBase) or on bands not built yet (EqBandState):
// both take the same setters.
template <class Bands> QVector<EqBandParam> bandParams(const Bands& rows)
{
    QVector<EqBandParam> table;
    table.reserve(rows.size());
    for (const auto* r : rows)
        table << r->params();
    return table;
}

// Applies only the fields that differ, through the row setters (no eqChange).
template <class Bands> void loadBands(const Bands& rows, const EqBandParam* table)
{
    // The table carries no length: the caller must supply at least rows.size() entries, in band
    // order.
    for (int i = 0; i < rows.size(); ++i) {
        auto* r = rows[i];
        const EqBandParam& want = table[i];
        const EqBandParam& have = r->params();
        if (want.kind != have.kind)
            r->setKind(want.kind);
        // Q and gain are compared exactly, so the smallest difference counts as a change.
        if (want.q != have.q)
            r->setQ(want.q);
        if (want.freq != have.freq)
            r->setFreq(want.freq);
        if (want.gain != have.gain)
            r->setGain(want.gain);
        if (want.bypass != have.bypass)
            r->setBypass(want.bypass);
    }
}

// Makes each band a flat one: peaking at its own centre with 0 gain, the default Q and no bypass.
// centres needs at least as many entries as there are bands.
template <class Bands> void resetBands(const Bands& rows, const int* centres)
{
    for (int i = 0; i < rows.size(); ++i) {
        rows[i]->setKind(Peaking);
        rows[i]->setFreq(centres[i]);
        rows[i]->setGain(0.0);
        rows[i]->setQ(kDefaultQ);
        rows[i]->setBypass(false);
    }
}

// A drag on the curve editor (frequency cut to whole Hz) and a band loaded from the device.
template <class Bands> void dragBand(const Bands& rows, int index, double freq, double gain)
{
    // An index outside the table is dropped silently, so callers pass it on unchecked.
    if (index < 0 || index >= rows.size())
        return;
    rows[index]->setFreq(int(freq));
    rows[index]->setGain(gain);
}

template <class Bands> void dragBandQ(const Bands& rows, int index, double q)
{
    if (index >= 0 && index < rows.size())
        rows[index]->setQ(q);
}

// Unlike loadBands(), this writes all five fields without comparing them first.
template <class Bands> void bandFromDevice(const Bands& rows, int index, const EqBandParam& band)
{
    if (index < 0 || index >= rows.size())
        return;
    auto* row = rows[index];
    row->setKind(band.kind);
    row->setFreq(band.freq);
    row->setGain(band.gain);
    row->setBypass(band.bypass);
    row->setQ(band.q);
}
} // namespace

QVector<EqBandParam> EqBandRows::params(const QList<CCEQGainRowBase*>& rows)
{
    return bandParams(rows);
}

// Finds which of the three edits in the given row has the focus and moves to the same one next
// door, wrapping at both ends.
bool EqBandRows::moveFocus(const QList<CCEQGainRowBase*>& rows, int row, bool right)
{
    if (row < 0 || row >= rows.size())
        return false;
    // Pointers to the getters let one loop test the three edits, and the pointer that matched then
    // picks the same edit in the other row.
    QLineEdit* (CCEQGainRowBase::*const edits[])() const
        = {&CCEQGainRowBase::freqEdit, &CCEQGainRowBase::qEdit, &CCEQGainRowBase::gainEdit};
    for (auto edit : edits) {
        if (!(rows[row]->*edit)()->hasFocus())
            continue;
        const int n = rows.size();
        // The remainder of a negative number is negative in C++, hence the added n. With 31 rows,
        // left from row 0 gives -1, then 30; right from row 30 gives 31, then 0.
        const int next = ((row + (right ? 1 : -1)) % n + n) % n;
        QLineEdit* target = (rows[next]->*edit)();
        target->setFocus(Qt::OtherFocusReason);
        // With the whole value selected, typing replaces it at once.
        target->selectAll();
        return true;
    }
    return false;
}

bool EqBandRows::arrowKey(const QList<CCEQGainRowBase*>& rows, QObject* watched, QEvent* event, const char* owner)
{
    // An object that is not a row casts to null, which is not in the list, so it gives -1 and the
    // key is left alone.
    const int row = rows.indexOf(qobject_cast<CCEQGainRowBase*>(watched));
    if (row < 0)
        return false;
    qDebug() << (QByteArray(owner) + "::eventFilter").constData() << "key press";
    // The cast holds only for key events: both callers test for KeyPress before they call.
    const int key = static_cast<QKeyEvent*>(event)->key();
    // True is returned only when the focus really moved; any other key stays with the normal
    // handling.
    return (key == Qt::Key_Left || key == Qt::Key_Right) && moveFocus(rows, row, key == Qt::Key_Right);
}

// ---- CCEQGainAllCh ----

CCEQGainAllCh::CCEQGainAllCh(int chn, QWidget* parent)
    : QWidget(parent)
    , m_chn(chn)
{
    // It fills itself: a row's change does not paint the table and the window behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    CCEQGainRowBase::shareStyleSheet(this);
    m_waiting.reserve(kOutputBands);
    for (int i = 0; i < kOutputBands; ++i) {
        m_waiting << EqBandState(false);
        // IsoBandFreqs must have an entry for each of the kOutputBands bands, the same order that
        // resetBands() uses.
        m_waiting.last().setFreq(IsoBandFreqs[i]);
    }
    // The signal drives the table's own slot, so a panel can connect its signal straight to this
    // one.
    connect(this, &CCEQGainAllCh::saveRestoreAllGain, this, &CCEQGainAllCh::onSaveRestoreAllGain);
    // The mode is remembered because rows built later have missed the signal; buildRows() replays
    // it to them.
    connect(this, &CCEQGainAllCh::graphOrParamEq, this, [this](bool flg) { m_graphMode = flg; });
}

// Const for the caller, yet the first call may create the rows. The reference is to the member
// list itself.
const QList<CCEQGainSingleCh*>& CCEQGainAllCh::rows() const
{
    const_cast<CCEQGainAllCh*>(this)->buildRows();
    return m_list;
}

void CCEQGainAllCh::buildRows()
{
    if (rowsBuilt())
        return;
    // The states are moved out before the first row is listed: from then on rowsBuilt() is true
    // and withBands() no longer turns to m_waiting.
    const QVector<EqBandState> bands = std::exchange(m_waiting, {});
    for (int i = 0; i < bands.size(); ++i) {
        auto* row = new CCEQGainSingleCh(this);
        m_list << row;
        row->setIndexText(QString::number(i + 1));
        // The row gets its values before eqChange is connected, so filling it cannot be taken for
        // a user edit and sent out.
        row->takeOver(bands[i]);
        if (m_graphMode)
            row->onGraphOrParamEq(true);
        connect(row, &CCEQGainRowBase::eqChange, this, &CCEQGainAllCh::onEqParamsChange);
        connect(this, &CCEQGainAllCh::eqReset, row, &CCEQGainRowBase::onEqReset);
        connect(this, &CCEQGainAllCh::graphOrParamEq, row, &CCEQGainRowBase::onGraphOrParamEq);
        row->installEventFilter(this);
    }
    layoutRows();
    // Qt keeps a child hidden when it is created under a parent that is already visible, until it
    // is shown explicitly.
    if (isVisible()) {
        for (CCEQGainSingleCh* row : qAsConst(m_list))
            row->show();
    }
}

bool CCEQGainAllCh::event(QEvent* event)
{
    // A table is polished before it is first shown or drawn.
    if (event->type() == QEvent::Polish)
        buildRows();
    return QWidget::event(event);
}

// Copies the pointers because a QList of derived pointers does not convert to one of base
// pointers. It does not build rows: before buildRows() the result is empty.
QList<CCEQGainRowBase*> CCEQGainAllCh::baseRows() const
{
    QList<CCEQGainRowBase*> rows;
    for (CCEQGainSingleCh* r : m_list)
        rows << r;
    return rows;
}

// Gives the waiting states the same pointer-list shape as the rows, so the templates accept
// either. The pointers lead into m_waiting and must not be kept beyond the current operation.
QVector<EqBandState*> CCEQGainAllCh::waitingBands()
{
    QVector<EqBandState*> bands;
    bands.reserve(m_waiting.size());
    for (EqBandState& b : m_waiting)
        bands << &b;
    return bands;
}

void CCEQGainAllCh::onEqParamsChange(int kind, double freq, double q, double gain, bool bypass)
{
    // sender() names the row only while its signal is being delivered; called directly, the slot
    // finds no row and returns.
    const int index = m_list.indexOf(static_cast<CCEQGainSingleCh*>(sender()));
    if (index < 0)
        return;
    qDebug() << "CCEQGainAllCh::onEqParamsChange"
             << " ch: " << m_chn << " index: " << index << " kind: " << kind << " freq: " << freq << " q: " << q
             << " gain: " << gain << " bypass: " << bypass;
    // The single change goes out first, then the full table with that change already in it.
    emit eqChange(index, kind, freq, q, gain, bypass);
    sendEqAllParam();
}

void CCEQGainAllCh::sendEqAllParam()
{
    // The local vector owns the memory behind the pointer, so it has to live until the emit
    // returns.
    QVector<EqBandParam> table = shownBands();
    emit eqAllParam(m_chn, table.data());
}

QVector<EqBandParam> CCEQGainAllCh::shownBands()
{
    return withBands([](const auto& bands) { return bandParams(bands); });
}

// Null is ignored; otherwise param must point to kOutputBands entries. The result is announced by
// eqAllParamForUsbAndBuf, not by eqAllParam.
void CCEQGainAllCh::setEqAllParam(void* param)
{
    if (!param)
        return;
    const auto* table = static_cast<const EqBandParam*>(param);
    withBands([&](const auto& bands) { loadBands(bands, table); });
    // Receivers get a writable pointer, so they are given a copy and the caller's table stays
    // untouched. It holds the values as passed in, not as read back from the bands.
    QVector<EqBandParam> copy(table, table + kOutputBands);
    emit eqAllParamForUsbAndBuf(m_chn, copy.data());
}

void CCEQGainAllCh::onEqReset(int chn)
{
    if (chn != m_chn)
        return;
    qDebug() << "CCEQGainAllCh::onEqReset"
             << " ch: " << chn;
    // The bands are reset before the signal, so rows that exist receive eqReset with the default
    // values already set.
    withBands([&](const auto& bands) { resetBands(bands, IsoBandFreqs); });
    emit eqReset(chn);
}

void CCEQGainAllCh::onEqDragFreqAndGain(int ch, int index, double freq, double gain)
{
    if (ch != m_chn)
        return;
    withBands([&](const auto& bands) { dragBand(bands, index, freq, gain); });
}

void CCEQGainAllCh::onEqDragQVal(int ch, int index, double qval)
{
    if (ch != m_chn)
        return;
    withBands([&](const auto& bands) { dragBandQ(bands, index, qval); });
}

void CCEQGainAllCh::onEqFromUsb(int chn, int index, int kind, int freq, double gain, double qval, bool bypass)
{
    if (chn != m_chn)
        return;
    // The struct takes Q before gain, while the arguments bring gain before Q.
    const EqBandParam band {kind, freq, qval, gain, bypass};
    withBands([&](const auto& bands) { bandFromDevice(bands, index, band); });
}

// Changes nothing: it only sends the current table again, as onLinkSync() does.
void CCEQGainAllCh::onBridgeSync(int chn)
{
    if (chn == m_chn)
        sendEqAllParam();
}

void CCEQGainAllCh::onLinkSync(int chn)
{
    if (chn == m_chn)
        sendEqAllParam();
}

void CCEQGainAllCh::onSaveRestoreAllGain(bool flg)
{
    qDebug() << "CCEQGainAllCh::onSaveRestoreAllGain"
             << " ch: " << m_chn << " flg: " << flg;
    // m_allBypassed goes in by pointer because it must survive between calls: it tells a repeated
    // bypass-all from a first one.
    QVector<char> flags = withBands([&](const auto& bands) { return saveOrRestore(bands, flg, &m_allBypassed); });
    emit allEqGain(m_chn, flags.data());
    // The two flags have opposite senses: flg false asks for the bypass, which is reported as
    // true.
    emit bypassAllChanged(!flg);
}

bool CCEQGainAllCh::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps the arrow key from also reaching the row.
    if (event->type() == QEvent::KeyPress && EqBandRows::arrowKey(baseRows(), watched, event, "CCEQGainAllCh"))
        return true;
    return QWidget::eventFilter(watched, event);
}

void CCEQGainAllCh::layoutRows()
{
    const int n = m_list.size();
    if (n == 0)
        return;
    const double step = double(width()) / n;
    int x = 0;
    for (int i = 0; i < n; ++i) {
        // Each width is measured from the true right edge, so rounding errors do not add up and
        // the last row ends at the table's width. At width 100 with 31 rows the step is about
        // 3.23, and the first widths are 3, 3 and 4.
        const int w = int(std::lround((i + 1) * step - x));
        m_list[i]->setGeometry(x, 0, w, height());
        x += w;
    }
}

void CCEQGainAllCh::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // WA_OpaquePaintEvent tells Qt not to clear the background, so the whole rectangle must be
    // filled here.
    p.fillRect(rect(), QColor(0x33, 0x33, 0x33));
    layoutRows();
}

void CCEQGainAllCh::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutRows();
}

// ---- CCEqPanel ----

CCEqPanel::CCEqPanel(int chn, QWidget* parent, int bands)
    : QWidget(parent)
    , m_chn(chn)
    , m_bands(bands)
{
    setAttribute(Qt::WA_OpaquePaintEvent); // it fills itself, as the rows do
    m_list = new CCEQGainAllCh(chn, this);
    m_labels = makeHeaderLabels(this);
    translateLabels();

    // The panel is a relay: its own signals drive the list's slots, and the list's results leave
    // again as the panel's signals. A user of the panel need not reach the list.
    connect(m_list, &CCEQGainAllCh::eqChange, this, &CCEqPanel::eqChange);
    connect(this, &CCEqPanel::eqReset, m_list, &CCEQGainAllCh::onEqReset);
    connect(this, &CCEqPanel::eqDragFreqAndGain, m_list, &CCEQGainAllCh::onEqDragFreqAndGain);
    connect(this, &CCEqPanel::eqDragQVal, m_list, &CCEQGainAllCh::onEqDragQVal);
    connect(this, &CCEqPanel::eqFromUsb, m_list, &CCEQGainAllCh::onEqFromUsb);
    connect(m_list, &CCEQGainAllCh::eqAllParam, this, &CCEqPanel::eqAllParam);
    connect(this, &CCEqPanel::saveRestoreAllGain, m_list, &CCEQGainAllCh::saveRestoreAllGain);
    connect(this, &CCEqPanel::graphOrParamEq, m_list, &CCEQGainAllCh::graphOrParamEq);
    connect(this, &CCEqPanel::bridgeSync, m_list, &CCEQGainAllCh::onBridgeSync);
    connect(this, &CCEqPanel::linkSync, m_list, &CCEQGainAllCh::onLinkSync);
    connect(m_list, &CCEQGainAllCh::eqAllParamForUsbAndBuf, this, &CCEqPanel::eqAllParamForUsbAndBuf);
    connect(m_list, &CCEQGainAllCh::allEqGain, this, &CCEqPanel::allEqGain);
    connect(m_list, &CCEQGainAllCh::bypassAllChanged, this, &CCEqPanel::bypassAllChanged);
    resize(600, 480);
}

void CCEqPanel::translateLabels()
{
    // The texts follow the label order of makeHeaderLabels(). The three gain marks are the same in
    // each language and bypass tr().
    const QString texts[9] = {tr("序号"), tr("类型"), tr("频率"), tr("Q值"), tr("增益"), QStringLiteral("+15"),
        QStringLiteral("0dB"), QStringLiteral("-15"), tr("直通")};
    for (int i = 0; i < 9; ++i)
        m_labels[i]->setText(texts[i]);
}

void CCEqPanel::onEqAllParam(int chn, void* param)
{
    qDebug() << "CCEqPanel::onEqAllParam"
             << " from: " << chn << " ch: " << m_chn;
    // chn is only logged, not compared: the table is loaded into this panel whichever channel it
    // came from.
    m_list->setEqAllParam(param);
}

void CCEqPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = width();
    const int h = height();
    p.fillRect(rect(), QColor(0x33, 0x33, 0x33));
    // The first six captions stay at fixed heights and the last three follow the panel's height:
    // at 480 they lie at 275, 437 and 455.
    const int ys[9] = {0, 18, 41, 62, 83, 110, (h + 60) / 2 + 5, h - 43, h - 25};
    for (int i = 0; i < 9; ++i)
        m_labels[i]->move(0, ys[i]);
    // The list starts after the caption column and leaves 15 pixels free on the right: in a panel
    // 600 wide it covers 540 from x = 45.
    m_list->setGeometry(kCaptionWidth, 0, w - 60, h);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x22, 0x22, 0x22));
    p.drawRect(QRect(QPoint(w - 8, h - 8), QPoint(w, h)));
    p.setBrush(QColor(0x33, 0x33, 0x33));
    // Rounds the lower right corner by drawing a sector over the dark square. Qt counts angles in
    // sixteenths of a degree: from 5 degrees it sweeps 100 degrees clockwise, the quarter circle
    // with 5 degrees to spare at each end.
    p.drawPie(QRect(w - 15, h - 15, 14, 14), 80, -1600);
}

void CCEqPanel::enterEvent(QEvent*)
{
    setCursor(Qt::ArrowCursor);
}

void CCEqPanel::changeEvent(QEvent* event)
{
    // The captions were set as finished strings, so they have to be fetched again after a language
    // change. The event still goes on to QWidget.
    if (event->type() == QEvent::LanguageChange) {
        translateLabels();
        update();
    }
    QWidget::changeEvent(event);
}

// ---- CCEqPanel_input10 ----

CCEqPanel_input10::CCEqPanel_input10(int chn, int bandCount, QWidget* parent)
    : QWidget(parent)
    , m_chn(chn)
    , m_bands(qBound(1, bandCount, kInputBands))
{
    CCEQGainRowBase::shareStyleSheet(this);
    m_labels = makeHeaderLabels(this);
    translateLabels();
    for (int i = 0; i < m_bands; ++i) {
        auto* row = new CCEQGainSingleCh_input(this);
        m_list << row;
        row->setIndexText(QString::number(i + 1));
        // Set before eqChange is connected, so the starting frequency is not reported as an edit.
        row->setFreq(InputBandCentres[i]);
        connect(row, &CCEQGainRowBase::eqChange, this, &CCEqPanel_input10::onEqParamsChange);
        connect(this, &CCEqPanel_input10::eqReset, row, &CCEQGainRowBase::onEqReset);
        connect(this, &CCEqPanel_input10::graphOrParamEq, row, &CCEQGainRowBase::onGraphOrParamEq);
        row->installEventFilter(this);
    }
    // These signals drive the panel's own slots. eqReset is left out: onEqReset() emits it itself,
    // and such a connection would recurse without end.
    connect(this, &CCEqPanel_input10::eqDragFreqAndGain, this, &CCEqPanel_input10::onEqDragFreqAndGain);
    connect(this, &CCEqPanel_input10::eqDragQVal, this, &CCEqPanel_input10::onEqDragQVal);
    connect(this, &CCEqPanel_input10::eqFromUsb, this, &CCEqPanel_input10::onEqFromUsb);
    connect(this, &CCEqPanel_input10::saveRestoreAllGain, this, &CCEqPanel_input10::onSaveRestoreAllGain);
}

QList<CCEQGainRowBase*> CCEqPanel_input10::baseRows() const
{
    QList<CCEQGainRowBase*> rows;
    for (CCEQGainSingleCh_input* r : m_list)
        rows << r;
    return rows;
}

void CCEqPanel_input10::translateLabels()
{
    const QString texts[9] = {tr("序号"), tr("类型"), tr("频率"), tr("Q值"), tr("增益"), QStringLiteral("+15"),
        QStringLiteral("0dB"), QStringLiteral("-15"), tr("直通")};
    for (int i = 0; i < 9; ++i)
        m_labels[i]->setText(texts[i]);
}

void CCEqPanel_input10::sendEqAllParam()
{
    // Reads the rows back, so the table has m_bands entries.
    QVector<EqBandParam> table = EqBandRows::params(baseRows());
    emit eqAllParam(m_chn, table.data());
}

void CCEqPanel_input10::onEqParamsChange(int kind, double freq, double q, double gain, bool bypass)
{
    const int index = m_list.indexOf(static_cast<CCEQGainSingleCh_input*>(sender()));
    if (index < 0)
        return;
    qDebug() << "CCEqPanel_input10::onEqParamsChange"
             << " ch: " << m_chn << " index: " << index << " kind: " << kind << " freq: " << freq << " q: " << q
             << " gain: " << gain << " bypass: " << bypass;
    emit eqChange(index, kind, freq, q, gain, bypass);
    sendEqAllParam();
}

void CCEqPanel_input10::onEqAllParam(int chn, void* param)
{
    qDebug() << "CCEqPanel_input10::onEqAllParam"
             << " from: " << chn << " ch: " << m_chn;
    if (!param)
        return;
    const auto* table = static_cast<const EqBandParam*>(param);
    // The sender's array needs m_bands entries, one for each row; both the load and the copy below
    // read that many.
    loadBands(baseRows(), table);
    QVector<EqBandParam> copy(table, table + m_bands);
    emit eqAllParamForUsbAndBuf(m_chn, copy.data());
}

void CCEqPanel_input10::onEqReset(int chn)
{
    if (chn != m_chn)
        return;
    qDebug() << "CCEqPanel_input10::onEqReset"
             << " ch: " << chn;
    // The defaults are in the rows before eqReset reaches them.
    resetBands(baseRows(), InputBandCentres);
    emit eqReset(chn);
}

void CCEqPanel_input10::onEqDragFreqAndGain(int ch, int index, double freq, double gain)
{
    if (ch == m_chn)
        dragBand(baseRows(), index, freq, gain);
}

void CCEqPanel_input10::onEqDragQVal(int ch, int index, double qval)
{
    if (ch == m_chn)
        dragBandQ(baseRows(), index, qval);
}

void CCEqPanel_input10::onEqFromUsb(int chn, int index, int kind, int freq, double gain, double qval, bool bypass)
{
    if (chn == m_chn)
        bandFromDevice(baseRows(), index, {kind, freq, qval, gain, bypass});
}

void CCEqPanel_input10::onSaveRestoreAllGain(bool flg)
{
    qDebug() << "CCEqPanel_input10::onSaveRestoreAllGain"
             << " ch: " << m_chn << " flg: " << flg;
    // The same save and restore as in the output table, with this panel's own flag to guard the
    // saved values.
    QVector<char> flags = saveOrRestore(baseRows(), flg, &m_allBypassed);
    emit allEqGain(m_chn, flags.data());
    emit bypassAllChanged(!flg);
}

bool CCEqPanel_input10::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && EqBandRows::arrowKey(baseRows(), watched, event, "CCEqPanel_input10"))
        return true;
    return QWidget::eventFilter(watched, event);
}

void CCEqPanel_input10::layoutChildren()
{
    const int w = width();
    const int h = height();
    const int d = h / 2;
    // The upper half is shared by five captions and the rest sit in the lower half. At height 480,
    // d is 240 and e is 47, so the first five lie at 0, 47, 94, 141 and 188.
    const int e = (d - 2) / 5;
    const int ys[9] = {0, e, 2 * e, 3 * e, 4 * e, d, (d - 2) + (d - 2) / 2 - 15, 2 * (d - 2) - 35, h - 18};
    for (int i = 0; i < 9; ++i)
        m_labels[i]->move(0, ys[i]);
    // The rows start where the caption column ends: a longer caption ("Bypass") would touch them.
    const int left = kCaptionWidth;
    // Divides by kInputBands rather than m_bands, so a table with fewer bands keeps the same row
    // width and leaves the right side empty. The remainder of the division stays unused too.
    const int rowWidth = (w - left) / kInputBands;
    for (int i = 0; i < m_list.size(); ++i)
        m_list[i]->setGeometry(left + i * rowWidth, 0, rowWidth, h);
}

void CCEqPanel_input10::paintEvent(QPaintEvent*)
{
    // Paints nothing itself; it only puts captions and rows back in place.
    layoutChildren();
}

void CCEqPanel_input10::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutChildren();
}

void CCEqPanel_input10::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        translateLabels();
        update();
    }
    QWidget::changeEvent(event);
}
