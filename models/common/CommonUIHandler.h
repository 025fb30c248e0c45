#pragma once

// The reload of the live record into every panel of a model window, and its reset to defaults.
// Window is the model window class (a ModelWindow), N its output count.

#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/EqBandCodes.h"
#include "models/common/ModelWindow.h"

#include <QDebug>
#include <algorithm>
#include <cstring>
#include <typeinfo>

template <class Window, int N> class CommonUIHandler
{
    static_assert(N > 0 && N <= kMaxOutputs, "output count beyond the record");

public:
    CommonUIHandler() = delete;

    static void onSceneDataReload(Window* w)
    {
        ModelWindow* mw = w;
        // Everything below is shown, never sent back: the panels answer some pushes with their
        // change signals, and the ties they would follow are still the ones being replaced.
        mw->beginReload();
        PresetImage& rec = LivePresetImage;
        const int outs = std::min(N, mw->outputs());

        // The ties first, so that nothing pushed below is copied along stale ones.
        // Only pairs the model can bridge tie outputs; the word keeps the other bits as stored.
        mw->takeBridgesFromRecord(rec.header.bridges);

        for (int c = 0; c < outs; ++c) {
            EqBandParam bands[kOutputBands];
            for (int b = 0; b < kOutputBands; ++b) {
                bands[b] = toEqBandParam(rec.out[c].eq[b]);
                emit mw->eqFromUsb(c, b, bands[b].kind, bands[b].freq, bands[b].gain, bands[b].q, bands[b].bypass);
            }
            emit mw->eqChAllFromUsb(c, bands);
            emit mw->chnNameFromEnv(c, readNameField(rec.out[c].name, int(sizeof rec.out[c].name)));
            const PassFilterRecord& hp = rec.out[c].highPass;
            const PassFilterRecord& lp = rec.out[c].lowPass;
            emit mw->filterParamsFromEnv(c, 0, hp.type, hp.freq, hp.slope);
            emit mw->filterParamsFromEnv(c, 1, lp.type, lp.freq, lp.slope);
        }

        mw->emitSceneNames(false);
        mw->setCurPreset(rec.header.currentSoundEffect);

        const uint16_t master = rec.header.masterLevel;
        qDebug() << "MuteVol:" << wordFlag(master);
        if (mw->masterPanel())
            mw->setMasterShown(wordFlag(master), -(wordValue(master) / 10));
        qDebug() << "SystemVol:" << master;

        qDebug() << "m_bridgeFlgs:" << mw->bridgeFlags();
        emit mw->bridgeSignalFromEnv(mw->bridgeFlags());
        emit mw->splineActivedChnFromEnv(rec.header.outChDisplaySet);

        QVector<uint> switches(outs);
        QVector<quint16> links(outs);
        QVector<int> delays(outs);
        QVector<double> levels(outs);
        int phase = 0, mute = 0;
        for (int c = 0; c < outs; ++c) {
            switches[c] = rec.out[c].mixer_switch;
            links[c] = rec.header.linkGroups[c];
            levels[c] = wordValue(rec.out[c].muteVolume) * -0.1;
            delays[c] = wordValue(rec.out[c].phaseDelay);
            if (wordFlag(rec.out[c].phaseDelay))
                phase |= 1 << c;
            if (wordFlag(rec.out[c].muteVolume))
                mute |= 1 << c;
        }
        emit mw->chnSrcSwFromEnv(switches);
        mw->showLinksFromRecord(links);

        mw->showMixAndThresholds(rec);

        emit mw->chnVolFromEnv(levels);
        emit mw->chnDelayFromEnv(delays);
        emit mw->chnPhaseFromEnv(phase);
        emit mw->chnMuteFromEnv(mute);

        // Every word, also those no strip colours: a group write sends the mirror back whole.
        // Word by word: the record is packed, and its words may lie on odd addresses.
        QVector<quint16> delayGroups(16);
        for (int i = 0; i < 16; ++i)
            delayGroups[i] = rec.header.delayLinkGroups[i];
        mw->showGroupsFromRecord(rec.header.subWooferValues, delayGroups);

        mw->reconcileCopyLinks();
        mw->recordsShown();
        mw->endReload();
    }

    static void resetSceneData(Window* w)
    {
        ModelWindow* mw = w;
        qDebug().noquote()
            << QStringLiteral("CommonUIHandler<class %1,%2>::resetSceneData").arg(mw->windowClass()).arg(N);
        uint8_t* b = LivePresetImage.bytes();
        std::memset(b + 21, 0, 103 - 21);
        std::memset(b + 104, 0, 7296 - 104);
        std::memset(b + 7420, 0, 7432 - 7420);

        PresetImage& rec = LivePresetImage;
        // The counts in the record come from the device: never beyond the model's own.
        const int outs = std::min({int(rec.info.numOut), N, mw->outputs()});
        const int ins = std::min({int(rec.info.numIn), kMaxInputs, mw->inputs()});
        for (int c = 0; c < outs; ++c) {
            for (int band = 0; band < kOutputBands; ++band)
                rec.out[c].eq[band] = defaultBandRecord(IsoBandFreqs[band]);
            // The crossovers at the ends of the band, switched off, as on a fresh unit: a file
            // saved from the reset tuning loads again.
            rec.out[c].highPass = toPassFilterRecord(defaultHighPass());
            rec.out[c].lowPass = toPassFilterRecord(defaultLowPass());
            rec.out[c].phaseDelay = 0;
            writeNameField(rec.out[c].name, 10, QStringLiteral("CH%1").arg(c + 1).toUtf8());
        }
        for (int j = 0; j < ins; ++j) {
            for (int band = 0; band < kInputBands; ++band)
                rec.in[j].eq[band] = defaultBandRecord(InputBandCentres[band]);
            rec.in[j].phaseDelay = 0;
            writeNameField(rec.in[j].name, 10, QStringLiteral("CH%1").arg(j + 1).toUtf8());
        }
        onSceneDataReload(w);
    }
};
