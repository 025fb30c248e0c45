#pragma once

#include <QObject>

// What the firmware transfer shows the user. The device layer has no widgets of its own: the
// shell installs an implementation with its progress popup and message boxes.
class FirmwareProgress : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void setProgress(int percent) = 0;
    // False once the popup has closed itself (at 99 %) or was closed by the user.
    virtual bool isOpen() const = 0;
    virtual void close() = 0;

signals:
    // The user confirmed abandoning the upgrade.
    void aborted();
};

class FirmwareTransferUi
{
public:
    // Result codes passed to showResult.
    enum Result { Success = 0, UsbError = 1, TimedOut = 3, ImageRefused = -1 };

    virtual ~FirmwareTransferUi() = default;
    // Shows the progress popup without blocking; the caller owns the returned object.
    virtual FirmwareProgress* openProgress() = 0;
    // A modal message for one result.
    virtual void showResult(int code) = 0;

    // The installed implementation, or null (no popups, results only logged).
    static FirmwareTransferUi* installed();
    static void install(FirmwareTransferUi* ui);
};
