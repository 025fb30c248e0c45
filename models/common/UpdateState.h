#pragma once

// Where a window's update path stands, from the offers through the download and the flash to the
// restart: one step at a time. What the download, the flash and the restart need to know of each
// other follows from the step, so no two of them can disagree.
class UpdateState
{
public:
    enum class Step {
        Idle, // nothing under way: queries and offers
        Downloading, // an image or a program downloads; nothing follows it
        DownloadingForAll, // "Update all": the image; the program follows a flash that runs to its end
        Cancelled, // the installer cancelled the last download: its late reports and file are dropped
        DownloadFailed, // the last download failed: its late reports bring no popup back
        ImageTaken, // an image arrived or was chosen: it is checked, the unit asked into its boot loader
        ImageTakenForAll,
        Flashing, // the unit's boot loader takes the image
        FlashingForAll,
        // The transfer ran, whatever its outcome: the window has no link, and the program starts
        // again once nothing more is under way.
        LinkGone,
        DownloadingAfterFlash, // the program of "Update all", after a flash that ran to its end
        Restarting, // the event loop ends, for a restart or for the new program
    };

    Step step() const { return m_step; }
    // A download of this window runs: the installer may cancel it.
    bool downloading() const;
    // The last download ended without its file: its late progress brings no popup back.
    bool downloadEnded() const;
    // A file that arrives now is no longer wanted (its download was cancelled, or the program ends).
    bool dropsArrivingFile() const { return m_step == Step::Cancelled || m_step == Step::Restarting; }
    // "Update all" is under way and the program is still to follow the flash.
    bool programFollowsFlash() const;
    bool linkGone() const { return m_step == Step::LinkGone || m_step == Step::DownloadingAfterFlash; }

    void downloadStarts(bool forAll);
    void downloadCancelled();
    void downloadFailed();
    // The download's file arrived whole.
    void fileArrived();
    // False, changing nothing, while a flash runs or has run.
    bool imageTaken();
    // The image was refused or the unit could not be asked into its boot loader.
    void imageRefused();
    // The boot loader answers: false, changing nothing, when a transfer runs or has run.
    bool flashStarts();
    // The transfer ended; true when the program of "Update all" is to follow now.
    bool flashEnded(bool ranToEnd);
    // After a flash: the program is to start again (true, once); false, changing nothing, before one.
    bool restartAfterFlash();
    void ending() { m_step = Step::Restarting; }

    // Facts of the queries beside the path: the program offer of this run (the firmware answer
    // asks for one only until it came), and the setting that shows offers in their panel.
    bool programOffered() const { return m_programOffered; }
    void setProgramOffered() { m_programOffered = true; }
    bool offersShowPanel() const { return m_offersShowPanel; }
    void setOffersShowPanel(bool on) { m_offersShowPanel = on; }

private:
    Step m_step = Step::Idle;
    bool m_programOffered = false;
    bool m_offersShowPanel = false;
};
