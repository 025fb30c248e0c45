/*
 * Asks for a new password in two fields and accepts only when both hold the same six digits. OK
 * checks the length first and then equality; a failure shows a hint and leaves the dialog open
 * with the typed text intact. The password is stored just before accept(), so it can be read once
 * exec() returns.
 */
#include "presets/CCPwdDoubleInputBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Each eye pointer is filled in while its field is being built. Declared after the fields, its
// nullptr default would run later and wipe it.
CCPwdDoubleInputBox::CCPwdDoubleInputBox(QWidget* parent)
    : CCPwdBoxBase(parent)
    , m_titleLabel(makeLabel(tr("密码输入")))
    , m_promptLabel(makeLabel(tr("请输入密码")))
    , m_promptLabel2(makeLabel(tr("请再次输入密码")))
    , m_tipLabel(makeHintLine(340, 25))
    , m_pwdEdit(makePasswordEdit(tr("请输入6位数字"), 282, 24, &m_eyeBox))
    , m_pwdEdit2(makePasswordEdit(tr("请再输入一遍确认"), 282, 24, &m_eyeBox2))
    , m_btnOk(makeButton(tr("确认"), 140))
    , m_btnCancel(makeButton(tr("取消"), 140))
{
    setFixedSize(340, 240);
    m_tipLabel->setText(tr("密码提示"));
    m_titleLabel->move(10, 8);
    m_promptLabel->move(28, 40);
    m_pwdEdit->move(28, 60);
    m_promptLabel2->move(28, 110);
    m_pwdEdit2->move(28, 130);
    m_tipLabel->move(0, 165);
    m_btnOk->move(28, 205);
    m_btnCancel->move(178, 205);
    setStyleSheet(
        styleSheet() + QStringLiteral("CCPwdBoxBase > QPushButton:focus{background-color:rgba(255,255,255,30%);}"));

    connect(m_btnOk, &QPushButton::clicked, this, &CCPwdDoubleInputBox::onBtnOKClicked);
    connect(m_btnCancel, &QPushButton::clicked, this, &CCPwdDoubleInputBox::onBtnCancelClicked);
    connect(m_eyeBox, &QCheckBox::toggled, this, &CCPwdDoubleInputBox::onPwdModeChanged);
    connect(m_eyeBox2, &QCheckBox::toggled, this, &CCPwdDoubleInputBox::onPwdModeChanged);
}

void CCPwdDoubleInputBox::onBtnOKClicked()
{
    const QString first = m_pwdEdit->text();
    const QString second = m_pwdEdit2->text();
    // Checking the first field is enough, because the comparison below forces the second to the
    // same length.
    if (first.size() != kPasswordDigits) {
        showHint(m_tipLabel, tr("密码输入必须是6位！"));
        return;
    }
    if (first != second) {
        showHint(m_tipLabel, tr("俩次输入不一致，请重新输入！"));
        return;
    }
    m_password = first;
    accept();
}

void CCPwdDoubleInputBox::onBtnCancelClicked()
{
    reject();
}

void CCPwdDoubleInputBox::onPwdModeChanged(bool checked)
{
    // Both eye boxes share this slot, so sender() tells which field to switch; in a direct call it
    // is null and nothing changes.
    applyEye(qobject_cast<QCheckBox*>(sender()), checked);
}
