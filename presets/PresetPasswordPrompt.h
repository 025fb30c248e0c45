#pragma once

#include <QString>

class QWidget;

// Asks for the password of a locked preset with CCPwdUnlockInputBox, the switch and forgot buttons hidden, titled
// "解锁场景(<presetName>)"; true only when exactly password was typed and confirmed.
bool askPresetPassword(const QString& presetName, const QString& password, QWidget* parent = nullptr);
