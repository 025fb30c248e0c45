/*
 * Lets the user tick any of six presets and asks for their deletion. The ticks are mirrored in a
 * bit mask, kept current by the list's change signal; OK confirms, clears the locks of the presets
 * that have one, emits the mask and resets the deleted rows. The dialog itself deletes nothing on
 * the device: it emits signals for that.
 */
#include "presets/CCDeleteScene.h"

#include "presets/PresetLocks.h"
#include "presets/SceneDialogKeys.h"
#include "shell/CCMessageBox.h"

#include <QCheckBox>
#include <QDebug>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {
// Six low bits set, 1 + 2 + 4 + 8 + 16 + 32: one for each row of the list.
constexpr int kAllPresets = 63;
constexpr int kMessageOkCancel = 0x404000;
} // namespace

CCDeleteScene::CCDeleteScene(QWidget* parent)
    : CCSceneDialogBase(parent)
    , m_titleLabel(new QLabel(tr("删除机器单个场景"), this))
    , m_sceneList(makeSceneList())
{
    setFixedSize(456, 382);
    // The rows are filled before itemChanged is connected, so building them does not call
    // onCheckChanged.
    for (int n = 1; n <= 6; ++n) {
        auto* item = new QListWidgetItem(rowText(n, QString()));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setSizeHint(QSize(417, 40));
        m_sceneList->addItem(item);
    }
    m_checkAll = new QCheckBox(tr("全部选择"), this);
    m_btnOk = makeButton(tr("确定"));
    m_btnExit = makeButton(tr("退出"));
    m_statusLabel = new QLabel(tr("完成"), this);
    m_statusLabel->hide();
    setStyleSheet(dialogStyle());
    m_sceneList->setStyleSheet(listStyle(QStringLiteral("check box"), false));

    m_titleLabel->move(10, 8);
    m_titleLabel->adjustSize();
    m_checkAll->move(23, 40);
    m_sceneList->move(20, 65);
    m_statusLabel->move((width() - 40) / 2, 306);
    m_btnOk->move(20, 336);
    m_btnExit->move(238, 336);

    connect(m_btnOk, &QPushButton::clicked, this, &CCDeleteScene::onBtnOk);
    connect(m_btnExit, &QPushButton::clicked, this, &CCDeleteScene::onBtnExit);
    connect(m_checkAll, &QCheckBox::clicked, this, &CCDeleteScene::onBtnAll);
    connect(m_sceneList, &QListWidget::itemChanged, this, &CCDeleteScene::onCheckChanged);
    for (QWidget* watched : std::initializer_list<QWidget*> {m_sceneList, m_btnExit, m_checkAll, m_btnOk})
        watched->installEventFilter(this);
}

void CCDeleteScene::setSceneName(int i, QString name)
{
    qDebug() << "CCDeleteScene::setSceneName" << i << name;
    // Index 0 is accepted and stored but has no row; presets 1 to 6 sit in rows 0 to 5.
    if (i < 0 || i > 6)
        return;
    m_sceneNames[i] = name;
    if (i >= 1)
        m_sceneList->item(i - 1)->setText(rowText(i, name));
}

// Row r owns bit r: ticking preset 3, in row 2, sets the value 4. The signal also comes when a
// row's text changes; the handler then just writes the same bit again.
void CCDeleteScene::onCheckChanged(QListWidgetItem* item)
{
    const int r = m_sceneList->row(item);
    qDebug() << "CCDeleteScene::onCheckChanged" << r;
    if (r < 0)
        return;
    if (item->checkState() != Qt::Unchecked)
        m_deleteMask |= 1 << r;
    else
        m_deleteMask &= ~(1 << r);
}

void CCDeleteScene::onBtnAll()
{
    // Read before the loop, because each setCheckState below changes the mask through
    // onCheckChanged. The mask decides, not the box's own state: 63 clears every row, while 62,
    // with preset 1 unticked, ticks them all.
    const bool clear = m_deleteMask == kAllPresets;
    qDebug() << "CCDeleteScene::onBtnAll"
             << " clear: " << clear;
    for (int r = 0; r < m_sceneList->count(); ++r)
        m_sceneList->item(r)->setCheckState(clear ? Qt::Unchecked : Qt::Checked);
    m_deleteMask = clear ? 0 : kAllPresets;
}

void CCDeleteScene::onBtnOk()
{
    qDebug() << "CCDeleteScene::onBtnOk"
             << " mask: " << m_deleteMask;
    if (m_deleteMask == 0) {
        // As wide as its text and centred: a translation is wider than the Chinese.
        m_statusLabel->setText(tr("请勾选!"));
        m_statusLabel->adjustSize();
        m_statusLabel->move((width() - m_statusLabel->width()) / 2, m_statusLabel->y());
        m_statusLabel->show();
        return;
    }
    m_statusLabel->hide();
    if (CCMessageBox::showMessageBox(
            nullptr, tr("提示"), tr("您确定要删除选中的场景？"), kMessageOkCancel, CCMessageBox::WarningIcon)
        != CCMessageBox::Confirmed)
        return;
    // A transfer begun while the question was open: the delete is refused, nothing changes.
    if (transferRefused())
        return;
    // Just presets 1 to 3 have their lock cleared here. A mask of 10 (binary 001010) means presets
    // 2 and 4: preset 2 loses its lock, and both go out in the delete signal.
    for (int b = 0; b < 3; ++b) {
        if (m_deleteMask & (1 << b)) {
            PresetLocks::set(b + 1, false, QString());
            // A firmware without passwords has no lock to take off, and would never answer.
            if (PresetLocks::passwordSupported())
                emit changePassword(static_cast<uchar>(b + 1), 0, QString());
        }
    }
    // A copy is needed: unticking the rows below clears bits of m_deleteMask while the loop still
    // tests them.
    const int deleted = m_deleteMask;
    emit selectedSceneFlgsToDelete(deleted);
    // The dialog stays open for further deletions; a deleted preset is gone, so its row shows it
    // empty and unmarked and a second OK cannot ask for its delete again.
    for (int r = 0; r < m_sceneList->count(); ++r) {
        if (deleted & (1 << r)) {
            // The text change reports the row as still ticked, so the untick comes after it and
            // leaves the bit cleared.
            setSceneName(r + 1, QString());
            m_sceneList->item(r)->setCheckState(Qt::Unchecked);
        }
    }
    // The box is connected through clicked, which setChecked does not emit, so this does not run
    // onBtnAll.
    m_checkAll->setChecked(false);
}

void CCDeleteScene::onBtnExit()
{
    qDebug() << "CCDeleteScene::onBtnExit";
    reject();
}

bool CCDeleteScene::eventFilter(QObject* watched, QEvent* event)
{
    // The callback runs onBtnOk, so confirming by key passes the same empty-mask check, question
    // and transfer check as a click.
    return SceneDialogKeys::filter(
        this, watched, event, m_btnOk, m_btnExit, SceneDialogKeys::ReturnElsewhere::Reject, [this] { onBtnOk(); });
}
