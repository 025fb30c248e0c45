/*
 * Runs a modal password box for one preset and reduces its outcome to yes or no.
 */
#include "presets/PresetPasswordPrompt.h"

#include "presets/CCPwdUnlockInputBox.h"

bool askPresetPassword(const QString& presetName, const QString& password, QWidget* parent)
{
    auto* box = new CCPwdUnlockInputBox(parent);
    box->hideSwitchButtons(true);
    box->setTitleText(QStringLiteral("(%1)").arg(presetName));
    box->setPassword(password);
    // Acceptance alone does not count: the box must also have left its read-only state. Both are
    // read before the box is deleted.
    const bool confirmed = box->exec() == QDialog::Accepted && !box->isReadOnly();
    delete box;
    return confirmed;
}
