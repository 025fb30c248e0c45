/*
 * Lets the user pick one of six preset rows, name it and set its lock before a save. A double
 * click opens one shared line edit over the row, and the finished text goes back into the row,
 * from which sceneName() reads it. Ticking or clearing a lock takes effect at once through
 * PresetLocks and changePassword, without waiting for OK. OK then decides whether a password is
 * still owed before it accepts. Transfers are checked again after each nested dialog, since its
 * event loop lets other work run meanwhile.
 */
#include "presets/CCSaveSingleSceneToMachine.h"

#include "controls/CCListItemWidget.h"
#include "presets/CCPwdDoubleInputBox.h"
#include "presets/CCPwdUnlockInputBox.h"
#include "presets/MaxBytesValidator.h"
#include "presets/PresetLocks.h"
#include "presets/SceneDialogKeys.h"
#include "shell/CCMessageBox.h"

#include <QCheckBox>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {
constexpr int kMessageOk = 0x400;
constexpr int kNameBytes = 19;
} // namespace

CCSaveSingleSceneToMachine::CCSaveSingleSceneToMachine(QWidget* parent)
    : CCSceneDialogBase(parent)
    , m_titleLabel(new QLabel(tr("保存单个场景到机器"), this))
    , m_tipLabel(new QLabel(this))
    , m_nameEdit(nullptr)
    , m_sceneList(makeSceneList())
{
    setFixedSize(456, 378);
    m_tipLabel->setObjectName(QStringLiteral("inputTip"));
    m_tipLabel->setFixedSize(456, 25);
    m_tipLabel->setAlignment(Qt::AlignCenter);
    m_tipLabel->hide();

    // Rows count from 0 and presets from 1, so preset n sits in row n - 1. Only presets 1 to 3 get
    // a lock box that can be ticked.
    for (int n = 1; n <= 6; ++n) {
        auto* item = new QListWidgetItem;
        item->setSizeHint(QSize(417, 40));
        m_sceneList->addItem(item);
        auto* row = new CCListItemWidget(m_sceneList);
        if (n <= 3) {
            row->setLockCheckable(true);
            row->setLockState(PresetLocks::isEnabled(n) ? Qt::Checked : Qt::Unchecked, false);
        } else {
            row->setLockCheckable(false);
        }
        row->setLockIconVisible(false);
        row->setIndex(QString::number(n));
        // Connected after the starting lock state is set, so filling the list cannot open a
        // password box through onCheckChanged().
        connect(row, &CCListItemWidget::checkedChanged, this, &CCSaveSingleSceneToMachine::onCheckChanged);
        m_sceneList->setItemWidget(item, row);
    }

    m_nameEdit = new QLineEdit(m_sceneList);
    m_nameEdit->setValidator(new MaxBytesValidator(kNameBytes, m_nameEdit));
    m_nameEdit->hide();
    m_btnOk = makeButton(tr("确定"));
    m_btnCancel = makeButton(tr("取消"));
    setStyleSheet(dialogStyle()
        + QStringLiteral("QLineEdit{background:transparent;color:white;border:none;font-size:14px;"
                         "font-family:'Microsoft YaHei';}"));
    m_sceneList->setStyleSheet(listStyle(QStringLiteral("radio box"), true));

    m_titleLabel->move(10, 8);
    m_titleLabel->adjustSize();
    m_sceneList->move(20, 42);
    m_tipLabel->move(0, 295);
    m_btnOk->move(20, 330);
    m_btnCancel->move(238, 330);

    connect(m_btnOk, &QPushButton::clicked, this, &CCSaveSingleSceneToMachine::onBtnOk);
    connect(m_btnCancel, &QPushButton::clicked, this, &CCSaveSingleSceneToMachine::onBtnCancel);
    connect(m_sceneList, &QListWidget::currentRowChanged, this, &CCSaveSingleSceneToMachine::onSceneSelect);
    connect(m_sceneList, &QListWidget::itemDoubleClicked, this, &CCSaveSingleSceneToMachine::onSceneDoubClicked);
    connect(m_nameEdit, &QLineEdit::editingFinished, this, &CCSaveSingleSceneToMachine::onSceneEditFinished);
    for (QWidget* watched : std::initializer_list<QWidget*> {m_sceneList, m_btnOk, m_btnCancel})
        watched->installEventFilter(this);
}

CCSaveSingleSceneToMachine::~CCSaveSingleSceneToMachine()
{
    // The name editor finishes its editing when it loses the focus on the way out; the dialog is gone by then.
    disconnect(m_nameEdit, nullptr, this, nullptr);
}

// The index must be that of an existing row. Callers use the result without a null test, so they
// check currentRow() for -1 first.
CCListItemWidget* CCSaveSingleSceneToMachine::row(int index) const
{
    return qobject_cast<CCListItemWidget*>(m_sceneList->itemWidget(m_sceneList->item(index)));
}

void CCSaveSingleSceneToMachine::setSceneName(int i, const QString& name)
{
    qDebug() << "CCSaveSingleSceneToMachine::setSceneName" << i << name;
    if (i < 0 || i > 6)
        return;
    m_sceneNames[i] = name;
    // Index 0 has no row and is only stored. An empty name leaves the row's text as it was. A name
    // that does arrive also drops the note that the lock was set in this dialog, so a ticked row
    // needs its password again on OK.
    if (i >= 1 && !name.isEmpty()) {
        row(i - 1)->setName(name);
        m_lockSetHere[i - 1] = false;
    }
}

QString CCSaveSingleSceneToMachine::sceneName() const
{
    const int current = m_sceneList->currentRow();
    if (current < 0)
        return {};
    return row(current)->name();
}

void CCSaveSingleSceneToMachine::onSceneSelect(int index)
{
    qDebug() << "CCSaveSingleSceneToMachine::onSceneSelect" << index;
    // Holds the preset number, not the row; with no current row (-1) it becomes 0.
    m_selectedScene = index + 1;
    if (m_tipLabel->isVisible())
        m_tipLabel->hide();
}

void CCSaveSingleSceneToMachine::onSceneDoubClicked(QListWidgetItem* item)
{
    qDebug() << "CCSaveSingleSceneToMachine::onSceneDoubClicked";
    if (!item)
        return;
    // Opens a new round of editing; without it onSceneEditFinished() would ignore the text typed
    // this time.
    m_editDone = false;
    const QRect r = m_sceneList->visualItemRect(item);
    m_nameEdit->setGeometry(r.x() + 40, r.y(), r.width() - 40, r.height());
    m_nameEdit->show();
    m_nameEdit->setFocus();
    CCListItemWidget* w = row(m_sceneList->row(item));
    if (!w->name().isEmpty()) {
        m_nameEdit->setText(w->name());
        // The editor has a transparent background, so the row's own text would show through it.
        w->setName(QString());
    }
}

void CCSaveSingleSceneToMachine::onSceneEditFinished()
{
    qDebug() << "CCSaveSingleSceneToMachine::onSceneEditFinished";
    m_btnOk->clearFocus();
    m_btnCancel->clearFocus();
    // Hiding the editor takes its focus, which can send editingFinished a second time. Without
    // this test that second call would find the field already cleared and write an empty name over
    // the one just stored.
    if (m_editDone)
        return;
    m_editDone = true;
    const int current = m_sceneList->currentRow();
    if (current >= 0)
        row(current)->setName(m_nameEdit->text());
    m_nameEdit->clear();
    m_nameEdit->hide();
    if (m_tipLabel->isVisible())
        m_tipLabel->hide();
}

// Takes the state the user just switched to and puts back the opposite: a refused tick (true)
// becomes unchecked again.
void CCSaveSingleSceneToMachine::restoreLockBox(CCListItemWidget* w, bool state)
{
    w->setLockState(state ? Qt::Unchecked : Qt::Checked, false);
}

// By the time this runs the box already shows the new state, so each path that refuses the change
// has to call restoreLockBox(). Setting a lock stores the new password; clearing one uses the same
// two-field box, but compares the entry with the stored password.
void CCSaveSingleSceneToMachine::onCheckChanged(int id, bool state)
{
    qDebug() << "CCSaveSingleSceneToMachine::onCheckChanged" << id << (state ? "true" : "false");
    if (id < 1 || id > 3)
        return;
    m_sceneList->setCurrentRow(id - 1);
    CCListItemWidget* w = row(id - 1);
    if (!PresetLocks::passwordSupported()) {
        restoreLockBox(w, state);
        CCMessageBox::showMessageBox(nullptr, tr("提示"), tr("固件版本太低，密码功能不可用，请升级到最新固件版本！"),
            kMessageOk, CCMessageBox::WarningIcon);
        return;
    }
    if (w->name().isEmpty()) {
        restoreLockBox(w, state);
        m_tipLabel->setText(tr("请先保存此场景后再设置密码"));
        m_tipLabel->show();
        return;
    }
    auto* box = new CCPwdDoubleInputBox(this);
    if (box->exec() != QDialog::Accepted) {
        restoreLockBox(w, state);
    } else if (transferRefused()) {
        // A transfer began while the box was open: the lock stays as the device has it.
        restoreLockBox(w, state);
    } else if (state) {
        const QString pwd = box->password();
        // Lets onBtnOk() skip the password for a lock whose password was typed a moment ago.
        m_lockSetHere[id - 1] = true;
        PresetLocks::set(id, true, pwd);
        emit changePassword(static_cast<uchar>(id), 1, pwd);
    } else {
        const QString pwd = box->password();
        if (pwd == PresetLocks::password(id)) {
            PresetLocks::setEnabled(id, false);
            emit changePassword(static_cast<uchar>(id), 0, pwd);
            // onBtnOk() also asks for a password while the live preset is locked, so that lock is
            // cleared along with the stored one.
            if (PresetLocks::livePresetNumber() == id)
                PresetLocks::clearLivePresetLock();
        } else {
            CCMessageBox::showMessageBox(nullptr, tr("提示"), tr("密码错误！"), kMessageOk, CCMessageBox::WarningIcon);
            restoreLockBox(w, state);
        }
    }
    delete box;
}

void CCSaveSingleSceneToMachine::onBtnOk()
{
    const int current = m_sceneList->currentRow();
    if (current < 0) {
        qDebug() << "has no select scene!";
        return;
    }
    if (row(current)->name().isEmpty()) {
        m_tipLabel->setText(tr("场景名为空"));
        m_tipLabel->show();
        return;
    }
    if (!PresetLocks::passwordSupported()) {
        qDebug() << "sw version lower, scene lock disabled!";
        // Without password support no lock state is stored or announced; the name alone is enough
        // to accept.
        accept();
        return;
    }
    const bool ticked = row(current)->lockState() != Qt::Unchecked;
    const int liveNo = PresetLocks::livePresetNumber();
    const bool liveEn = PresetLocks::livePresetLocked();
    qDebug() << "save single scene lockstate:" << ticked << ",cur scene lockEn:" << liveEn << "cur scene id:" << liveNo;
    const int n = m_selectedScene;
    // A password is owed in two cases: the row carries a lock that was not set in this dialog, or
    // the live preset is locked. With live preset 1 locked, saving to an unticked row 5 therefore
    // still asks.
    if ((ticked && !m_lockSetHere.value(n - 1)) || (liveEn && liveNo != 0)) {
        auto* box = new CCPwdUnlockInputBox(this);
        box->setSceneId(n);
        box->hideSwitchButtons(true);
        // The live preset's password takes precedence; the row's own is expected only when the
        // live preset is not locked.
        box->setPassword(liveEn ? PresetLocks::livePresetPassword() : PresetLocks::password(n));
        // A cancelled box or a transfer begun meanwhile leaves the locks unchanged and this dialog
        // open.
        if (box->exec() == QDialog::Accepted && !transferRefused()) {
            PresetLocks::setEnabled(n, ticked);
            emit changePassword(static_cast<uchar>(n), ticked ? 1 : 0, PresetLocks::password(n));
            accept();
        }
        delete box;
        return;
    }
    // Reached only for a lock set in this dialog, which onCheckChanged() has already stored and
    // announced.
    if (ticked) {
        accept();
        return;
    }
    if (transferRefused())
        return;
    // The row is unticked and no password is owed, so the lock is switched off explicitly; an
    // earlier one does not outlive the save.
    m_lockSetHere[n - 1] = false;
    PresetLocks::setEnabled(n, false);
    emit changePassword(static_cast<uchar>(n), 0, PresetLocks::password(n));
    accept();
}

void CCSaveSingleSceneToMachine::onBtnCancel()
{
    qDebug() << "CCSaveSingleSceneToMachine::onBtnCancel";
    reject();
}

// Watches the list and the two buttons, as installed in the constructor. The lambda gives the
// shared key handling a way to run the same checks as a click on OK.
bool CCSaveSingleSceneToMachine::eventFilter(QObject* watched, QEvent* event)
{
    return SceneDialogKeys::filter(this, watched, event, m_btnOk, m_btnCancel,
        SceneDialogKeys::ReturnElsewhere::OnOtherOnly, [this] { onBtnOk(); });
}
