#include "presets/CCWindowMask.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CCWindowMask::CCWindowMask(QWidget* parent, int mode)
    : QWidget(parent)
    , m_maskMode(mode)
{
    QPalette pal = palette();
    const QColor background = (mode == 0 || mode == 1) ? QColor(0, 0, 0, 0) : QColor(0, 0, 0, 150);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::Window, background);
    setPalette(pal);
    setAutoFillBackground(true);

    auto* toast = new QWidget(this);
    toast->setObjectName(QStringLiteral("toastWidget"));
    toast->setFixedSize(372, 50);
    toast->setAttribute(Qt::WA_StyledBackground);
    toast->setStyleSheet(
        QStringLiteral("#toastWidget{background-color:rgba(255,0,0,12%);border-radius:16px;border:0px;}"));

    m_iconLabel = new QLabel(toast);
    m_iconLabel->setFixedSize(24, 24);
    m_iconLabel->setPixmap(QPixmap(QStringLiteral(":/images/popup_lock_on.png")));
    m_iconLabel->setScaledContents(true);
    m_msgLabel = new QLabel(toast);
    m_msgLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_msgLabel->setWordWrap(true);
    m_msgLabel->setStyleSheet(QStringLiteral("color: #FFFFFF; font-size: 16px;"));
    m_btnUnlock = new QPushButton(toast);
    m_btnUnlock->setFixedSize(86, 28);
    m_btnUnlock->setStyleSheet(
        QStringLiteral("QPushButton{background-color:#EB661B;color:#FFFFFF;border-radius:12px;border:none;}"));

    auto* row = new QHBoxLayout(toast);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(8);
    row->addWidget(m_iconLabel, 0, Qt::AlignVCenter);
    row->addWidget(m_msgLabel, 1);
    row->addWidget(m_btnUnlock);
    row->addStretch();

    auto* top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(toast);
    top->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addStretch();

    retranslate();
    connect(m_btnUnlock, &QPushButton::clicked, this, &CCWindowMask::clicked);
}

void CCWindowMask::retranslate()
{
    m_msgLabel->setText(tr("此场景已加密，无法进行调音"));
    m_btnUnlock->setText(tr("点击解锁"));
}

void CCWindowMask::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}
