#pragma once

// What the window's panels show of the live record: the refresh that brings every band table,
// crossover editor, strip and curve that shows other than the record back to it, and the band
// tables' reports that all their gains are zero. It asks the panels what they show and tells them
// by signals; it never writes the record and never sends.

#include "device/DSPCommunicator.h"

#include <QObject>
#include <QVector>
#include <cstdint>
#include <functional>

class CCSPlineEqPanelBase;
class ModelAllChnPanel;
class QWidget;
class SoloState;
struct ModelProfile;
struct PresetImage;

class RecordView : public QObject
{
    Q_OBJECT
public:
    // What the view asks of its window.
    struct Hooks
    {
        // The transfer that runs: some of them fill the record piece by piece.
        std::function<DSPCommunicator::Transfer()> transfer;
        // The tuning is not shown (a locked preset's mask, blanked fields).
        std::function<bool()> tuningHidden;
        // Around the refresh's signals: what the panels answer them with is shown, never sent.
        std::function<void()> beginShown;
        std::function<void()> endShown;
    };
    // The panels the refresh compares with the record; any of them may be missing.
    struct Views
    {
        QVector<QWidget*> tables; // CCEqPanel of each output
        QVector<QWidget*> crossovers; // CCFilter of each output
        ModelAllChnPanel* strips = nullptr;
        CCSPlineEqPanelBase* editor = nullptr;
    };

    RecordView(const ModelProfile& profile, const PresetImage& record, const SoloState* solo, Hooks hooks,
        QObject* parent = nullptr);

    void setViews(const Views& views) { m_views = views; }

    // Bit c set for each of the outputs.
    static int outputsMask(int outputs) { return outputs >= 31 ? 0x7FFFFFFF : (1 << outputs) - 1; }

    // Every output's panels that show other than its record (and every panel of the outputs of
    // forced, bit per output) show the record once the current event has ended.
    void showSoon(uint32_t forced = 0);
    // The same for the outputs of outputs alone (bit per output), after a write that changed no other.
    void showSoonFor(uint32_t outputs);
    // The same at once, unless the record is being replaced or the tuning is hidden: then the
    // refresh waits.
    void show(uint32_t outputs = ~0u);
    // The curves of the outputs (of outputs) whose curve differs from the record, set from it.
    void showCurves(uint32_t outputs = ~0u);
    // While a transfer fills the live record piece by piece.
    bool recordBeingReplaced() const;
    // A reply came: a refresh that waited runs soon once the record is no longer being replaced.
    void replyTaken();
    bool waits() const { return m_waits; }

    // Bit c: the band table of output c reported all its gains zero (all set at the start).
    int flatEqMask() const { return m_flatEqMask; }
    // Band table c's report; the bypass caption hears whether every table is flat, where the
    // model shows it.
    void takeFlatReport(int c, bool flat);
    // Every table was reset flat.
    void allFlat();

signals:
    void eqFromUsb(int chn, int index, int kind, int freq, double gain, double qval, bool bypass);
    void eqChAllFromUsb(int chn, void* p);
    void filterParamsFromEnv(int chn, int index, int type, int freq, int oct);
    void chnDbSync(int ch, double v);
    void chnMuteSync(int ch, bool isMute);
    void chnPhaseSync(int ch, bool phase);
    void chnDelaySync(int ch, int d);
    void chnSrcSwSync(int ch, int sw);
    void eqAllGainIsZero(bool flg);

private:
    void showOutput(int c, bool all);

    const ModelProfile& m_profile;
    const PresetImage& m_record;
    const SoloState* m_solo;
    Hooks m_hooks;
    Views m_views;
    uint32_t m_forced = 0;
    uint32_t m_soon = 0; // the outputs the pending refresh shows
    bool m_pending = false;
    bool m_waits = false; // a refresh was held while the record was being replaced or hidden
    int m_flatEqMask;
};
