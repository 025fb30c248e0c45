#pragma once

#include "device/DeviceTables.h"
#include "device/PresetImage.h"
#include "shell/CCPopupFrameless.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the three password boxes share: their look, the 6-digit entry fields with an eye box, the hint line,
// and the body painting. Nothing typed into them is ever written to the log.
class CCPwdBoxBase : public CCPopupFrameless
{
    Q_OBJECT
public:
    explicit CCPwdBoxBase(QWidget* parent = nullptr);

    // A new password has the digits a lock entry holds; the unlock box takes what a preset's own field
    // holds, one more, so that a file's seven-digit lock can be unlocked.
    static constexpr int kPasswordDigits = int(sizeof(PresetLockEntry::password));
    static constexpr int kUnlockDigits = int(sizeof(PresetHeader::password)) - 1;

    // The regular expression an entry field of at most digits digits is held to.
    static QString passwordPattern(int digits = kPasswordDigits);

protected:
    // A field that takes at most digits digits, shows dots, and has an eye box (ticked = hidden) at its end.
    QLineEdit* makePasswordEdit(
        const QString& placeholder, int width, int eyeSize, QCheckBox** eye, int digits = kPasswordDigits);
    QLabel* makeLabel(const QString& text);
    QLabel* makeHintLine(int width, int height);
    QPushButton* makeButton(const QString& text, int width);
    // Buttons side by side read in one size: the smallest any of their texts needed.
    void shareButtonFont(const QList<QPushButton*>& buttons);
    // Shows text in the hint line (and the line itself).
    void showHint(QLabel* hint, const QString& text);
    // The password echo of the field whose eye box sent the change.
    void applyEye(QCheckBox* eye, bool checked);

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
