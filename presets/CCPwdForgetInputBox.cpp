/*
 * Lets a preset's lock be replaced or removed once a six-digit code has been confirmed. A button
 * press records the wanted action, disables both buttons and emits the code; the answer comes back
 * through onPasswordValid(), which carries out the recorded action. Lock changes go to PresetLocks
 * first and are then announced by changePassword. If no answer can be had, onCodeCheckFailed()
 * ends the wait so that another try is possible.
 */
#include "presets/CCPwdForgetInputBox.h"

#include "presets/CCPwdDoubleInputBox.h"
#include "presets/PresetLocks.h"
#include "presets/UpdateService.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CCPwdForgetInputBox::CCPwdForgetInputBox(QWidget* parent)
    : CCPwdBoxBase(parent)
    , m_titleLabel(makeLabel(tr("忘记密码")))
    , m_promptLabel(makeLabel(tr("请输入超级密码")))
    , m_tipLabel(makeHintLine(304, 35))
    , m_pwdEdit(makePasswordEdit(tr("请输入6位数字"), 300, 18, &m_eyeBox))
    , m_btnReset(makeButton(tr("重置密码"), 150))
    , m_btnRemove(makeButton(tr("解锁并删除原密码"), 150))
{
    setFixedSize(340, 220);
    m_tipLabel->setWordWrap(true);
    m_tipLabel->setText(idleTip());
    m_tipLabel->show();
    // Each button was fitted to its own text when made, so sizes can be evened out only now that
    // both exist.
    shareButtonFont({m_btnRemove, m_btnReset});
    // Without a usable update service a code could never be confirmed: there is nothing to press.
    const bool usable = UpdateService::isConfigured();
    m_pwdEdit->setEnabled(usable);
    m_btnReset->setEnabled(usable);
    m_btnRemove->setEnabled(usable);

    m_titleLabel->move(10, 8);
    m_promptLabel->move(18, 45);
    m_pwdEdit->move(18, 65);
    m_tipLabel->move(18, 110);
    m_btnRemove->move(18, 165);
    m_btnReset->move(172, 165);

    connect(m_btnReset, &QPushButton::clicked, this, &CCPwdForgetInputBox::onBtnResetPwdClicked);
    connect(m_btnRemove, &QPushButton::clicked, this, &CCPwdForgetInputBox::onBtnDelPwdClicked);
    connect(m_eyeBox, &QCheckBox::toggled, this, &CCPwdForgetInputBox::onPwdModeChanged);
}

void CCPwdForgetInputBox::askCheck(int mode)
{
    // The answer is a bare yes or no, so the action it belongs to has to be remembered here.
    m_mode = mode;
    const QString code = m_pwdEdit->text();
    if (code.size() != 6)
        return;
    if (!UpdateService::isConfigured()) {
        showHint(m_tipLabel, idleTip());
        return;
    }
    // Comes before the signal because a directly connected receiver may answer within the emit;
    // set afterwards, the wait would begin after its answer and never end.
    setWaiting(true);
    emit checkPwdValid(code);
}

QString CCPwdForgetInputBox::idleTip()
{
    switch (UpdateService::address()) {
    case UpdateService::Address::NotSet:
        return tr("未设置更新服务，无法验证超级密码。");
    case UpdateService::Address::Unusable:
        return tr("更新服务地址不可用（须为 https），无法验证超级密码。");
    case UpdateService::Address::Usable:
        break;
    }
    return tr("请将电脑连接网络，联系当地总代理获取超级密码！");
}

void CCPwdForgetInputBox::setWaiting(bool waiting)
{
    m_waiting = waiting;
    // One code at a time: the buttons wait with the box.
    m_btnReset->setEnabled(!waiting);
    m_btnRemove->setEnabled(!waiting);
    if (waiting)
        showHint(m_tipLabel, tr("正在验证超级密码，请稍候……"));
}

void CCPwdForgetInputBox::onCodeCheckFailed()
{
    // A failure reported while nothing is awaited must not overwrite the hint on show, such as the
    // one for a wrong code.
    if (!m_waiting)
        return;
    setWaiting(false);
    showHint(m_tipLabel, idleTip());
}

void CCPwdForgetInputBox::onBtnResetPwdClicked()
{
    askCheck(ModeReset);
}

void CCPwdForgetInputBox::onBtnDelPwdClicked()
{
    askCheck(ModeRemove);
}

void CCPwdForgetInputBox::onPasswordValid(bool valid)
{
    setWaiting(false);
    if (!valid) {
        showHint(m_tipLabel, tr("密码错误"));
        return;
    }
    if (m_mode == ModeReset) {
        auto* box = new CCPwdDoubleInputBox(this);
        if (box->exec() == QDialog::Accepted) {
            // Copied out because the box is deleted below, while the text is still needed for the
            // store and the signal.
            const QString pwd = box->password();
            PresetLocks::set(m_sceneId, true, pwd);
            emit changePassword(1, pwd);
        }
        accept();
        delete box;
    } else if (m_mode == ModeRemove) {
        PresetLocks::set(m_sceneId, false, QString());
        emit changePassword(0, QString());
        accept();
    }
}

void CCPwdForgetInputBox::onPwdModeChanged(bool checked)
{
    applyEye(m_eyeBox, checked);
}
