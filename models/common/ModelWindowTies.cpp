// Bridged pairs, link groups, the sub-woofer group and delay groups.

#include "controls/CCSceneAndMiscPanel.h"
#include "controls/ChannelTables.h"
#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/RequestFrames.h"
#include "models/common/ModelWindow.h"
#include "models/common/SoloState.h"

#include <QDebug>
#include <cstring>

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
    sn &= int(m_profile.bridgeablePairs);
    if (!m_ties->setPairsBridged(sn, flg)) {
        qDebug().noquote() << where("onBridgeSlot") << "not a bridgeable pair";
        return;
    }
    qDebug() << "bridgeFlgs:" << bridgeFlags();
    if (!sendingAllowed("onBridgeSlot"))
        return;
    m_ties->storeBridges();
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
    // The right half takes the left one's level, mute, phase, delay, routing, mix levels and
    // crossover: the pair drives one speaker.
    const TiedChannels t = ties();
    const OutputChannelRecord& left = LivePresetImage.out[L];
    const uint16_t g = left.muteVolume;
    const uint16_t w = left.phaseDelay;
    for (int r : t.followers(TieEdit::Routing, L)) {
        OutputChannelRecord& right = LivePresetImage.out[r];
        bufChnVolCpy(r, L);
        // Shown as the solo plays it, on the strip and on the popup's row.
        emit chnMuteSync(r, mutedShown(r));
        m_miscPanel->onMuteSync(r, mutedShown(r));
        emit chnDbSync(r, wordValue(g) * -0.1);
        emit chnPhaseSync(r, wordFlag(w));
        bufChnDelayCpy(r, L);
        emit chnDelaySync(r, wordValue(w));
        const uint32_t oldSwitch = right.mixer_switch;
        right.mixer_switch = left.mixer_switch;
        emit chnSrcSwSync(r, int(left.mixer_switch));
        bufChnFilterCpy(r, L);

        m_dsp->dsp_send_volume_para(0, r + 1);
        if (!solo()->active())
            m_dsp->dsp_send_mute_para(0, r + 1);
        m_dsp->dsp_send_out_delay_para(r);
        m_dsp->dsp_send_out_phase_para(r);
        m_dsp->dsp_send_highpass_para(r);
        m_dsp->dsp_send_lowpass_para(r);
        sendRoutingBits(r, oldSwitch, right.mixer_switch);
        copyMixLevels(r, L);
    }
    // The right half took the left half's mute: the kept mutes of a running solo must say so,
    // or a link lost now would give the pair two mutes at the next opening.
    if (solo()->active())
        keepInstallerMutes();
    // The pair may join the sub-woofer group through either half: the whole group takes the
    // left half's level, so that it keeps one level.
    for (int i : t.followers(TieEdit::Level, L)) {
        if (t.samePair(i, L))
            continue;
        copyLevelPart(i, L, false);
        emit chnDbSync(i, wordValue(g) * -0.1);
        m_dsp->dsp_send_volume_para(0, i + 1);
    }
    if (solo()->contains(L) != solo()->contains(R)) {
        // During a solo the unit's mutes are the solo's, and a pair drives one speaker: a half in
        // solo takes its partner in. A pair both halves of which the solo leaves out stays muted.
        onSoloChange(solo()->contains(L) ? L : R, 1);
    }
    // The pair now ties the link groups of both halves into one set: it takes one tuning, the
    // current output's when it is in the set, else the left half's.
    const QVector<int> set = ties().followers(TieEdit::Eq, L);
    spreadTuning(m_currentCh == L || set.contains(m_currentCh) ? m_currentCh : L);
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
    // The strips show the click's words whether or not they may be sent.
    m_ties->showLinks(words);
    if (!sendingAllowed("onLinkGroupChangeByUI"))
        return;
    if (!m_ties->storeLinks(words))
        return;
    m_dsp->dsp_send_link_groups_para();
    reconcileCopyLinks();

    // An output that joined the current one's set takes its tuning, and so does every output
    // tied to it.
    if (chn != m_currentCh && ties().followers(TieEdit::Eq, m_currentCh).contains(chn)) {
        emit linkSync(m_currentCh);
        spreadTuning(m_currentCh);
    }
}

void ModelWindow::spreadTuning(int from)
{
    if (!ties().valid(from))
        return;
    // What the panel copies did not bring is copied and sent here, each band once.
    const OutputChannelRecord& src = LivePresetImage.out[from];
    for (int t : ties().followers(TieEdit::Eq, from)) {
        OutputChannelRecord& dst = LivePresetImage.out[t];
        for (int i = 0; i < kOutputBands; ++i) {
            if (std::memcmp(&dst.eq[i], &src.eq[i], sizeof dst.eq[i]) == 0)
                continue;
            dst.eq[i] = src.eq[i];
            m_dsp->dsp_send_out_eq_para(t, i);
        }
        if (std::memcmp(&dst.highPass, &src.highPass, sizeof dst.highPass) != 0) {
            dst.highPass = src.highPass;
            m_dsp->dsp_send_highpass_para(t);
        }
        if (std::memcmp(&dst.lowPass, &src.lowPass, sizeof dst.lowPass) != 0) {
            dst.lowPass = src.lowPass;
            m_dsp->dsp_send_lowpass_para(t);
        }
    }
    showRecordsSoon();
}

void ModelWindow::onGroupsChange(int* groups)
{
    if (!groups)
        return;
    m_ties->setGroupWord(0, uint16_t(groups[0]));
    if (!sendingAllowed("onGroupsChange"))
        return;
    // Only what changed is sent: a delay-group click touches no sub-woofer, and a Sub Setup
    // confirmed as it was touches nothing.
    const uint16_t sub = uint16_t(groups[0]);
    uint16_t delayWords[16];
    for (int i = 0; i < 16; ++i)
        delayWords[i] = uint16_t(groups[1 + i]);
    const WindowTies::GroupsStored stored = m_ties->storeGroups(sub, delayWords);
    const bool subChanged = stored.subWoofer;
    const bool delayChanged = stored.delay;
    if (subChanged)
        frameToWorker(subwooferRequest(sub).toByteArray());
    if (delayChanged)
        frameToWorker(delayGroupsRequest(delayWords).toByteArray());
    if (!subChanged)
        return;

    // A group whose members changed takes its first member's level, and so does every output
    // tied to it by a bridge.
    int j = 0;
    while (j < outputs() && j < 16 && !((sub >> j) & 1))
        ++j;
    if (j >= outputs() || j >= 16)
        return;
    const double v = wordValue(LivePresetImage.out[j].muteVolume) * -0.1;
    for (int i : ties().followers(TieEdit::Level, j)) {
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
    m_ties->clearGroups();
    emit groupsChangeFromEnv(m_ties->groupsBlock());
    resetCopyLinks();
}
