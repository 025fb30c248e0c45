/*
 * Checks a typed password against the one handed in by setPassword(), and offers two ways round
 * typing it: opening read-only, or recovery through a nested dialog. Each of the three can end in
 * accept(), so the caller tells them apart by isReadOnly(), which only the read-only path turns
 * true. During recovery this dialog is a relay: the code and the lock change pass outwards through
 * its own signals, and the owner's passwordValid passes inwards.
 */
#include "presets/CCPwdUnlockInputBox.h"

#include "presets/CCPwdForgetInputBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CCPwdUnlockInputBox::CCPwdUnlockInputBox(QWidget* parent)
    : CCPwdBoxBase(parent)
    , m_titleLabel(makeLabel(tr("解锁场景")))
    , m_promptLabel(makeLabel(tr("请输入密码")))
    , m_tipLabel(makeHintLine(340, 20))
    , m_pwdEdit(makePasswordEdit(tr("请输入6位数字"), 300, 18, &m_eyeBox, kUnlockDigits))
    , m_btnOk(makeButton(tr("确认"), 150))
    , m_btnSwitch(makeButton(tr("无密码切换"), 150))
    , m_btnForgot(new QPushButton(tr("忘记密码"), this))
{
    setFixedSize(340, 220);
    m_pwdEdit->setObjectName(QStringLiteral("inputEdit"));
    m_tipLabel->setText(tr("密码提示"));
    m_btnForgot->setObjectName(QStringLiteral("forgotLink"));
    m_btnForgot->setCursor(Qt::PointingHandCursor);
    m_btnForgot->setFlat(true);
    m_btnForgot->adjustSize();
    m_btnForgot->installEventFilter(this);
    // setStyleSheet() replaces the whole sheet, so the shared rules are read back and extended.
    setStyleSheet(styleSheet()
        + QStringLiteral("CCPwdBoxBase > QPushButton:focus{background-color:rgba(255,255,255,30%);}"
                         "QLineEdit#inputEdit{color:#999999;}"));
    // Drawn as a link, whatever the box's buttons look like.
    m_btnForgot->setStyleSheet(QStringLiteral("QPushButton{background-color:transparent;color:#EB661B;border:none;"
                                              "font-size:12px;font-family:'Microsoft YaHei';}"));

    m_titleLabel->move(10, 8);
    m_promptLabel->move(18, 45);
    m_pwdEdit->move(18, 65);
    m_tipLabel->move(0, 110);
    m_btnSwitch->move(18, 160);
    m_btnOk->move(178, 160);
    m_btnForgot->move(202, 190);

    connect(m_btnOk, &QPushButton::clicked, this, &CCPwdUnlockInputBox::onBtnOKClicked);
    connect(m_btnSwitch, &QPushButton::clicked, this, &CCPwdUnlockInputBox::onBtnNoPwdClicked);
    connect(m_btnForgot, &QPushButton::clicked, this, &CCPwdUnlockInputBox::onForgotPwdClicked);
    connect(m_eyeBox, &QCheckBox::toggled, this, &CCPwdUnlockInputBox::onPwdModeChanged);
}

void CCPwdUnlockInputBox::setTitleText(const QString& suffix)
{
    m_titleLabel->setText(tr("解锁场景") + suffix);
    // A label does not grow with its text by itself, and the suffix would be cut off at the old
    // width.
    m_titleLabel->adjustSize();
}

void CCPwdUnlockInputBox::setSwitchMode(bool on)
{
    if (on)
        m_btnSwitch->setText(tr("切换其他场景"));
}

void CCPwdUnlockInputBox::hideSwitchButtons(bool hide)
{
    if (!hide)
        return;
    m_btnSwitch->hide();
    m_btnForgot->hide();
}

void CCPwdUnlockInputBox::onBtnOKClicked()
{
    const QString typed = m_pwdEdit->text();
    // The empty test matters when no password was set: an untouched field would otherwise equal
    // the empty expected text and unlock.
    if (!typed.isEmpty() && typed == m_expectedPwd) {
        accept();
        return;
    }
    // A lock from a file may be longer than the six digits a new one has: a typed value of its length is wrong too.
    const bool whole = typed.size() == kPasswordDigits || (!typed.isEmpty() && typed.size() == m_expectedPwd.size());
    // With "1234567" expected, "7654321" and "123456" are reported as wrong, while "123" gets the
    // message about the length.
    showHint(m_tipLabel, whole ? tr("密码错误，请重新输入！") : tr("密码必须是6位数字！"));
}

void CCPwdUnlockInputBox::onBtnNoPwdClicked()
{
    // Set before the signal and accept(), so that a receiver and the caller both already see
    // isReadOnly() as true.
    m_pwdEntered = false;
    emit readPresetOnly();
    accept();
}

void CCPwdUnlockInputBox::onForgotPwdClicked()
{
    auto* forget = new CCPwdForgetInputBox(this);
    forget->setSceneId(m_sceneId);
    connect(forget, &CCPwdForgetInputBox::checkPwdValid, this, &CCPwdUnlockInputBox::checkPwdValid);
    connect(forget, &CCPwdForgetInputBox::changePassword, this, &CCPwdUnlockInputBox::changePassword);
    // exec() below runs its own event loop, so an answer that arrives later still reaches the
    // nested dialog. Deleting that dialog drops all three connections.
    connect(this, &CCPwdUnlockInputBox::passwordValid, forget, &CCPwdForgetInputBox::onPasswordValid);
    const int result = forget->exec();
    delete forget;
    if (result == QDialog::Accepted)
        accept();
}

void CCPwdUnlockInputBox::onPwdModeChanged(bool checked)
{
    applyEye(m_eyeBox, checked);
}
