/*
 * Lets the user pick one of six scenes stored on the machine and closes as accepted once the
 * choice may be used. Moving through the list keeps m_selectedScene as a number starting at 1. OK
 * accepts at once or, for a locked scene, first runs a password box whose signals are relayed
 * through this dialog.
 */
#include "presets/CCLoaderSingleSceneOnMachine.h"

#include "controls/CCListItemWidget.h"
#include "presets/CCPwdUnlockInputBox.h"
#include "presets/PresetLocks.h"
#include "presets/SceneDialogKeys.h"

#include <QDebug>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

CCLoaderSingleSceneOnMachine::CCLoaderSingleSceneOnMachine(QWidget* parent)
    : CCSceneDialogBase(parent)
    , m_titleLabel(new QLabel(tr("加载机器单个场景"), this))
    , m_sceneList(makeSceneList())
{
    setFixedSize(456, 378);
    for (int n = 1; n <= 6; ++n) {
        auto* item = new QListWidgetItem;
        item->setCheckState(Qt::Unchecked);
        item->setSizeHint(QSize(417, 40));
        m_sceneList->addItem(item);
        auto* row = new CCListItemWidget(m_sceneList);
        row->setLockBoxVisible(false);
        // Only scenes 1 to 3 can show a lock; onBtnOk applies the same limit before it asks for a
        // password, so the two have to change together.
        const bool locked = n <= 3 && PresetLocks::isEnabled(n);
        row->setLockIconVisible(locked);
        row->setIndex(QString::number(n));
        row->setName(rowName(n, QString()));
        m_sceneList->setItemWidget(item, row);
    }
    m_btnOk = makeButton(tr("确定"));
    m_btnCancel = makeButton(tr("取消"));
    setStyleSheet(dialogStyle());
    m_sceneList->setStyleSheet(listStyle(QStringLiteral("radio box"), false));

    m_titleLabel->move(10, 8);
    m_titleLabel->adjustSize();
    m_sceneList->move(20, 42);
    m_btnOk->move(20, 324);
    m_btnCancel->move(238, 324);

    connect(m_btnOk, &QPushButton::clicked, this, &CCLoaderSingleSceneOnMachine::onBtnOk);
    connect(m_btnCancel, &QPushButton::clicked, this, &CCLoaderSingleSceneOnMachine::onBtnCancle);
    // Two signals of one selection change are used: the row number sets m_selectedScene, and the
    // item pair moves the check mark.
    connect(m_sceneList, &QListWidget::currentRowChanged, this, &CCLoaderSingleSceneOnMachine::onSceneSelect);
    connect(m_sceneList, &QListWidget::currentItemChanged, this, &CCLoaderSingleSceneOnMachine::onCurrentItemChanged);
    for (QWidget* watched : std::initializer_list<QWidget*> {m_sceneList, m_btnOk, m_btnCancel})
        watched->installEventFilter(this);
}

CCListItemWidget* CCLoaderSingleSceneOnMachine::row(int index) const
{
    return qobject_cast<CCListItemWidget*>(m_sceneList->itemWidget(m_sceneList->item(index)));
}

// Accepts 0 to 6. Index 0 is stored but has no row; scene 3 updates list row 2. An empty name is
// stored, while the row keeps the text it shows.
void CCLoaderSingleSceneOnMachine::setSceneName(int i, const QString& name)
{
    qDebug() << "CCLoaderSingleSceneOnMachine::setSceneName" << i << name;
    if (i < 0 || i > 6)
        return;
    m_sceneNames[i] = name;
    if (i >= 1 && !name.isEmpty())
        row(i - 1)->setName(name);
}

// With no current row the list reports -1, which makes the number 0, meaning no scene.
void CCLoaderSingleSceneOnMachine::onSceneSelect(int index)
{
    qDebug() << "CCLoaderSingleSceneOnMachine::onSceneSelect" << index;
    m_selectedScene = index + 1;
}

// Moves the single check mark with the current item, like a radio button. Either pointer may be
// null: the first selection has no previous item.
void CCLoaderSingleSceneOnMachine::onCurrentItemChanged(QListWidgetItem* current, QListWidgetItem* previous)
{
    if (current)
        current->setCheckState(Qt::Checked);
    if (previous)
        previous->setCheckState(Qt::Unchecked);
}

// The box reports only the switch and the password; the scene number is added here.
void CCLoaderSingleSceneOnMachine::forwardUnlockPassword(uchar enable, const QString& pwd)
{
    emit changePassword(static_cast<uchar>(m_selectedScene), enable, pwd);
}

void CCLoaderSingleSceneOnMachine::onBtnOk()
{
    const int n = m_selectedScene;
    const bool locked = PresetLocks::isEnabled(n);
    qDebug() << "-- validate lock:" << (locked ? 1 : 0) << n;
    if (locked && n < 4) {
        m_unlockBox = new CCPwdUnlockInputBox(this);
        m_unlockBox->setSceneId(n);
        connect(m_unlockBox, &CCPwdUnlockInputBox::changePassword, this,
            &CCLoaderSingleSceneOnMachine::forwardUnlockPassword);
        // The box's question goes out through this dialog and the answer comes back through
        // passwordValid. Both have to be connected before exec, which blocks until the box closes.
        connect(m_unlockBox, &CCPwdUnlockInputBox::checkPwdValid, this, &CCLoaderSingleSceneOnMachine::checkPwdValid);
        connect(this, &CCLoaderSingleSceneOnMachine::passwordValid, m_unlockBox, &CCPwdUnlockInputBox::passwordValid);
        m_unlockBox->setPassword(PresetLocks::password(n));
        // The read-only flag is fetched before the box is deleted. If the box is cancelled, this
        // dialog stays open and another scene can be chosen.
        if (m_unlockBox->exec() == QDialog::Accepted) {
            m_readOnly = m_unlockBox->isReadOnly();
            accept();
        }
        delete m_unlockBox;
        m_unlockBox = nullptr;
        return;
    }
    accept();
}

void CCLoaderSingleSceneOnMachine::onBtnCancle()
{
    qDebug() << "CCLoaderSingleSceneOnMachine::onBtnCancle";
    reject();
}

bool CCLoaderSingleSceneOnMachine::eventFilter(QObject* watched, QEvent* event)
{
    // onBtnOk is handed over as the confirm action, so confirming by key passes the same lock
    // check as a click.
    return SceneDialogKeys::filter(
        this, watched, event, m_btnOk, m_btnCancel, SceneDialogKeys::ReturnElsewhere::Reject, [this] { onBtnOk(); });
}
