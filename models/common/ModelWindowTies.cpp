// Bridged pairs, link groups, the sub-woofer group and delay groups.

#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "models/common/ModelWindow.h"
#include "models/common/WindowTables.h"

#include <QDebug>

void ModelWindow::bufChnFilterCpy(int dst, int src)
{
    qDebug().noquote() << where("bufChnFilterCpy") << "dst:" << dst << "src:" << src;
    if (!protocolReady())
        return;
    if (!ties().valid(dst) || !ties().valid(src)) {
        qDebug().noquote() << where("bufChnFilterCpy") << "error!!!!";
        return;
    }
    LivePresetImage.out[dst].highPass = LivePresetImage.out[src].highPass;
    LivePresetImage.out[dst].lowPass = LivePresetImage.out[src].lowPass;
}

void ModelWindow::onBridgeSlot(int sn, bool flg)
{
    qDebug().noquote() << where("onBridgeSlot") << "SN:" << sn << " FLG:" << (flg ? "true" : "false");
    // A pair the model cannot bridge has no switch: nothing may tie its outputs.
    sn &= int(m_profile.bridgeablePairs);
    if (sn == 0) {
        qDebug().noquote() << where("onBridgeSlot") << "not a bridgeable pair";
        return;
    }
    if (flg)
        m_bridgeFlgs |= sn;
    else
        m_bridgeFlgs &= ~sn;
    qDebug() << "bridgeFlgs:" << m_bridgeFlgs;
    if (!sendingAllowed("onBridgeSlot"))
        return;
    LivePresetImage.header.bridges
        = TiedChannels::withBridgeFlags(LivePresetImage.header.bridges, m_bridgeFlgs, m_profile.bridgeablePairs);
    m_dsp->dsp_send_bridge_para();
    // Unbridging drops the pair's copy paths too: the reconcile keeps only what the ties need.
    reconcileCopyLinks();
    if (!flg)
        return;

    // The band tables and crossover editors of a bridgeable pair re-send to their partner.
    if (m_profile.pairBridgeable(m_currentCh / 2))
        emit bridgeSync(m_currentCh);

    int k = 0;
    while (k < 31 && !((sn >> k) & 1))
        ++k;
    const int L = 2 * k;
    const int R = L + 1;
    if (!ties().valid(L) || !ties().valid(R))
        return;
    OutputChannelRecord& left = LivePresetImage.out[L];
    OutputChannelRecord& right = LivePresetImage.out[R];
    const uint16_t g = left.muteVolume;
    const uint16_t w = left.phaseDelay;
    emit chnMuteSync(R, wordFlag(g));
    bufChnVolCpy(R, L);
    emit chnDbSync(R, wordValue(g) * -0.1);
    emit chnPhaseSync(R, wordFlag(w));
    bufChnDelayCpy(R, L);
    emit chnDelaySync(R, wordValue(w));
    const uint32_t oldSwitch = right.mixer_switch;
    right.mixer_switch = left.mixer_switch;
    emit chnSrcSwSync(R, int(left.mixer_switch));
    bufChnFilterCpy(R, L);

    m_dsp->dsp_send_volume_para(0, R + 1);
    m_dsp->dsp_send_mute_para(0, R + 1);
    m_dsp->dsp_send_out_delay_para(R);
    m_dsp->dsp_send_out_phase_para(R);
    m_dsp->dsp_send_highpass_para(R);
    m_dsp->dsp_send_lowpass_para(R);
    sendRoutingBits(R, oldSwitch, right.mixer_switch);
}

void ModelWindow::onLinkGroupChangeByUI(int chn, const QVector<quint16>& words)
{
    QDebug head = qDebug().noquote();
    head << where("onLinkGroupChangeByUI") << chn;
    {
        QDebug line = qDebug();
        for (int i = 0; i < std::min(4, int(words.size())); ++i)
            line << words[i];
    }
    if (!sendingAllowed("onLinkGroupChangeByUI"))
        return;
    const int n = std::min({int(words.size()), m_profile.linkWords > 0 ? m_profile.linkWords : outputs(), 16});
    for (int i = 0; i < n; ++i)
        LivePresetImage.header.linkGroups[i] = uint16_t(words[i]);
    m_dsp->dsp_send_link_groups_para();
    reconcileCopyLinks();

    const TiedChannels t = ties();
    const uint16_t word = t.linkWordOf(m_currentCh);
    if (t.valid(chn) && chn != m_currentCh && ((word >> chn) & 1u)) {
        emit linkSync(m_currentCh);
        bufChnFilterCpy(chn, m_currentCh);
        m_dsp->dsp_send_highpass_para(chn);
        m_dsp->dsp_send_lowpass_para(chn);
    }
}

void ModelWindow::onGroupsChange(int* groups)
{
    if (!groups)
        return;
    setGroupsMirrorWord(0, uint16_t(groups[0]));
    if (!sendingAllowed("onGroupsChange"))
        return;
    LivePresetImage.header.subWooferValues = uint16_t(groups[0]);
    for (int i = 0; i < 16; ++i) {
        setGroupsMirrorWord(1 + i, uint16_t(groups[1 + i]));
        LivePresetImage.header.delayLinkGroups[i] = uint16_t(groups[1 + i]);
    }
    // The worker gets its own copy: the panel's array is gone once the signal returns.
    emit groupsToWorker(QVector<int>(groups, groups + kGroupsWords));

    const TiedChannels t = ties();
    int j = -1;
    for (int i = 0; i < t.outputs; ++i) {
        if ((groups[0] >> i) & 1) {
            j = i;
            break;
        }
    }
    if (j < 0)
        return;
    const double v = wordValue(LivePresetImage.out[j].muteVolume) * -0.1;
    QVector<int> later;
    for (int i = j + 1; i < t.outputs; ++i) {
        if ((groups[0] >> i) & 1)
            later << i;
    }
    // A member's bridge partner outside the group takes the level too: its pair keeps one level.
    for (int i : t.withPartners(later, j)) {
        copyLevelPart(i, j, false); // the level is what is sent; each member keeps its mute
        emit chnDbSync(i, v);
        m_dsp->dsp_send_volume_para(0, i + 1);
    }
}

void ModelWindow::clearTiesShown()
{
    const QVector<quint16> none(std::min(outputs(), 16), 0);
    emit chnLinkFromEnv(-1, none);
    emit bridgeSignalFromEnv(0);
    // Shown only: the unit keeps its groups until the preset that replaces them has arrived.
    clearGroupsMirror();
    emit groupsChangeFromEnv(GroupsMirror);
    resetCopyLinks();
}
