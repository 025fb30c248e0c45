// Changes of one output (level, mute, phase, delay, routing, mix, name, solo) and of the
// window-wide settings, stored in the live record and sent, then repeated on the tied outputs.

#include "controls/CCMixInputVolSlider.h"
#include "controls/CCSceneAndMiscPanel.h"
#include "controls/ChannelTables.h"
#include "controls/LevelEntry.h"
#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "models/common/ModelWindow.h"
#include "models/common/SoloState.h"
#include "models/common/WindowTables.h"

#include <QDebug>
#include <QTimer>
#include <cmath>
#include <functional>
#include <utility>

namespace {
// Attenuation bits of a level in dB: the strips show the same code, cut to 15 bits.
int levelBits(double dB)
{
    return LevelEntry::code(dB) & 0x7FFF;
}
} // namespace

void ModelWindow::bufChnVolCpy(int dst, int src)
{
    qDebug() << "dst:" << dst << " src:" << src;
    if (!protocolReady())
        return;
    if (!ties().valid(dst) || !ties().valid(src))
        return;
    LivePresetImage.out[dst].muteVolume = LivePresetImage.out[src].muteVolume;
}

void ModelWindow::bufChnDelayCpy(int dst, int src)
{
    qDebug().noquote() << where("bufChnDelayCpy") << "dst:" << dst << "src:" << src;
    if (!protocolReady())
        return;
    if (!ties().valid(dst) || !ties().valid(src)) {
        qDebug().noquote() << where("bufChnDelayCpy") << "error!!!!";
        return;
    }
    LivePresetImage.out[dst].phaseDelay = LivePresetImage.out[src].phaseDelay;
}

bool ModelWindow::sendingAllowed(const char* slot)
{
    if (m_reloading > 0) {
        qDebug().noquote() << where(slot) << "shown from the device, not sent back";
        return false;
    }
    if (!showsTheUnit(slot))
        return false;
    return protocolReady();
}

bool ModelWindow::outputInRange(int ch, const char* slot) const
{
    if (ch >= 0 && ch < outputs() && ch < kMaxOutputs)
        return true;
    qDebug().noquote() << where(slot) << "error!!!!";
    return false;
}

void ModelWindow::onChdBchangeForUsb(int ch, double dB)
{
    qDebug().noquote() << where("onChdBchangeForUsb") << " ch: " << ch << " dB: " << dB;
    if (!sendingAllowed("onChdBchangeForUsb") || !outputInRange(ch, "onChdBchangeForUsb"))
        return;
    OutputChannelRecord& out = LivePresetImage.out[ch];
    out.muteVolume = withWordValue(out.muteVolume, levelBits(dB));
    m_dsp->dsp_send_volume_para(0, ch + 1);
    levelWordToTies(ch, false, [this, dB](int t) { emit chnDbSync(t, dB); });
}

void ModelWindow::levelWordToTies(int ch, bool mute, const std::function<void(int)>& show)
{
    for (int i : ties().followers(mute ? TieEdit::Mute : TieEdit::Level, ch)) {
        show(i);
        // Only the part that is sent: the tie's own mute (or level) stays what its device and strip show.
        copyLevelPart(i, ch, mute);
        if (mute) {
            if (!m_solo->active())
                m_dsp->dsp_send_mute_para(0, i + 1);
        } else {
            m_dsp->dsp_send_volume_para(0, i + 1);
        }
    }
}

void ModelWindow::copyLevelPart(int dst, int src, bool mute)
{
    if (!protocolReady() || !ties().valid(dst) || !ties().valid(src))
        return;
    // The record is packed: values, not references.
    const uint16_t from = LivePresetImage.out[src].muteVolume;
    const uint16_t to = LivePresetImage.out[dst].muteVolume;
    LivePresetImage.out[dst].muteVolume = mute ? withWordFlag(to, wordFlag(from)) : withWordValue(to, wordValue(from));
}

void ModelWindow::ondBChangeForUsbTVol(int dB)
{
    if (!sendingAllowed("ondBChangeForUsbTVol"))
        return;
    const int a = levelBits(dB);
    const uint16_t master = LivePresetImage.header.masterLevel;
    if (wordValue(master) == a)
        return;
    LivePresetImage.header.masterLevel = withWordValue(master, a);
    m_dsp->dsp_send_volume_para(0, 0xFF);
}

void ModelWindow::onTotalMuteForUsbTVol(bool isMute)
{
    if (!sendingAllowed("onTotalMuteForUsbTVol"))
        return;
    LivePresetImage.header.masterLevel = withWordFlag(LivePresetImage.header.masterLevel, isMute);
    m_dsp->dsp_send_mute_para(0, 0xFF);
}

void ModelWindow::onMuteChangeForUsb(int ch, int flags)
{
    qDebug().noquote() << where("onMuteChangeForUsb") << "ch:" << ch << " flg:" << flags;
    if (!sendingAllowed("onMuteChangeForUsb") || !outputInRange(ch, "onMuteChangeForUsb"))
        return;
    const bool on = flags != 0;
    OutputChannelRecord& out = LivePresetImage.out[ch];
    out.muteVolume = withWordFlag(out.muteVolume, on);
    // During a solo the unit's mutes are the solo's: the change is stored, here and on the ties,
    // and reaches the unit when the solo ends. A strip shows a mute the solo keeps playing unmuted.
    if (!m_solo->active())
        m_dsp->dsp_send_mute_para(0, ch + 1);
    // The popup's row of the output, and every view of its ties; the strip clicked too, which a
    // solo playing the output shows unmuted.
    if (m_solo->contains(ch))
        emit muteShown(ch, false);
    m_miscPanel->onMuteSync(ch, mutedShown(ch));
    levelWordToTies(ch, true, [this, on](int t) {
        const bool shown = on && !m_solo->contains(t);
        emit chnMuteSync(t, shown);
        m_miscPanel->onMuteSync(t, shown);
    });
    if (m_solo->active())
        keepInstallerMutes();
}

void ModelWindow::onMuteSyncByUI(int ch, int flags)
{
    emit muteShown(ch, flags != 0);
    onMuteChangeForUsb(ch, flags);
}

void ModelWindow::onPhaseChangeForUsb(int ch, int flags)
{
    qDebug().noquote() << where("onPhaseChangeForUsb") << "ch:" << ch << " flg:" << flags;
    if (!sendingAllowed("onPhaseChangeForUsb") || !outputInRange(ch, "onPhaseChangeForUsb"))
        return;
    const bool on = flags != 0;
    OutputChannelRecord& out = LivePresetImage.out[ch];
    out.phaseDelay = withWordFlag(out.phaseDelay, on);
    m_dsp->dsp_send_out_phase_para(ch);
    m_miscPanel->onPhaseSync(ch, on);
    for (int p : ties().followers(TieEdit::Phase, ch)) {
        emit chnPhaseSync(p, on);
        m_miscPanel->onPhaseSync(p, on);
        OutputChannelRecord& other = LivePresetImage.out[p];
        other.phaseDelay = withWordFlag(other.phaseDelay, on);
        m_dsp->dsp_send_out_phase_para(p);
    }
}

void ModelWindow::onPhaseSyncByUI(int ch, int flags)
{
    emit phaseShown(ch, flags != 0);
    onPhaseChangeForUsb(ch, flags);
}

void ModelWindow::ondelayChangeForUsb(int ch, int delay, int delt)
{
    qDebug().noquote() << where("ondelayChangeForUsb") << " ch: " << ch << " delay: " << delay << " delt:" << delt;
    if (!sendingAllowed("ondelayChangeForUsb") || !outputInRange(ch, "ondelayChangeForUsb"))
        return;
    // The strips show no more than the model's limit: the device must not hold more either.
    // The group moves by what the edited output really moved.
    const int wanted = delay;
    delay = clampedDelay(delay);
    delt -= wanted - delay;
    OutputChannelRecord& out = LivePresetImage.out[ch];
    // Only what changes is sent: a step at an end of the range moves nothing.
    if (wordValue(out.phaseDelay) != delay) {
        out.phaseDelay = withWordValue(out.phaseDelay, delay);
        m_dsp->dsp_send_out_delay_para(ch);
    }
    const TiedChannels t = ties();
    const int limit = std::min(m_profile.maxDelayShift, maxDelay());
    // The group moves by the same step; a bridged half takes its partner's delay once that has
    // moved, so that a pair keeps one delay.
    uint32_t moved = 1u << ch;
    for (int j : t.followers(TieEdit::Delay, ch)) {
        OutputChannelRecord& other = LivePresetImage.out[j];
        const int p = t.bridgePartner(j);
        const int old = wordValue(other.phaseDelay);
        // A member past the limit (typed, or set by the calculator) is not pulled down by a step up.
        const int d = p >= 0 && ((moved >> p) & 1u) ? wordValue(LivePresetImage.out[p].phaseDelay)
                                                    : TiedChannels::shiftedDelay(old, delt, limit);
        moved |= 1u << j;
        qDebug() << " same group:" << j;
        if (d == old)
            continue;
        other.phaseDelay = withWordValue(other.phaseDelay, d);
        emit chnDelaySync(j, d);
        m_dsp->dsp_send_out_delay_para(j);
    }
}

int ModelWindow::maxDelay() const
{
    return std::clamp(m_profile.maxDelaySamples, 0, 0x7FFF);
}

int ModelWindow::clampedDelay(int samples) const
{
    return std::clamp(samples, 0, maxDelay());
}

void ModelWindow::ondelaySyncByUI(int ch, int delay, int delt)
{
    const int shown = clampedDelay(delay);
    delt -= delay - shown;
    delay = shown;
    emit delayShown(ch, delay);
    ondelayChangeForUsb(ch, delay, delt);
}

void ModelWindow::onDelayCalResults(int u, QVector<int> delays)
{
    QDebug line = qDebug().noquote();
    line << where("onDelayCalResults");
    for (int i = 0; i < std::min(8, int(delays.size())); ++i)
        line << QStringLiteral("d%1:").arg(i + 1) << delays[i];
    if (!sendingAllowed("onDelayCalResults"))
        return;
    const int outs = std::min({outputs(), int(delays.size()), kMaxOutputs});
    const TiedChannels t = ties();
    uint32_t changed = 0;
    for (int i = 0; i < outs; ++i) {
        const int wanted = delays[i];
        delays[i] = clampedDelay(delays[i]);
        // A bridged pair drives one speaker: its right output keeps the left one's delay, as
        // the bridge gave it.
        for (int p : t.followers(TieEdit::CalculatedDelay, i)) {
            if (p < i)
                delays[i] = delays[p];
        }
        if (delays[i] != wanted)
            changed |= 1u << i;
        OutputChannelRecord& out = LivePresetImage.out[i];
        out.phaseDelay = withWordValue(out.phaseDelay, delays[i]);
        m_dsp->dsp_send_out_delay_para(i);
    }
    emit delayUnitShown(u);
    emit chnDelayFromEnv(delays.mid(0, outs));
    // The popup's rows take the calculator's own numbers after this: they are told again.
    showRecordsSoon(changed);
}

void ModelWindow::sendRoutingBits(int ch, uint32_t before, uint32_t after)
{
    const uint32_t changed = before ^ after;
    for (int i = 0; i < 32; ++i) {
        if ((changed >> i) & 1u)
            m_dsp->dsp_send_mute_para(i + 1, ch + 1);
    }
}

void ModelWindow::onSrcChangeForUsb(int ch, int flags)
{
    qDebug().noquote() << where("onSrcChangeForUsb") << "ch:" << ch << "flags:" << flags
                       << "bridges:" << QString::number(bridgeFlags(), 16);
    if (!sendingAllowed("onSrcChangeForUsb") || !outputInRange(ch, "onSrcChangeForUsb"))
        return;
    OutputChannelRecord& out = LivePresetImage.out[ch];
    const uint32_t word = uint32_t(flags);
    if (out.mixer_switch == word)
        return;
    const uint32_t before = out.mixer_switch;
    out.mixer_switch = word;
    sendRoutingBits(ch, before, word);
    for (int p : ties().followers(TieEdit::Routing, ch)) {
        const uint32_t old = LivePresetImage.out[p].mixer_switch;
        LivePresetImage.out[p].mixer_switch = word;
        emit chnSrcSwSync(p, flags);
        sendRoutingBits(p, old, word);
    }
}

void ModelWindow::onMusicSrcChange(int index)
{
    qDebug().noquote() << where("onMusicSrcChange") << "source:" << index;
    if (m_srcFromDevice) {
        m_srcFromDevice = false;
        emit musicSrcShown(index);
        return;
    }
    // The panels take the box entry, the device its own code for it.
    const int code = m_profile.sourceCodeForEntry(index);
    if (code < 0) {
        // A box without a selection (cleared or rebuilt) chooses no source.
        qDebug().noquote() << where("onMusicSrcChange") << "no source for entry" << index;
        return;
    }
    emit MusicSrcChange(code);
    emit musicSrcShown(index);
}

void ModelWindow::onChNameEdit(char* name, int chn)
{
    const QByteArray bytes(name ? name : "");
    qDebug().noquote() << where("onChNameEdit") << "name:" << bytes << " chn:" << chn;
    if (!showsTheUnit("onChNameEdit"))
        return;
    emit chNameEdit(bytes, chn);
}

void ModelWindow::onInputVolForUsb(int ch, int src, int dB)
{
    if (!sendingAllowed("onInputVolForUsb") || !outputInRange(ch, "onInputVolForUsb"))
        return;
    if (src < 0 || src >= kMixSources) {
        qDebug().noquote() << where("onInputVolForUsb") << "error!!!!";
        return;
    }
    const int level = std::clamp(-dB, 0, CCMixSliderRuler::kMaxAttenuation);
    uint8_t& cell = LivePresetImage.out[ch].mixer_volume[src];
    if (cell == level)
        return;
    cell = uint8_t(level);
    m_dsp->dsp_send_volume_para(src + 1, ch + 1);
    // A bridged pair plays each input at one level, as it has one routing.
    for (int p : ties().followers(TieEdit::Routing, ch))
        copyMixLevels(p, ch, src);
}

void ModelWindow::copyMixLevels(int dst, int src, int input)
{
    if (!ties().valid(dst) || !ties().valid(src))
        return;
    const int first = input < 0 ? 0 : input;
    const int last = input < 0 ? kMixSources - 1 : std::min(input, kMixSources - 1);
    for (int i = first; i <= last; ++i) {
        uint8_t& cell = LivePresetImage.out[dst].mixer_volume[i];
        const uint8_t from = LivePresetImage.out[src].mixer_volume[i];
        if (cell == from)
            continue;
        cell = from;
        m_dsp->dsp_send_volume_para(i + 1, dst + 1);
    }
}

void ModelWindow::onMixDbForUsb(int db)
{
    qDebug().noquote() << where("onMixDbForUsb") << db;
    if (!sendingAllowed("onMixDbForUsb"))
        return;
    m_dsp->dsp_send_mix_vol_para(db);
}

void ModelWindow::onHLThresDbForUsb(int db)
{
    qDebug().noquote() << where("onHLThresDbForUsb") << db;
    if (!sendingAllowed("onHLThresDbForUsb"))
        return;
    m_dsp->dsp_send_Mute_Thres_dB_para(1, db);
}

void ModelWindow::onAllGainChanged(bool flag)
{
    if (m_reloading > 0)
        return;
    m_dsp->dsp_send_eq_bypass_para(0, 0xFF, !flag);
}

void ModelWindow::onSplineActivedChnForUsb(int splineFlags)
{
    qDebug().noquote() << where("onSplineActivedChnForUsb") << QString::number(splineFlags, 16);
    if (!sendingAllowed("onSplineActivedChnForUsb"))
        return;
    LivePresetImage.header.outChDisplaySet = uint16_t(splineFlags & 0xFFFF);
    m_dsp->dsp_send_actived_chn_para(splineFlags);
}
