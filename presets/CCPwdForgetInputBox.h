#pragma once

#include "presets/CCPwdBoxBase.h"

// Recovery of a forgotten preset password with a one-time code that the update service confirms.
class CCPwdForgetInputBox : public CCPwdBoxBase
{
    Q_OBJECT
public:
    enum Mode { ModeNone = 0, ModeRemove = 1, ModeReset = 2 };

    explicit CCPwdForgetInputBox(QWidget* parent = nullptr);

    void setSceneId(int id) { m_sceneId = id; }
    int mode() const { return m_mode; }
    // A code was sent and its answer is awaited.
    bool isWaiting() const { return m_waiting; }

    QLineEdit* pwdEdit() const { return m_pwdEdit; }
    QCheckBox* eyeBox() const { return m_eyeBox; }
    QLabel* tipLabel() const { return m_tipLabel; }
    QPushButton* resetButton() const { return m_btnReset; }
    QPushButton* removeButton() const { return m_btnRemove; }

signals:
    // The code for the online check.
    void checkPwdValid(QString pwd);
    // The lock was reset (1, the new password) or removed (0, empty text).
    void changePassword(uchar enable, QString pwd);

public slots:
    void onPasswordValid(bool valid);
    void onPwdModeChanged(bool checked);
    void onBtnResetPwdClicked();
    void onBtnDelPwdClicked();
    // The check of the code sent got no answer (the installer is told elsewhere): the box waits no more.
    void onCodeCheckFailed();

private:
    void askCheck(int mode);
    void setWaiting(bool waiting);
    // The hint line while nothing is awaited: what the update service setting allows.
    static QString idleTip();

    QLabel* m_titleLabel;
    QLabel* m_promptLabel;
    QLabel* m_tipLabel;
    // The eye box is made with its field, so it comes first.
    QCheckBox* m_eyeBox = nullptr;
    QLineEdit* m_pwdEdit;
    QPushButton* m_btnReset;
    QPushButton* m_btnRemove;
    int m_sceneId = 1;
    int m_mode = ModeNone;
    bool m_waiting = false;
};
