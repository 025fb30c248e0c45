/*
 * Counts the steps of each transfer kind separately and turns them into percentages; step() only
 * returns its value, so progress() changes through setProgress(), openPopup() or abandon() alone.
 */
#include "models/common/TransferProgress.h"

#include "device/DSPCommunicator.h"
#include "models/common/ModelProfile.h"

#include <algorithm>
#include <iterator>

TransferProgress::TransferProgress(const ModelProfile& profile, const DSPCommunicator* dsp, QObject* parent)
    : QObject(parent)
    , m_profile(profile)
    , m_dsp(dsp)
{ }

int TransferProgress::total(Kind kind) const
{
    // At least 1, because step() divides by it.
    return std::max(1,
        kind == Kind::InitialRead        ? m_dsp->openingReadSteps()
            : kind == Kind::PresetsRead  ? m_profile.presetsReadSteps()
            : kind == Kind::PresetsWrite ? m_profile.presetsWriteSteps()
                                         : m_profile.presetWriteSteps());
}

int TransferProgress::step(Kind kind, bool isLast)
{
    int& counter = m_steps[int(kind)];
    if (isLast) {
        counter = 0;
        return 100;
    }
    const int steps = total(kind);
    // The count stops at the expected total: with 8 steps the third gives 37, and the eighth and
    // later ones give 100, cut to 99.
    if (counter < steps)
        ++counter;
    // 100 % belongs to the end of the transfer (the last piece is in, the file written).
    return std::min(counter * 100 / steps, 99);
}

void TransferProgress::abandon()
{
    m_progress = 0;
    std::fill(std::begin(m_steps), std::end(m_steps), 0);
}

CCUsbLoading* TransferProgress::openPopup()
{
    auto* popup = new CCUsbLoading(nullptr);
    // Closing deletes the popup and so clears the QPointer, which closePopup() tests.
    popup->setAttribute(Qt::WA_DeleteOnClose);
    m_popup = popup;
    m_progress = 1;
    m_steps[int(Kind::InitialRead)] = 0;
    return popup;
}

void TransferProgress::closePopup()
{
    if (m_popup)
        m_popup->close();
}
