#pragma once

#include "presets/CCPwdBoxBase.h"

// A new 6-digit password, typed twice.
class CCPwdDoubleInputBox : public CCPwdBoxBase
{
    Q_OBJECT
public:
    explicit CCPwdDoubleInputBox(QWidget* parent = nullptr);

    // The accepted password; empty until OK succeeded.
    QString password() const { return m_password; }

    QLineEdit* pwdEdit() const { return m_pwdEdit; }
    QLineEdit* pwdEdit2() const { return m_pwdEdit2; }
    QCheckBox* eyeBox() const { return m_eyeBox; }
    QCheckBox* eyeBox2() const { return m_eyeBox2; }
    QLabel* tipLabel() const { return m_tipLabel; }
    QPushButton* okButton() const { return m_btnOk; }
    QPushButton* cancelButton() const { return m_btnCancel; }

public slots:
    void onBtnOKClicked();
    void onBtnCancelClicked();
    void onPwdModeChanged(bool checked);

private:
    QLabel* m_titleLabel;
    QLabel* m_promptLabel;
    QLabel* m_promptLabel2;
    QLabel* m_tipLabel;
    // The eye boxes are made with their fields, so they come first.
    QCheckBox* m_eyeBox = nullptr;
    QCheckBox* m_eyeBox2 = nullptr;
    QLineEdit* m_pwdEdit;
    QLineEdit* m_pwdEdit2;
    QPushButton* m_btnOk;
    QPushButton* m_btnCancel;
    QString m_password;
};
