/*
 * Lets the user choose between two exclusive check boxes and keeps the choice as a bit in
 * m_resetFlags. Clicks on a box update the flags and clear the other box; OK and Cancel only end
 * the dialog. The caller reads resetFlags() after an accepted run.
 */
#include "shell/CCResetEq.h"

#include <QCheckBox>
#include <QDebug>
#include <QPalette>
#include <QPushButton>

CCResetEq::CCResetEq(QWidget* parent)
    : CCPopupFrameless(parent)
{
    // The style sheet's #CCResetEq rule matches this object name; without it the border rule
    // applies to nothing.
    setObjectName(QStringLiteral("CCResetEq"));
    resize(408, 247);
    setTitle(tr("重置均衡"), true);
    setTitleBgColor(QColor(0x44, 0x44, 0x44));

    QPalette pal(QColor(0x22, 0x22, 0x22));
    pal.setColor(QPalette::Window, QColor(0x22, 0x22, 0x22));
    setPalette(pal);
    setAutoFillBackground(true);

    m_currentChnBox = new QCheckBox(tr("重置所选通道的EQ"), this);
    m_currentChnBox->setGeometry(63, 70, 250, 30);
    m_allChnBox = new QCheckBox(tr("重置所有通道的EQ"), this);
    m_allChnBox->setGeometry(63, 120, 250, 30);
    m_okBtn = new QPushButton(tr("确定"), this);
    m_okBtn->setGeometry(86, 200, 85, 25);
    m_cancelBtn = new QPushButton(tr("取消"), this);
    m_cancelBtn->setGeometry(230, 200, 85, 25);

    setStyleSheet(
        QStringLiteral("#CCResetEq{border:1px solid rgb(108, 108, 108);}"
                       "QLabel{color:#999999;font:13px \"Microsoft YaHei\";}"
                       "QPushButton{background-color:#333333;color:#999999;border-radius:5px;height:25px;width:70px;"
                       "font:13px \"Microsoft YaHei\";}"
                       "QPushButton:pressed{background-color:#000000;color:#999999;border-radius:5px;}"));
    const QString boxStyle = QStringLiteral("QCheckBox{color:#999999;height:14px;font:13px \"Microsoft YaHei\";}"
                                            "QCheckBox::indicator{width:14px;height:14px;}"
                                            "QCheckBox::indicator:unchecked{image:url(:/icons/checkbox_unchecked.png);}"
                                            "QCheckBox::indicator:checked{image:url(:/icons/checkbox_checked.png);}");
    m_currentChnBox->setStyleSheet(boxStyle);
    m_allChnBox->setStyleSheet(boxStyle);

    connect(m_okBtn, &QPushButton::clicked, this, &CCResetEq::onOk);
    connect(m_cancelBtn, &QPushButton::clicked, this, &CCResetEq::onCance);
    // Bound to clicked, which setChecked does not emit, so a handler can clear the other box
    // without starting that box's handler.
    connect(m_currentChnBox, &QCheckBox::clicked, this, &CCResetEq::onCurrentChn);
    connect(m_allChnBox, &QCheckBox::clicked, this, &CCResetEq::onAllChn);

    m_currentChnBox->setChecked(true);
    // The setChecked above runs no handler, so the flags are set to match by hand.
    m_resetFlags = 1;

    for (QWidget* w : {static_cast<QWidget*>(m_okBtn), static_cast<QWidget*>(m_cancelBtn),
             static_cast<QWidget*>(m_allChnBox), static_cast<QWidget*>(m_currentChnBox)})
        w->installEventFilter(this);
}

void CCResetEq::onOk()
{
    qDebug() << "CCResetEq::onOk"
             << " flags: " << m_resetFlags;
    // Accepts with flags 0 as well, when both boxes are unchecked.
    accept();
}

void CCResetEq::onCance()
{
    qDebug() << "CCResetEq::onCance";
    // The flags keep the last clicked state; the dialog result alone tells a cancel from an OK.
    reject();
}

void CCResetEq::onCurrentChn()
{
    if (m_currentChnBox->isChecked()) {
        // Drops bit 2 and sets bit 1: flags 2 become 1. Unchecking the box again gives 0, since
        // the other bit is already clear.
        m_resetFlags = (m_resetFlags & ~2) | 1;
        m_allChnBox->setChecked(false);
    } else {
        m_resetFlags &= ~1;
    }
    qDebug() << "CCResetEq::onCurrentChn"
             << " flags: " << m_resetFlags;
}

void CCResetEq::onAllChn()
{
    if (m_allChnBox->isChecked()) {
        m_resetFlags = (m_resetFlags & ~1) | 2;
        m_currentChnBox->setChecked(false);
    } else {
        m_resetFlags &= ~2;
    }
    qDebug() << "CCResetEq::onAllChn"
             << " flags: " << m_resetFlags;
}
