#pragma once

// The progress of the window's transfers with the unit and the popup a recall runs under: each
// kind counts its own steps, and the window shows what step() gives.

#include "shell/CCProgressPopups.h"

#include <QObject>
#include <QPointer>

struct ModelProfile;
class DSPCommunicator;

class TransferProgress : public QObject
{
    Q_OBJECT
public:
    enum class Kind { InitialRead, PresetsRead, PresetsWrite, PresetWrite };

    TransferProgress(const ModelProfile& profile, const DSPCommunicator* dsp, QObject* parent = nullptr);

    // One step of kind (isLast: the transfer's end); gives the percentage, 100 only at the end.
    int step(Kind kind, bool isLast);
    // The percentage last given (0 when no transfer runs).
    int progress() const { return m_progress; }
    void setProgress(int percent) { m_progress = percent; }
    // The steps of kind so far in the transfer that runs.
    int steps(Kind kind) const { return m_steps[int(kind)]; }
    // A transfer given up: every counter starts again with the next one.
    void abandon();

    // The popup the read of a recalled preset shows its progress in.
    CCUsbLoading* popup() const { return m_popup; }
    // A new popup for the recall that starts; earlier ones have closed themselves.
    CCUsbLoading* openPopup();
    void closePopup();

private:
    int total(Kind kind) const;

    const ModelProfile& m_profile;
    const DSPCommunicator* m_dsp;
    int m_steps[4] = {0, 0, 0, 0};
    int m_progress = 0;
    QPointer<CCUsbLoading> m_popup;
};
