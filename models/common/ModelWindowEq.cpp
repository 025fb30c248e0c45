// EQ bands and crossover sections: stored, sent when changed, repeated on the tied outputs.

#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "eq/CCEqPanel.h"
#include "eq/CCFilter.h"
#include "eq/EqImportRefusal.h"
#include "models/common/ModelWindow.h"

#include <QDebug>
#include <cmath>

// A drag reaches only the tables of the outputs it changes, not every table.
CCEqPanel* ModelWindow::eqTableOf(int ch) const
{
    // An index outside the list gives a null pointer, and the cast passes null on, so callers test
    // the result before they use the table.
    return qobject_cast<CCEqPanel*>(m_eqPanels.value(ch));
}

// Gate for the three usbEqParams overloads: null means the edit is neither stored nor sent. The
// index is checked against outputs() as well as kMaxOutputs, so a larger output count cannot reach
// past the output array.
EqBandRecord* ModelWindow::storedBand(int ch, int index)
{
    if (!sendingAllowed("usbEqParams"))
        return nullptr;
    if (ch < 0 || ch >= outputs() || ch >= kMaxOutputs || index < 0 || index >= kOutputBands) {
        qDebug().noquote() << where("usbEqParams") << "error!!!!";
        return nullptr;
    }
    return &LivePresetImage.out[ch].eq[index];
}

// Turns the panel's values into the record's codes and compares those, so a change too small to
// alter a code sends nothing. The bypass state has no field of its own here: it travels inside the
// kind byte.
void ModelWindow::usbEqParams(int ch, int index, int kind, double freq, double q, double gain, bool bypass)
{
    qDebug().noquote() << where("usbEqParams") << "[ch,index,kind，freq,q,gain,device]" << ch << index << kind << freq
                       << q << gain << 0x88;
    EqBandRecord* stored = storedBand(ch, index);
    if (!stored)
        return;
    EqBandRecord& band = *stored;
    const uint8_t kindByte = kindToByte(kind, bypass);
    // The fraction is cut off, not rounded: 1000.9 is compared and stored as 1000.
    const int freqValue = int(freq);
    const int gainCode = gainToCode(gain);
    const int qCode = qToCode(q);
    if (band.freq == freqValue && band.kindByte == kindByte && band.gainCode == gainCode && band.qCode == qCode)
        return;
    // The send below gets just the output and band numbers, not the values, so the record has to
    // be filled before it.
    band.kindByte = kindByte;
    band.freq = uint16_t(freqValue);
    band.gainCode = int16_t(gainCode);
    band.qCode = uint16_t(qCode);
    m_dsp->dsp_send_out_eq_para(ch, index);
}

// Q alone: the band's kind byte, frequency and gain stay as stored. A drag can therefore reach
// tied outputs without copying the rest of the band to them.
void ModelWindow::usbEqParams(int ch, int index, double q)
{
    EqBandRecord* stored = storedBand(ch, index);
    if (!stored)
        return;
    EqBandRecord& band = *stored;
    const int qCode = qToCode(q);
    if (band.qCode == qCode)
        return;
    band.qCode = uint16_t(qCode);
    m_dsp->dsp_send_out_eq_para(ch, index);
}

// Frequency and gain together, as one drag moves both. Q and the kind byte, with its bypass state,
// keep their stored values.
void ModelWindow::usbEqParams(int ch, int index, double freq, double gain)
{
    qDebug() << "usbEqParams(int ch, int index, double freq, double gain)";
    EqBandRecord* stored = storedBand(ch, index);
    if (!stored)
        return;
    EqBandRecord& band = *stored;
    const int freqValue = int(freq);
    const int gainCode = gainToCode(gain);
    if (band.freq == freqValue && band.gainCode == gainCode)
        return;
    band.freq = uint16_t(freqValue);
    band.gainCode = int16_t(gainCode);
    m_dsp->dsp_send_out_eq_para(ch, index);
}

// Shared path of the four usbFilter slots. highPass picks the record, the name in the log and the
// send. As with the EQ bands, a setting equal to the stored one ends here without a send.
void ModelWindow::storeFilter(int ch, bool highPass, int type, int freq, int oct, bool freqOnly)
{
    const char* slot = highPass ? "usbFilterHipass" : "usbFilterLopass";
    if (!sendingAllowed(slot))
        return;
    if (!ties().valid(ch)) {
        qDebug().noquote() << where(slot) << "error!!!!";
        return;
    }
    OutputChannelRecord& out = LivePresetImage.out[ch];
    PassFilterRecord& f = highPass ? out.highPass : out.lowPass;
    // The frequency-only slots pass 0 for type and oct. Without this branch, a drag to 80 would
    // also overwrite the stored type and slope with those zeros.
    if (freqOnly) {
        if (f.freq == freq)
            return;
        f.freq = uint16_t(freq);
    } else {
        if (f.type == type && f.freq == freq && f.slope == oct)
            return;
        f.type = uint8_t(type);
        f.freq = uint16_t(freq);
        f.slope = uint8_t(oct);
    }
    if (highPass)
        m_dsp->dsp_send_highpass_para(ch);
    else
        m_dsp->dsp_send_lowpass_para(ch);
}

void ModelWindow::usbFilterHipass(int ch, int freq)
{
    storeFilter(ch, true, 0, freq, 0, true);
}

void ModelWindow::usbFilterHipass(int ch, int type, int freq, int oct)
{
    storeFilter(ch, true, type, freq, oct, false);
}

void ModelWindow::usbFilterLopass(int ch, int freq)
{
    qDebug().noquote() << where("usbFilterLopass") << "chn:" << ch << "freq:" << freq;
    storeFilter(ch, false, 0, freq, 0, true);
}

void ModelWindow::usbFilterLopass(int ch, int type, int freq, int oct)
{
    storeFilter(ch, false, type, freq, oct, false);
}

// The signal does not carry the output, so it is found from the position of the sending table in
// m_eqPanels. A sender not in the list gives -1, which is taken as output 0.
void ModelWindow::onEqChange(int index, int kind, double freq, double q, double gain, bool bypass)
{
    int ch = m_eqPanels.indexOf(qobject_cast<QWidget*>(sender()));
    if (ch < 0)
        ch = 0;
    onEqChangeOf(ch, index, kind, freq, q, gain, bypass);
}

// During a reload nothing is emitted, stored or sent. Otherwise eqChange goes out once, for the
// edited output, while its followers get the same values through usbEqParams.
void ModelWindow::onEqChangeOf(int ch, int index, int kind, double freq, double q, double gain, bool bypass)
{
    qDebug().noquote() << where("onEqChange") << "CH:" << ch;
    if (m_reloading > 0)
        return;
    emit eqChange(ch, index, kind, freq, q, gain, bypass);
    // The scope lasts until the function returns, so it spans the sends of the edited output and
    // of its followers.
    const FrameBatch::Scope batch(m_toWorker);
    usbEqParams(ch, index, kind, freq, q, gain, bypass);
    for (int t : ties().followers(TieEdit::Eq, ch))
        usbEqParams(t, index, kind, freq, q, gain, bypass);
}

// p must point to kOutputBands entries of EqBandParam: the void pointer carries no length, and
// applyTable reads that many.
void ModelWindow::onEqAllParamForUsbAndBuf(int chn, void* p)
{
    qDebug().noquote() << where("onEqAllParamForUsbAndBuf") << chn;
    if (!p || !sendingAllowed("onEqAllParamForUsbAndBuf") || !ties().valid(chn))
        return;
    const auto* table = static_cast<const EqBandParam*>(p);
    // A table copied from the edited output's: the copies reach every tied output themselves.
    applyTable(chn, table, false);
}

// Does not check chn or table itself, so callers must do so first. With sendAll false, a band
// equal to its record is skipped: if two bands differ, two are sent. With sendAll true, all
// kOutputBands go out.
void ModelWindow::applyTable(int chn, const EqBandParam* table, bool sendAll)
{
    const FrameBatch::Scope batch(m_toWorker);
    for (int i = 0; i < kOutputBands; ++i) {
        EqBandRecord& band = LivePresetImage.out[chn].eq[i];
        if (!sendAll && sameBand(band, table[i]))
            continue;
        band = toEqBandRecord(table[i]);
        m_dsp->dsp_send_out_eq_para(chn, i);
    }
}

void ModelWindow::onEqDragFreqAndGain(int index, double freq, double gain)
{
    qDebug().noquote() << where("onEqDragFreqAndGain");
    if (m_reloading > 0)
        return;
    const FrameBatch::Scope batch(m_toWorker);
    // The current output has no send of its own here, so reach() has to include it, unlike the
    // followers() loops, which come after a separate call for the edited output.
    for (int t : ties().reach(TieEdit::Eq, m_currentCh)) {
        // The table is shown the whole-number frequency that the record will hold: 250.7 appears
        // and is stored as 250. An output without a table is still stored and sent.
        if (CCEqPanel* table = eqTableOf(t))
            emit table->eqDragFreqAndGain(t, index, int(freq), gain);
        usbEqParams(t, index, freq, gain);
    }
}

void ModelWindow::onEqDragQVal(int index, double qval)
{
    if (m_reloading > 0)
        return;
    const FrameBatch::Scope batch(m_toWorker);
    for (int t : ties().reach(TieEdit::Eq, m_currentCh)) {
        if (CCEqPanel* table = eqTableOf(t))
            emit table->eqDragQVal(t, index, qval);
        usbEqParams(t, index, qval);
    }
}

// Sends the whole table, even bands the record already holds, then reports the result to the
// panels.
void ModelWindow::onEqChangeByImport(int chn, void* p)
{
    if (!p || !ties().valid(chn))
        return;
    const EqBandParam* table = static_cast<const EqBandParam*>(p);
    applyTable(chn, table, true);
    for (int j = 0; j < kOutputBands; ++j) {
        // Read back from the record rather than from p, so the panels show the values after
        // conversion to the record's codes.
        const EqBandParam b = toEqBandParam(LivePresetImage.out[chn].eq[j]);
        emit eqFromUsb(chn, j, b.kind, b.freq, b.gain, b.q, b.bypass);
    }
    // p is passed on as it came. From onEqImport it is a local array, which ends with that call.
    emit eqChAllFromUsb(chn, p);
}

void ModelWindow::onEqImport(QString filename)
{
    EqBandParam table[kOutputBands];
    // Gives each band a defined value before the import is handed the table.
    for (int i = 0; i < kOutputBands; ++i)
        table[i] = defaultOutputBand(i);
    // Nothing has been applied yet, so a refused file leaves records and panels as they were.
    if (!EqImportRefusal::importBands(filename, table, kOutputBands))
        return;
    onEqChangeByImport(m_currentCh, table);
    if (!protocolReady())
        return;
    for (int t : ties().followers(TieEdit::Eq, m_currentCh))
        onEqChangeByImport(t, table);
}

// flgs 1 resets the current output and its followers, 2 resets all outputs; other values do
// nothing.
void ModelWindow::onEqReset(int flgs)
{
    qDebug().noquote() << where("onEqReset");
    if (!showsTheUnit("onEqReset"))
        return;
    if (flgs == 1) {
        emit eqReset(m_currentCh);
        eqResetChnParamsBufAndForUsb(m_currentCh);
        // Every tied output, each once.
        for (int c : ties().followers(TieEdit::Eq, m_currentCh)) {
            emit eqReset(c);
            eqResetChnParamsBufAndForUsb(c);
        }
    } else if (flgs == 2) {
        for (int c = 0; c < outputs(); ++c)
            emit eqReset(c);
        // 255 stands for all outputs and leads to a single reset send instead of one per output.
        eqResetChnParamsBufAndForUsb(255);
        m_recordView->allFlat();
    }
}

void ModelWindow::onEqAllGainIsZero(bool flg)
{
    m_recordView->takeFlatReport(m_eqPanels.indexOf(qobject_cast<QWidget*>(sender())), flg);
}

// Changes the record without sending. Each band returns to its own default, built from its entry
// in IsoBandFreqs.
void ModelWindow::eqResetChnParamsBuf(int ch)
{
    qDebug().noquote() << where("eqResetChnParamsBuf") << ch;
    if (!protocolReady() || !ties().valid(ch))
        return;
    for (int b = 0; b < kOutputBands; ++b)
        LivePresetImage.out[ch].eq[b] = defaultBandRecord(IsoBandFreqs[b]);
}

void ModelWindow::eqResetChnParamsBufAndForUsb(int ch)
{
    qDebug().noquote() << where("eqResetChnParamsBufAndForUsb") << ch;
    if (!protocolReady())
        return;
    // Handled before the valid() test because 255 is a marker, not an output number.
    if (ch == 255) {
        for (int c = 0; c < outputs(); ++c)
            eqResetChnParamsBuf(c);
        m_dsp->dsp_send_eq_reset_para(0, 255);
        return;
    }
    if (!ties().valid(ch))
        return;
    eqResetChnParamsBuf(ch);
    // The reset command counts outputs from 1, so output 0 goes out as 1 and output 5 as 6. One
    // command covers the whole output, with no send per band.
    m_dsp->dsp_send_eq_reset_para(0, ch + 1);
}

// index 0 is the high-pass section, anything else the low-pass. Tied outputs take the dragged
// frequency but keep their own type and slope.
void ModelWindow::onFilterDragFreq(int index, int freq)
{
    if (m_reloading > 0)
        return;
    for (int t : ties().reach(TieEdit::Crossover, m_currentCh)) {
        if (auto* filter = qobject_cast<CCFilter*>(m_filterPanels.value(t)))
            filter->onFilterDragFreq(t, index, freq);
        if (index == 0)
            usbFilterHipass(t, freq);
        else
            usbFilterLopass(t, freq);
    }
}

// Unlike a drag, this copies type, frequency and slope to the followers, replacing whatever they
// had in this section.
void ModelWindow::onHighpassChange(int chn, int type, int freq, int oct)
{
    qDebug().noquote() << where("onHighpassChange") << "chn " << chn << " type " << type << " freq " << freq << " oct "
                       << oct;
    if (m_reloading > 0)
        return;
    usbFilterHipass(chn, type, freq, oct);
    for (int t : ties().followers(TieEdit::Crossover, chn))
        usbFilterHipass(t, type, freq, oct);
}

// Low-pass counterpart of onHighpassChange; the high-pass section of the tied outputs is left
// alone.
void ModelWindow::onLowpassChange(int chn, int type, int freq, int oct)
{
    if (m_reloading > 0)
        return;
    usbFilterLopass(chn, type, freq, oct);
    for (int t : ties().followers(TieEdit::Crossover, chn))
        usbFilterLopass(t, type, freq, oct);
}
