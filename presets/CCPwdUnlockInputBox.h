#pragma once

#include "presets/CCPwdBoxBase.h"

// The password of a locked preset, with the choices to switch without it or to recover it.
// Accepted with isReadOnly() false: the right password was typed (or recovery succeeded); accepted with it true:
// the preset is to be shown read-only; rejected: give up.
class CCPwdUnlockInputBox : public CCPwdBoxBase
{
    Q_OBJECT
public:
    explicit CCPwdUnlockInputBox(QWidget* parent = nullptr);

    void setSceneId(int id) { m_sceneId = id; }
    int sceneId() const { return m_sceneId; }
    // The password the entry must equal.
    void setPassword(const QString& pwd) { m_expectedPwd = pwd; }
    // The title becomes "解锁场景" followed by suffix.
    void setTitleText(const QString& suffix);
    // On: the switch button reads "切换其他场景".
    void setSwitchMode(bool on);
    // True hides the switch and forgot buttons; false changes nothing.
    void hideSwitchButtons(bool hide);
    bool isReadOnly() const { return !m_pwdEntered; }

    QLineEdit* pwdEdit() const { return m_pwdEdit; }
    QCheckBox* eyeBox() const { return m_eyeBox; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* tipLabel() const { return m_tipLabel; }
    QPushButton* okButton() const { return m_btnOk; }
    QPushButton* switchButton() const { return m_btnSwitch; }
    QPushButton* forgotButton() const { return m_btnForgot; }

signals:
    void readPresetOnly();
    void checkPwdValid(QString pwd);
    void changePassword(uchar enable, QString pwd);
    // Driven by the owner with the online answer of a recovery-code check.
    void passwordValid(bool valid);

public slots:
    void onBtnOKClicked();
    void onBtnNoPwdClicked();
    void onForgotPwdClicked();
    void onPwdModeChanged(bool checked);

private:
    QLabel* m_titleLabel;
    QLabel* m_promptLabel;
    QLabel* m_tipLabel;
    // The eye box is made with its field, so it comes first.
    QCheckBox* m_eyeBox = nullptr;
    QLineEdit* m_pwdEdit;
    QPushButton* m_btnOk;
    QPushButton* m_btnSwitch;
    QPushButton* m_btnForgot;
    QString m_expectedPwd;
    int m_sceneId = 1;
    bool m_pwdEntered = true;
};
