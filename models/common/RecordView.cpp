#include "models/common/RecordView.h"

#include "device/EqBandCodes.h"
#include "device/PresetImage.h"
#include "eq/CCEqPanel.h"
#include "eq/CCFilter.h"
#include "eq/CCSPlineChart.h"
#include "eq/CCSPlineEqPanel.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelProfile.h"
#include "models/common/SoloState.h"

#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

RecordView::RecordView(
    const ModelProfile& profile, const PresetImage& record, const SoloState* solo, Hooks hooks, QObject* parent)
    : QObject(parent)
    , m_profile(profile)
    , m_record(record)
    , m_solo(solo)
    , m_hooks(std::move(hooks))
    , m_flatEqMask(outputsMask(profile.outputs))
{ }

void RecordView::showSoon(uint32_t forced)
{
    m_forced |= forced;
    showSoonFor(~0u);
}

void RecordView::showSoonFor(uint32_t outputs)
{
    m_soon |= outputs;
    if (m_pending)
        return;
    m_pending = true;
    // Once the edit and every copy its panels pass on have run: each output is shown once.
    QTimer::singleShot(0, this, [this] {
        if (m_pending)
            show(m_soon);
    });
}

bool RecordView::recordBeingReplaced() const
{
    // A piecewise read or write of the live tuning fills the record: the reload at its end shows
    // it whole. A short write (store, delete, password) leaves the record as it is.
    switch (m_hooks.transfer ? m_hooks.transfer() : DSPCommunicator::Transfer::None) {
    case DSPCommunicator::Transfer::OpeningRead:
    case DSPCommunicator::Transfer::Recall:
    case DSPCommunicator::Transfer::PresetWrite:
    case DSPCommunicator::Transfer::FactoryReset:
        return true;
    default:
        return false;
    }
}

void RecordView::replyTaken()
{
    if (m_waits && !recordBeingReplaced())
        showSoon();
}

void RecordView::show(uint32_t outputs)
{
    m_pending = false;
    m_soon = 0;
    // A record half read, or one the mask hides, is not shown: the reload after it shows all.
    if (recordBeingReplaced() || (m_hooks.tuningHidden && m_hooks.tuningHidden())) {
        // Shown once it may be: a reply after the transfer's end runs the refresh again.
        m_waits = true;
        return;
    }
    m_waits = false;
    const uint32_t forced = std::exchange(m_forced, 0);
    // Shown, never sent: the panels answer some of these with their change signals.
    if (m_hooks.beginShown)
        m_hooks.beginShown();
    outputs |= forced;
    for (int c = 0; c < std::min(m_profile.outputs, kMaxOutputs); ++c) {
        if ((outputs >> c) & 1u)
            showOutput(c, (forced >> c) & 1u);
    }
    showCurves(outputs);
    if (m_hooks.endShown)
        m_hooks.endShown();
}

void RecordView::showOutput(int c, bool all)
{
    // Each panel is told where it shows other than the record, compared in the record's codes.
    const OutputChannelRecord& now = m_record.out[c];
    auto* table = qobject_cast<CCEqPanel*>(m_views.tables.value(c));
    const QVector<EqBandParam> bands = table && !all ? table->bandList()->shownBands() : QVector<EqBandParam> {};
    for (int i = 0; i < kOutputBands; ++i) {
        if (!all && i < bands.size() && sameBand(now.eq[i], bands[i]))
            continue;
        const EqBandParam b = toEqBandParam(now.eq[i]);
        emit eqFromUsb(c, i, b.kind, b.freq, b.gain, b.q, b.bypass);
    }
    auto* editor = qobject_cast<CCFilter*>(m_views.crossovers.value(c));
    for (const bool highPass : {true, false}) {
        const PassFilterRecord& r = highPass ? now.highPass : now.lowPass;
        if (all || !editor || !editor->shows(highPass, r.type, r.freq, r.slope))
            emit filterParamsFromEnv(c, highPass ? 0 : 1, r.type, r.freq, r.slope);
    }
    const ModelChnStrip* strip = m_views.strips ? m_views.strips->strip(c) : nullptr;
    const bool told = all || !strip;
    const uint16_t level = now.muteVolume;
    const int tenths = wordValue(level);
    if (told || std::lround(-strip->dBValue() * 10) != tenths)
        emit chnDbSync(c, tenths * -0.1);
    // During a solo the strips show the solo; its end shows every stored mute.
    const bool muted = wordFlag(level);
    if (!(m_solo && m_solo->active()) && (told || strip->muteBtn()->isChecked() != muted))
        emit chnMuteSync(c, muted);
    const uint16_t word = now.phaseDelay;
    const bool inverted = wordFlag(word);
    if (told || strip->phaseBtn()->isChecked() != inverted)
        emit chnPhaseSync(c, inverted);
    // The field holds a delay within its range; one beyond it is shown at its end.
    const int samples = wordValue(word);
    if (told || strip->delay() != strip->delayShownFor(samples))
        emit chnDelaySync(c, samples);
    const uint32_t sources = now.mixer_switch;
    if (told || strip->srcFlags() != sources)
        emit chnSrcSwSync(c, int(sources));
}

void RecordView::showCurves(uint32_t outputs)
{
    // The chart copies along the ties it knows as it takes each channel; a record keeps its own.
    CCSPlineChartBase* chart = m_views.editor ? m_views.editor->chart() : nullptr;
    if (!chart)
        return;
    for (int c = 0; c < std::min({m_profile.outputs, kMaxOutputs, chart->channelCount()}); ++c) {
        if (!((outputs >> c) & 1u))
            continue;
        const OutputChannelRecord& rec = m_record.out[c];
        EqBandParam bands[kOutputBands];
        bool same = true;
        for (int i = 0; i < kOutputBands; ++i) {
            bands[i] = toEqBandParam(rec.eq[i]);
            same = same && (i >= chart->bandCount() || sameBand(rec.eq[i], chart->bands(c)[i]));
        }
        const PassFilterParam hp = toPassFilterParam(rec.highPass);
        const PassFilterParam lp = toPassFilterParam(rec.lowPass);
        const auto samePass = [](const PassFilterParam& a, const PassFilterParam& b) {
            return a.type == b.type && a.freq == b.freq && a.oct == b.oct;
        };
        if (chart->config().crossover)
            same = same && samePass(hp, chart->highpass(c)) && samePass(lp, chart->lowpass(c));
        if (same)
            continue;
        // The editor places the handles of the current channel from what the chart then holds.
        if (c == chart->currentChannel())
            emit eqChAllFromUsb(c, bands);
        chart->showChannel(c, bands, hp, lp);
    }
}

void RecordView::takeFlatReport(int c, bool flat)
{
    if (c < 0 || c >= 31)
        return;
    if (flat)
        m_flatEqMask |= 1 << c;
    else
        m_flatEqMask &= ~(1 << c);
    if (m_profile.flatEqReportsToBypass)
        emit eqAllGainIsZero(m_flatEqMask == outputsMask(m_profile.outputs));
}

void RecordView::allFlat()
{
    m_flatEqMask = outputsMask(m_profile.outputs);
    emit eqAllGainIsZero(true);
}
