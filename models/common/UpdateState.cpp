/*
 * Moves the update path from step to step as downloads, images and the flash report in. A full
 * "Update all" runs DownloadingForAll, ImageTakenForAll, FlashingForAll, LinkGone,
 * DownloadingAfterFlash, LinkGone, Restarting. The ForAll steps carry the wish for the program
 * across the flash.
 */
#include "models/common/UpdateState.h"

using Step = UpdateState::Step;

namespace {
// From the boot loader's first answer on, the unit is the flash's; no second one starts.
bool flashRunsOrRan(Step step)
{
    return step == Step::Flashing || step == Step::FlashingForAll || step == Step::LinkGone
        || step == Step::DownloadingAfterFlash || step == Step::Restarting;
}
} // namespace

bool UpdateState::downloading() const
{
    return m_step == Step::Downloading || m_step == Step::DownloadingForAll || m_step == Step::DownloadingAfterFlash;
}

bool UpdateState::downloadEnded() const
{
    return m_step == Step::Cancelled || m_step == Step::DownloadFailed || m_step == Step::LinkGone
        || m_step == Step::Restarting;
}

bool UpdateState::programFollowsFlash() const
{
    return m_step == Step::DownloadingForAll || m_step == Step::ImageTakenForAll || m_step == Step::FlashingForAll;
}

void UpdateState::downloadStarts(bool forAll)
{
    // Tested before forAll, since a download after the flash must still lead to the restart.
    if (linkGone())
        m_step = Step::DownloadingAfterFlash;
    else
        m_step = forAll ? Step::DownloadingForAll : Step::Downloading;
}

void UpdateState::downloadCancelled()
{
    // With Cancelled after a flash, restartAfterFlash() would return false and no restart would
    // come.
    m_step = linkGone() ? Step::LinkGone : Step::Cancelled;
}

void UpdateState::downloadFailed()
{
    m_step = linkGone() ? Step::LinkGone : Step::DownloadFailed;
}

void UpdateState::fileArrived()
{
    switch (m_step) {
    case Step::Downloading:
        m_step = Step::Idle;
        break;
    case Step::DownloadingForAll:
        m_step = Step::ImageTakenForAll;
        break;
    case Step::DownloadingAfterFlash:
        m_step = Step::LinkGone;
        break;
    default:
        break;
    }
}

bool UpdateState::imageTaken()
{
    if (flashRunsOrRan(m_step))
        return false;
    // ImageTakenForAll is kept, or flashStarts() would pick Flashing and the program would not
    // follow.
    if (m_step != Step::ImageTakenForAll)
        m_step = Step::ImageTaken;
    return true;
}

void UpdateState::imageRefused()
{
    // A bad image chosen during a flash also lands here, so the other steps stay as they are.
    if (m_step == Step::ImageTaken || m_step == Step::ImageTakenForAll)
        m_step = Step::Idle;
}

bool UpdateState::flashStarts()
{
    if (flashRunsOrRan(m_step))
        return false;
    m_step = m_step == Step::ImageTakenForAll ? Step::FlashingForAll : Step::Flashing;
    return true;
}

bool UpdateState::flashEnded(bool ranToEnd)
{
    // Read before the next line overwrites the step it depends on.
    const bool programFollows = m_step == Step::FlashingForAll && ranToEnd;
    m_step = Step::LinkGone;
    return programFollows;
}

bool UpdateState::restartAfterFlash()
{
    if (!linkGone())
        return false;
    // Restarting does not count as linkGone(), so a second call gives false.
    m_step = Step::Restarting;
    return true;
}
