/*
 * Builds one preset row and reports changes of its lock box with the row's number. A change of the
 * box arrives at onCheckedChanged, which either emits checkedChanged or, if setLockState cleared
 * m_report, drops that one change. The id sent along is 1 until setIndex is called.
 */
#include "controls/CCListItemWidget.h"

#include <QCheckBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>

namespace {
const char kLockBoxStyle[] = "QCheckBox::indicator{width:24px;height:24px;border:0px;}"
                             "QCheckBox::indicator:checked{image:url(:/images/key_lock_normal.png);}"
                             "QCheckBox::indicator:unchecked{image:url(:/images/key_unlock_normal.png);}"
                             "QCheckBox::indicator:checked:hover{image:url(:/images/key_lock_hover.png);}"
                             "QCheckBox::indicator:unchecked:hover{image:url(:/images/key_unlock_hover.png);}";
}

CCListItemWidget::CCListItemWidget(QWidget* parent)
    : QWidget(parent)
    , m_lockBox(new QCheckBox(this))
    , m_numberLabel(new QLabel(this))
    , m_nameLabel(new QLabel(this))
    , m_lockIndicator(new QCheckBox(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_lockBox->setFixedSize(24, 24);
    m_lockBox->setStyleSheet(QString::fromLatin1(kLockBoxStyle));
    m_numberLabel->setAlignment(Qt::AlignCenter);
    m_numberLabel->setFixedWidth(20);
    m_nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_lockIndicator->setFixedSize(24, 24);
    // Without checked or unchecked rules the picture is the same in both states.
    m_lockIndicator->setStyleSheet(QStringLiteral("QCheckBox::indicator {width:24px;height:24px;border:0px;}"
                                                  "QCheckBox::indicator{image:url(:/images/popup_lock_on.png);}"));
    layout->addWidget(m_lockBox);
    layout->addWidget(m_numberLabel);
    layout->addWidget(m_nameLabel);
    layout->addWidget(m_lockIndicator);
    connect(m_lockBox, &QCheckBox::stateChanged, this, &CCListItemWidget::onCheckedChanged);
}

void CCListItemWidget::onCheckedChanged(int state)
{
    qDebug() << "CCListItemWidget::onCheckedChanged"
             << " id: " << m_id << " state: " << state << " report: " << m_report;
    // The flag covers a single change: it is raised again here, so the next one is reported.
    if (!m_report) {
        m_report = true;
        return;
    }
    // Checked is 2 and partly checked is 1; both are sent as true.
    emit checkedChanged(m_id, state != 0);
}

int CCListItemWidget::lockState() const
{
    return m_lockBox->checkState();
}

void CCListItemWidget::setLockState(int state, bool notify)
{
    // The flag is set first, because setCheckState emits stateChanged before it returns and
    // onCheckedChanged reads the flag.
    m_report = notify;
    m_lockBox->setCheckState(static_cast<Qt::CheckState>(state));
    // An unchanged state causes no report to swallow; the next real click must still be reported.
    m_report = true;
}

void CCListItemWidget::setLockCheckable(bool on)
{
    m_lockBox->setCheckable(on);
    // A box that can't be toggled shows the empty picture in place of the lock pictures.
    if (!on)
        m_lockBox->setStyleSheet(QStringLiteral("QCheckBox::indicator{image:url(:/images/popup_check_empty.png);}"));
}

void CCListItemWidget::setLockBoxVisible(bool on)
{
    if (!on)
        m_lockBox->hide();
}

void CCListItemWidget::setLockIconVisible(bool on)
{
    if (!on)
        m_lockIndicator->hide();
}

void CCListItemWidget::setIndex(const QString& text)
{
    // The text "7" gives id 7 and the label "7:"; a text that is no number gives id 0.
    m_id = text.toInt();
    m_numberLabel->setText(text + QLatin1Char(':'));
}

void CCListItemWidget::setName(const QString& name)
{
    m_nameLabel->setText(name);
}

QString CCListItemWidget::name() const
{
    return m_nameLabel->text();
}
