/*
 * Draws the 40 px bar at the top of the window and turns its controls into signals for the owner.
 * State handed in through the setters, such as link, preset names and mixing level, is cached
 * here, because the preset and settings dialogs are built anew for each opening and filled from
 * it. The bar places its children by hand: followParent takes the width from the parent, and
 * layOut places the children, from a resize, a window move, a child's size change or a new preset.
 * The source box and the mixing switch depend on each other, so changes to one must respect the
 * other's slots.
 */
#include "shell/CCTitleBar.h"

#include "device/DeviceTables.h"
#include "shell/CCButton.h"
#include "shell/CCFrameless.h"
#include "shell/DialogInterfaces.h"
#include "shell/DropDownList.h"
#include "shell/ScreenArea.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QSignalBlocker>

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int kBarHeight = 40;

const char* const kLinkedIconStyle = "width:46px;height:30px;image:url(:/icons/linked.png);";
const char* const kUnlinkedIconStyle = "width:46px;height:30px;image:url(:/icons/unlinked.png);";
const char* const kLinkedTextStyle = "width:100px;height:25px;background-color:transparent;color:#5BA854;"
                                     "font-family:\"Microsoft YaHei\";font-size:12px;";
const char* const kUnlinkedTextStyle = "width:100px;height:25px;background-color:transparent;color:#FF0000;"
                                       "font-family:\"Microsoft YaHei\";font-size:12px;";

// The box is never made editable; a ":editable" rule would match it all the same and darken its
// text, so the editable colour is bound to the property.
QString comboStyle(bool plainBorder)
{
    return QStringLiteral("QComboBox{%1background-color:transparent;color:#FFFFFF;"
                          "font:12px \"Microsoft YaHei\";height:25px;width:75px;}"
                          "QComboBox[editable=\"true\"]{color:#000000;}"
                          "QComboBox::drop-down{border:none;width:28px;}"
                          "QComboBox::down-arrow{image:url(:/icons/updown.png);width:16px;height:16px;}")
        .arg(plainBorder ? QStringLiteral("border:0px;") : QStringLiteral("border:0px solid gray;"));
}

// Its 10 % white shows over the bar's own #0A0A0A, as the source panel's does.
const DropDownListLook kSourceList {"border:1px solid #EB6100;outline:0px;background-color:rgba(255,255,255,10%);"
                                    "color:#FFFFFF;font:14px \"Microsoft YaHei\";",
    "height:25px;width:200px;", "background-color:#000000;color:#FFFFFF;border:1px solid #EB6100;border-radius:5px;",
    "#0A0A0A"};

int rightEdge(const QWidget* w)
{
    // The last pixel inside the widget, not the first one after it. The source caption, 48 px wide
    // at 0, gives 47, so the box placed there overlaps it by one pixel.
    return w->x() + w->width() - 1;
}

void centreVertically(QWidget* w, int x)
{
    w->move(x, kBarHeight / 2 - w->height() / 2);
}
} // namespace

CCTitleBar::CCTitleBar(QWidget* parent)
    : QWidget(parent)
{
    setStyleSheet(QStringLiteral("QPushButton{background-color:rgba(255,255,255,10%);color:#FFFFFF;"
                                 "border-radius:5px;height:25px;font:12px \"Microsoft YaHei\";"
                                 "border:1px solid rgb(51,51,51);}"
                                 "QPushButton:pressed{background-color:rgba(255,255,255,20%);color:#CCCCCC;}"));

    // Builds the icon paths from the name, so "maximize" and "hover" give
    // :/icons/maximize_btn_hover.png. The maximise button alone gets a different toggled pair; the
    // others pass their name twice and look the same in both states.
    auto makeButton = [this](const char* name, const char* toggledName) {
        auto* button = new CCButton(this);
        const auto icon = [](const char* base, const char* state) {
            return QPixmap(QStringLiteral(":/icons/%1_btn_%2.png").arg(QLatin1String(base), QLatin1String(state)));
        };
        button->setPixmaps(icon(name, "default"), icon(name, "hover"));
        button->setToggledPixmaps(icon(toggledName, "default"), icon(toggledName, "hover"));
        button->setHoverColor(QColor(255, 255, 255, 25));
        button->installEventFilter(this);
        return button;
    };
    m_closeBtn = makeButton("close", "close");
    m_maxBtn = makeButton("maximize", "norm");
    m_minBtn = makeButton("minimize", "minimize");
    m_configBtn = makeButton("tool", "tool");

    m_logoLabel = new QLabel(this);
    m_logoLabel->resize(124, 21);
    m_logoLabel->setStyleSheet(QStringLiteral("background-color:transparent;"));
    m_logoLabel->setPixmap(QPixmap(QStringLiteral(":/icons/topbar_brand pc.png")));
    m_logoLabel->setScaledContents(true);
    m_logoLabel->installEventFilter(this);

    m_modelLabel = new QLabel(QStringLiteral("Kite "), this);
    m_modelLabel->setStyleSheet(QStringLiteral("color:#EB661B;font:bold 14px \"Microsoft YaHei\";"
                                               "background-color:transparent;border:1px solid #EB661B;"
                                               "border-radius:4px;"));
    m_modelLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_modelLabel->installEventFilter(this);

    m_linkIcon = new QLabel(this);
    m_linkIcon->setStyleSheet(QStringLiteral("width:20px;height:20px;image:url(:/icons/unlinked.png);"));
    m_linkIcon->setGeometry(0, 0, 20, 20);

    m_linkText = new QLabel(tr("未连接"), this);
    m_linkText->resize(100, 30);
    m_linkText->setStyleSheet(QLatin1String(kUnlinkedTextStyle));
    m_linkText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_srcPanel = new QWidget(this);
    m_srcPanel->resize(278, 26);
    m_srcPanel->setObjectName(QStringLiteral("srcPanel"));
    m_srcPanel->setStyleSheet(QStringLiteral("QWidget#srcPanel{background-color:rgba(255,255,255,10%);"
                                             "border-radius:6px;border:1px solid rgb(51,51,51);}"));

    m_srcCaption = new QLabel(tr("主音源:"), m_srcPanel);
    m_srcCaption->move(0, 0);
    m_srcCaption->setFixedSize(48, 25);
    m_srcCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_srcCaption->setStyleSheet(QStringLiteral("color:#FFFFFF;font:12px \"Microsoft YaHei\";"
                                               "background-color:transparent;border:none;"
                                               "border-top-left-radius:6px;border-bottom-left-radius:6px;"));

    m_srcCombo = createSrcCombo({tr("高/低电平"), tr("AUX"), tr("蓝牙")}, false);

    m_mixSwitch = new QCheckBox(tr("高电平混入"), m_srcPanel);
    m_mixSwitch->move(rightEdge(m_srcCombo), 0);
    // Row 0 is current at the start, and the switch is disabled for row 0, as in onMusicSrcChange.
    m_mixSwitch->setEnabled(false);
    // Right to left puts the switch image to the right of its text.
    m_mixSwitch->setLayoutDirection(Qt::RightToLeft);
    m_mixSwitch->setStyleSheet(
        QStringLiteral("QCheckBox{color:#FFFFFF;font:12px \"Microsoft YaHei\";background-color:transparent;width:135px;"
                       "max-width:135px;height:25px;border-top-right-radius:6px;border-bottom-right-radius:6px;}"
                       "QCheckBox::indicator{width:28px;height:16px;margin-right:8px;}"
                       "QCheckBox::indicator:unchecked{image:url(:/icons/switch_unchecked.png);}"
                       "QCheckBox::indicator:checked{image:url(:/icons/switch_checked.png);}"
                       "QCheckBox::indicator:disabled{image:url(:/icons/switch_enabled.png);}"));
    // A child of the switch, so it moves along with it.
    auto* separator = new QFrame(m_mixSwitch);
    separator->move(1, 5);
    separator->setFixedSize(1, 16);
    separator->setStyleSheet(QStringLiteral("background-color: rgb(61, 61, 61);"));

    m_presetCaption = new QLabel(tr("当前"), this);
    m_presetCaption->setObjectName(QStringLiteral("presetCaption"));
    m_presetCaption->setStyleSheet(QStringLiteral("color:#FFFFFF;font:normal 14px \"Microsoft YaHei\";"
                                                  "background-color:transparent;"));
    // layOut also uses this as the least room it gives the caption.
    m_presetCaption->setMinimumWidth(120);
    m_presetCaption->setVisible(true);

    m_presetBtn = new QPushButton(tr("场景管理"), this);
    m_presetBtn->setFixedWidth(80);

    m_upgradeBtn = new QPushButton(this);
    m_upgradeBtn->setStyleSheet(
        QStringLiteral("QPushButton{width:24px;height:24px;background-color:transparent;"
                       "border-image: url(:/icons/title_tips_full.png) 0 0 0 0 stretch stretch;border:none;}"));
    m_upgradeBtn->hide();

    connect(m_closeBtn, &CCButton::mouseClicked, this, &CCTitleBar::onCloseBtnClick);
    connect(m_maxBtn, &CCButton::mouseClicked, this, &CCTitleBar::onMaxBtnClick);
    connect(m_minBtn, &CCButton::mouseClicked, this, &CCTitleBar::onMinBtnClick);
    connect(m_configBtn, &CCButton::mouseClicked, this, &CCTitleBar::onConfig);
    connect(m_presetBtn, &QPushButton::clicked, this, &CCTitleBar::onBtnScene);
    connect(m_upgradeBtn, &QPushButton::clicked, this, &CCTitleBar::onBtnUpgrade);
    connect(m_mixSwitch, &QCheckBox::stateChanged, this, &CCTitleBar::onHLMixChange);
    // The filter swallows mouse moves over these widgets and reruns layOut when a direct child of
    // the bar changes size. m_presetCaption is not in the list: layOut resizes it itself, and
    // watching it would start layOut again from inside.
    for (QWidget* w : {static_cast<QWidget*>(m_linkIcon), static_cast<QWidget*>(m_linkText),
             static_cast<QWidget*>(m_srcCaption), static_cast<QWidget*>(m_mixSwitch),
             static_cast<QWidget*>(m_presetBtn), static_cast<QWidget*>(m_upgradeBtn)})
        w->installEventFilter(this);
    // The parent's resizes and moves drive the bar's width and layout, see eventFilter.
    if (parent)
        parent->installEventFilter(this);
}

QComboBox* CCTitleBar::createSrcCombo(const QStringList& names, bool plainBorder)
{
    auto* combo = new QComboBox(m_srcPanel);
    combo->move(rightEdge(m_srcCaption), 0);
    auto* list = new QListWidget(combo);
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(name, list);
        item->setTextAlignment(Qt::AlignCenter);
    }
    // The list's model has to become the box's model before the list becomes its view. setView
    // gives a view with another model the box's own, and a QListWidget does not take a foreign
    // model.
    combo->setModel(list->model());
    combo->setView(list);
    combo->setStyleSheet(comboStyle(plainBorder));
    DropDownList::setLook(combo, kSourceList);
    // Connected after the rows are in, because setModel already selects row 0 and the constructor
    // has no mixing switch yet at that point. Picking a new row calls the slot twice, once for
    // each signal; the slot only sets states from the index, so the second call changes nothing.
    connect(combo, QOverload<int>::of(&QComboBox::activated), this, &CCTitleBar::onMusicSrcChange);
    connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CCTitleBar::onMusicSrcChange);
    combo->installEventFilter(this);
    return combo;
}

int CCTitleBar::barHeight()
{
    return kBarHeight;
}

int CCTitleBar::neededWidth()
{
    // Applies the style sheet fonts first, since layOut measures the caption text to get the
    // width.
    ensurePolished();
    layOut();
    return m_neededWidth;
}

void CCTitleBar::setMusicSrcList(const QStringList& names)
{
    // The old box is cut off from the slot before it is deleted, so nothing it emits on the way
    // out reaches the bar.
    if (m_srcCombo) {
        disconnect(m_srcCombo, QOverload<int>::of(&QComboBox::activated), this, &CCTitleBar::onMusicSrcChange);
        disconnect(
            m_srcCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CCTitleBar::onMusicSrcChange);
        delete m_srcCombo;
        m_srcCombo = nullptr;
    }
    m_musicSrcList.clear();
    // The row for an unlisted source went with the old box, so the marker is reset. A stale value
    // would make showUnlistedSource overwrite the last listed row instead of adding one.
    m_unlistedSource = -1;
    m_srcCombo = createSrcCombo(names, true);
    m_musicSrcList = names;
    // A child created after its parent was shown stays hidden until it is shown itself.
    m_srcCombo->show();
    // The new box is created later than the switch and would stack above it where the two overlap.
    m_mixSwitch->raise();
    update();
}

void CCTitleBar::setMixDb(int value)
{
    // The low seven bits are the level and bit 7 is the on state: 138 (0x8A) gives level 10, on;
    // 10 gives level 10, off.
    m_mixValue = std::abs(value) % 128;
    m_mixFlag = (value & 0x80) != 0;
    if (m_srcCombo->currentIndex() != 0) {
        // Enabled before it is checked, because onHLMixChange ignores a disabled switch. If the
        // state changes here, that slot runs and emits mixDb. With row 0 selected only the cached
        // values change, and the switch picks them up when another source is chosen.
        m_mixSwitch->setEnabled(true);
        m_mixSwitch->setChecked(m_mixFlag);
    } else {
        m_mixSwitch->setEnabled(false);
    }
    update();
}

QString CCTitleBar::presetCaptionText() const
{
    // Preset 0 has its own wording with the name in brackets. Presets 1 to 6 show their name, or
    // the number if the name is empty; a number outside that range is shown as it is, so 9 never
    // indexes the seven names.
    const int n = m_curPreset;
    if (n == 0)
        return tr("调音 ") + QStringLiteral("(") + m_sceneNames[0] + QStringLiteral(")");
    const QString name = n > 0 && n < 7 ? m_sceneNames[size_t(n)] : QString();
    return tr("预设 ") + (name.isEmpty() ? QString::number(n) : name);
}

void CCTitleBar::setCurPreset(int n)
{
    m_curPreset = n;
    // A longer caption may move the buttons of a bar that ends at the screen's edge.
    layOut();
}

void CCTitleBar::showPresetCaption()
{
    const QString caption = presetCaptionText();
    // A long preset name is elided in the caption's room and shown whole in the tool tip.
    m_presetCaption->ensurePolished();
    // Needs the final width of the caption, so layOut calls this as its last step. The tool tip is
    // emptied again when the whole text fits.
    const QString shown = m_presetCaption->fontMetrics().elidedText(caption, Qt::ElideRight, m_presetCaption->width());
    m_presetCaption->setText(shown);
    m_presetCaption->setToolTip(shown == caption ? QString() : caption);
}

void CCTitleBar::showUpgradeTips()
{
    // isHidden() asks about the button's own state. isVisible() would be false as long as the
    // window is not shown, and the test would not catch a repeated call.
    if (!m_upgradeBtn->isHidden())
        return;
    m_upgradeBtn->setToolTip(tr("发现新版本，点击前往更新"));
    m_upgradeBtn->show();
}

void CCTitleBar::onCloseBtnClick()
{
    emit closeSignal();
}

void CCTitleBar::onMaxBtnClick()
{
    emit maximiumSignal();
}

void CCTitleBar::onMinBtnClick()
{
    emit minimiumSignal();
}

void CCTitleBar::onBtnUpgrade()
{
    emit updateRequest();
}

namespace {
QString unlistedSourceTip(int code)
{
    // Uses the class's tr(), so the text is looked up in the same translation context as the bar's
    // other strings.
    return CCTitleBar::tr("设备的音源%1不在本机型的列表中").arg(code);
}
} // namespace

void CCTitleBar::showUnlistedSource(int code)
{
    // Keeps onMusicSrcChange quiet while the extra row is added and selected. code must not be
    // negative: a negative m_unlistedSource means that there is no extra row, and the next call
    // would append a second one.
    const QSignalBlocker quiet(m_srcCombo);
    if (m_unlistedSource < 0) {
        m_srcCombo->addItem(QString());
        auto* list = qobject_cast<QListWidget*>(m_srcCombo->view());
        if (QListWidgetItem* item = list ? list->item(m_srcCombo->count() - 1) : nullptr) {
            item->setTextAlignment(Qt::AlignCenter);
            // The user cannot pick the row, but setCurrentIndex below still can.
            item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
        }
    }
    m_unlistedSource = code;
    // The extra row stays last, so listed rows keep their index. With three sources and code 9,
    // row 3 reads "9"; a further call with code 11 rewrites the same row.
    const int last = m_srcCombo->count() - 1;
    m_srcCombo->setItemText(last, QString::number(code));
    m_srcCombo->setCurrentIndex(last);
    m_srcCombo->setToolTip(unlistedSourceTip(code));
    // The box's own slot stays quiet: the mixing switch shows what the unit holds, and sends nothing.
    const QSignalBlocker quietSwitch(m_mixSwitch);
    m_mixSwitch->setEnabled(true);
    m_mixSwitch->setChecked(m_mixFlag);
    update();
}

void CCTitleBar::dropUnlistedSource()
{
    // Nothing to do without an extra row, or while it is still the current one. Once another row
    // is chosen, removing the last row shifts no listed index, and the blocker keeps the removal
    // from calling the slot again.
    if (m_unlistedSource < 0 || m_srcCombo->currentIndex() == m_srcCombo->count() - 1)
        return;
    const QSignalBlocker quiet(m_srcCombo);
    m_srcCombo->removeItem(m_srcCombo->count() - 1);
    m_srcCombo->setToolTip(QString());
    m_unlistedSource = -1;
}

void CCTitleBar::onMusicSrcChange(int index)
{
    qDebug() << "CCTitleBar::onMusicSrcChange"
             << "index" << index;
    // Runs first, so the extra row is gone as soon as a listed source is chosen.
    dropUnlistedSource();
    if (index != 0) {
        m_mixSwitch->setEnabled(true);
        // If the cached flag differs from what the switch shows, for instance after setMixDb came
        // in on row 0, this changes the switch and onHLMixChange emits mixDb.
        m_mixSwitch->setChecked(m_mixFlag);
    } else {
        m_mixSwitch->setEnabled(false);
    }
    update();
}

void CCTitleBar::onHLMixChange(int index)
{
    // A disabled switch must not send anything. For level 10, switching on emits 138 and switching
    // off emits 10.
    if (!m_mixSwitch->isEnabled())
        return;
    qDebug() << "CCTitleBar::onHLMixChange"
             << " state: " << index << " level: " << m_mixValue;
    if (m_mixSwitch->isChecked()) {
        m_mixFlag = true;
        emit mixDb(m_mixValue | 0x80);
    } else {
        m_mixFlag = false;
        emit mixDb(m_mixValue);
    }
}

void CCTitleBar::setModelText(QString str)
{
    m_modelLabel->setText(str);
    // The font comes from the style sheet and is not in place until the label is polished;
    // measured earlier, the width would be that of the default font. The resize below reaches
    // eventFilter, which moves everything to the right of the label.
    m_modelLabel->ensurePolished();
    const QFontMetrics fm(m_modelLabel->font());
    m_modelLabel->resize(fm.horizontalAdvance(str) + 30, fm.height() + 6);
    update();
}

void CCTitleBar::onUsbLinked(bool flg)
{
    qDebug() << "CCTitleBar::onUsbLinked"
             << " linked: " << flg;
    // Kept for the dialogs opened later and for the text after a language change.
    m_isLinked = flg;
    m_linkIcon->setStyleSheet(QLatin1String(flg ? kLinkedIconStyle : kUnlinkedIconStyle));
    m_linkText->setText(flg ? tr("已连接") : tr("未连接"));
    m_linkText->setStyleSheet(QLatin1String(flg ? kLinkedTextStyle : kUnlinkedTextStyle));
    // Without a link the caption is hidden, but layOut still reserves its room, so the buttons do
    // not jump.
    m_presetCaption->setVisible(flg);
}

void CCTitleBar::onSetSceneName(int sn, QString str)
{
    // Names outside 0 to 6 are dropped. Only the cache changes here; the caption takes the name at
    // the next layOut or setCurPreset.
    if (sn >= 0 && sn < 7)
        m_sceneNames[size_t(sn)] = str;
}

void CCTitleBar::onBtnScene()
{
    qDebug() << "CCTitleBar::onBtnScene";
    // The factory may return null, which leaves the click without effect. State is filled in
    // before the signals are connected, so nothing the setters set off is passed on as a user
    // action.
    CCPopSceneBase* dialog = CCPopSceneBase::create(parentWidget());
    if (!dialog) {
        qDebug() << "CCTitleBar::onBtnScene - no preset dialog installed";
        return;
    }
    dialog->setUsbLinked(m_isLinked);
    dialog->setEditable(m_sceneEditable);
    dialog->setTransferGate(m_transferGate);
    for (int i = 0; i < 7; ++i)
        dialog->setSceneName(i, m_sceneNames[size_t(i)]);

    connect(dialog, &CCPopSceneBase::changePresetPwd, this, &CCTitleBar::changePresetPwd);
    connect(dialog, &CCPopSceneBase::readPresetPwd, this, &CCTitleBar::readPresetPwd);
    connect(dialog, &CCPopSceneBase::checkPwdValid, this, &CCTitleBar::checkPwdValid);
    connect(dialog, &CCPopSceneBase::saveAllSceneToPc, this, &CCTitleBar::saveMultiSceneToPc);
    connect(dialog, &CCPopSceneBase::loadAllSceneInPc, this, &CCTitleBar::loadMultiSceneInPc);
    connect(dialog, &CCPopSceneBase::saveSingleSceneToPc, this, &CCTitleBar::saveSingleSceneToPc);
    connect(dialog, &CCPopSceneBase::loadSingleSceneInPc, this, &CCTitleBar::loadSingleSceneInPc);
    connect(dialog, &CCPopSceneBase::loadSingleSceneOnDsp, this, &CCTitleBar::loadSingleSceneOnDsp);
    connect(dialog, &CCPopSceneBase::saveSingleScenToDsp, this, &CCTitleBar::saveSingleScenToDsp);
    // Updates the cached name before passing the request on, so the next opening of the dialog
    // shows it. An invalid number or a null name is not cached, but the signal goes out all the
    // same.
    connect(dialog, &CCPopSceneBase::setSingleScenName, this, [this](char* name, int scene) {
        if (scene >= 0 && scene < 7 && name)
            m_sceneNames[size_t(scene)] = QString::fromUtf8(name);
        emit setSingleScenName(name, scene);
    });
    connect(dialog, &CCPopSceneBase::deleteSingleSceneOnDsp, this, &CCTitleBar::deleteSingleSceneOnDsp);

    connect(this, &CCTitleBar::saveMultiSceneToPcFrames, dialog, &CCPopSceneBase::onSetProgressNum);
    connect(this, &CCTitleBar::loadMultiSceneInPcFrames, dialog, &CCPopSceneBase::onSetProgressNum);
    connect(this, &CCTitleBar::saveSingleSceneInPcFinish, dialog, &CCPopSceneBase::onSaveSingleSceneInPcFinish);
    // Slots run in the order of connection, so the dialog has the new name before it hears of the
    // change.
    connect(this, &CCTitleBar::sceneNameChangedfromEnv, dialog, &CCPopSceneBase::setSceneName);
    connect(this, &CCTitleBar::sceneNameChangedfromEnv, dialog, &CCPopSceneBase::sceneNameChangedfromEnv);
    connect(this, &CCTitleBar::sceneDeleteFinish, dialog, &CCPopSceneBase::sceneDeleteFinish);
    connect(this, &CCTitleBar::passwordValid, dialog, &CCPopSceneBase::passwordValid);

    // The dialog may be deleted while exec() runs, for example together with its parent; the guard
    // is then null and the delete does nothing. Deleting it also ends all connections above, so a
    // later opening does not receive them twice.
    const QPointer<CCPopSceneBase> guard(dialog);
    dialog->exec();
    delete guard.data();
}

void CCTitleBar::onConfig()
{
    qDebug() << "CCTitleBar::onConfig";
    // Follows the same steps as onBtnScene: create, fill from the cache, connect, run, delete.
    CCIbisConfigBase* dialog = CCIbisConfigBase::create(parentWidget(), m_isLinked);
    if (!dialog) {
        qDebug() << "CCTitleBar::onConfig - no settings dialog installed";
        return;
    }
    dialog->setTransferGate(m_transferGate);
    dialog->setMuteTime(m_devMute);
    dialog->setPowerSave(m_powerSave);
    dialog->setMixDb(m_mixValue);
    dialog->setHLThresDb(m_hlThres);
    dialog->setAuxThresDb(m_auxThres);
    dialog->setOptThresDb(m_optThres);

    connect(dialog, &CCIbisConfigBase::resetDSP, this, &CCTitleBar::resetDSP);
    connect(dialog, &CCIbisConfigBase::powerAndMute, this, &CCTitleBar::powerAndMute);
    // The dialog deals in the level alone. The on bit is added from the switch, so a new level of
    // 12 goes out as 140 while mixing is on and as 12 while it is off.
    connect(dialog, &CCIbisConfigBase::mixDb, this, [this](int db) {
        m_mixValue = std::abs(db) % 128;
        emit mixDb(m_mixSwitch->isChecked() ? (m_mixValue | 0x80) : m_mixValue);
    });
    // The thresholds are cached as magnitudes and emitted in that form, so -20 and 20 both become
    // 20.
    connect(dialog, &CCIbisConfigBase::HLThresDb, this, [this](int db) {
        m_hlThres = std::abs(db);
        emit HLThresDb(m_hlThres);
    });
    connect(dialog, &CCIbisConfigBase::AuxThresDb, this, [this](int db) {
        m_auxThres = std::abs(db);
        emit AuxThresDb(m_auxThres);
    });
    connect(dialog, &CCIbisConfigBase::OptThresDb, this, [this](int db) {
        m_optThres = std::abs(db);
        emit OptThresDb(m_optThres);
    });
    connect(dialog, &CCIbisConfigBase::updateFire, this, &CCTitleBar::updateFire);
    connect(dialog, &CCIbisConfigBase::autoUpgradeSwitch, this, &CCTitleBar::autoUpgradeSwitch);
    connect(dialog, &CCIbisConfigBase::goUpgrade, this, &CCTitleBar::updateRequest);

    const QPointer<CCIbisConfigBase> guard(dialog);
    dialog->exec();
    delete guard.data();
}

bool CCTitleBar::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched)
        return false;
    // Comes before the mouse test, so the window's own events are passed on untouched. A resize
    // changes the bar's width; a move changes only where the screen's edge falls, so a new layout
    // is enough.
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize)
            followParent();
        else if (event->type() == QEvent::Move)
            layOut();
        return false;
    }
    // A child the bar places took another size (a style, a text or its first show).
    if (event->type() == QEvent::Resize && watched->parent() == this) {
        layOut();
        return false;
    }
    // Swallowed, so a press on a child followed by a movement is not seen as a mouse move by the
    // bar or the window.
    if (event->type() == QEvent::MouseMove)
        return true;
    if (watched == m_srcCombo) {
        if (event->type() == QEvent::Enter)
            m_srcCombo->setCursor(Qt::PointingHandCursor);
        else if (event->type() == QEvent::Leave)
            m_srcCombo->unsetCursor();
    }
    return false;
}

void CCTitleBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit maximiumSignal();
    // Accepted for every button, so the double click does not go on to the parent.
    event->accept();
}

void CCTitleBar::enterEvent(QEvent* event)
{
    Q_UNUSED(event);
    // A widget without a cursor of its own shows its parent's; the bar sets the arrow to be
    // independent of that.
    setCursor(Qt::ArrowCursor);
}

int CCTitleBar::screenRight() const
{
    // A bar wider than its window (one that scrolls below it) is cut at the window's edge.
    const int windowRight = window()->width() - mapTo(window(), QPoint(0, 0)).x();
    // Both limits are in the bar's own coordinates. right() is the last pixel inside, hence the +
    // 1: with an area ending at pixel 1919 and the bar at global x 1000, the limit is 920, even if
    // the window is 1400 wide. Without a valid area the window alone decides.
    const QRect area = availableAreaFor(window());
    if (!area.isValid())
        return windowRight;
    return std::min(windowRight, area.right() + 1 - mapToGlobal(QPoint(0, 0)).x());
}

// Places the children from the bar's width and their sizes; run where either changes.
void CCTitleBar::layOut()
{
    // Used for x as well, which gives the 21 px high logo the same 10 px margin on the left and at
    // the top.
    const int logoOffset = kBarHeight / 2 - m_logoLabel->height() / 2;
    m_logoLabel->move(logoOffset, logoOffset);

    // From here each child is placed from the right edge of the one before, so the order of these
    // calls matters.
    centreVertically(m_modelLabel, 182);
    centreVertically(m_linkIcon, rightEdge(m_modelLabel) + 12);
    centreVertically(m_linkText, rightEdge(m_linkIcon) + 4);
    centreVertically(m_srcPanel, rightEdge(m_linkText) + 32);
    centreVertically(m_presetBtn, rightEdge(m_srcPanel) + 32);
    centreVertically(m_presetCaption, rightEdge(m_presetBtn) + 20);

    // The buttons end at the bar's right end, or at the screen's edge where the window runs past
    // it, so that close, settings and the update notice stay in reach; never over the caption's
    // whole text.
    const int buttons
        = 12 + m_closeBtn->width() + 12 + m_maxBtn->width() + 12 + m_minBtn->width() + 12 + m_configBtn->width() + 36;
    m_presetCaption->ensurePolished();
    const int captionNeed = std::max(
        m_presetCaption->minimumWidth(), m_presetCaption->fontMetrics().horizontalAdvance(presetCaptionText()));
    const int leftEnd = m_presetCaption->x() + captionNeed + 12 + buttons;
    m_neededWidth = leftEnd;
    // With a width of 1600 and the screen's edge at 1200, a leftEnd of 1100 puts the end at 1200,
    // while a leftEnd of 1300 pushes it to 1300 to keep the caption whole. The bar's own width is
    // the last limit; below leftEnd, the caption gives way.
    const int w = std::min(width(), std::max(screenRight(), leftEnd));

    m_closeBtn->move(w - m_closeBtn->width() - 12, kBarHeight / 2 - m_closeBtn->height() / 2);
    m_maxBtn->move(m_closeBtn->x() - m_maxBtn->width() - 12, kBarHeight / 2 - m_maxBtn->height() / 2);
    m_minBtn->move(m_maxBtn->x() - m_minBtn->width() - 12, kBarHeight / 2 - m_minBtn->height() / 2);
    m_configBtn->move(m_minBtn->x() - m_configBtn->width() - 12, kBarHeight / 2 - m_configBtn->height() / 2);
    // The 36 is the one in the sum above, so the notice starts at w minus that sum. When w equals
    // leftEnd, the room computed below is exactly captionNeed.
    centreVertically(m_upgradeBtn, m_configBtn->x() - 36);
    // The caption takes the room up to the update notice, so a short preset name shows whole in a
    // long translation; only what is still too long is elided.
    const int captionRoom = std::max(m_presetCaption->minimumWidth(), m_upgradeBtn->x() - 12 - m_presetCaption->x());
    if (m_presetCaption->width() != captionRoom)
        m_presetCaption->resize(captionRoom, m_presetCaption->height());
    showPresetCaption();
}

void CCTitleBar::followParent()
{
    // As wide as the window's widgets are laid out, which is wider than the window where they
    // scroll: the caption keeps its room, the buttons stay at the window's visible end.
    if (auto* frame = qobject_cast<CCFrameless*>(parentWidget()))
        setGeometry(0, 0, frame->layoutSize().width(), kBarHeight);
    else if (parentWidget())
        setGeometry(0, 0, parentWidget()->width(), kBarHeight);
}

void CCTitleBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void CCTitleBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Children take their own sizes when they first show; a window shown before the bar was made
    // reports no resize the bar has seen.
    followParent();
    // followParent reaches layOut only through a size change; this covers a bar that already has
    // the right size.
    layOut();
}

void CCTitleBar::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x0A, 0x0A, 0x0A));
    painter.setBrush(QColor(0x0A, 0x0A, 0x0A));
    painter.drawRect(rect());

    // Without antialiasing the 1 px separators stay sharp. They take their x from the children
    // placed by layOut: 182 - 18 = 164 for the first, and the middle of the 32 px gap for the
    // second.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(0x33, 0x33, 0x33), 1, Qt::SolidLine));
    painter.drawLine(m_modelLabel->x() - 18, 12, m_modelLabel->x() - 18, 28);
    painter.drawLine(m_presetBtn->x() - 16, 12, m_presetBtn->x() - 16, 28);
}

void CCTitleBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_srcCaption->setText(tr("主音源:"));
        m_mixSwitch->setText(tr("高电平混入"));
        m_presetBtn->setText(tr("场景管理"));
        m_linkText->setText(m_isLinked ? tr("已连接") : tr("未连接"));
        // Limited to the listed names, so the extra row for an unlisted source keeps its number.
        for (int i = 0; i < m_musicSrcList.size() && i < m_srcCombo->count(); ++i)
            m_srcCombo->setItemText(i, m_musicSrcList.at(i));
        if (m_unlistedSource >= 0)
            m_srcCombo->setToolTip(unlistedSourceTip(m_unlistedSource));
        // The caption names the preset the window last handed over, now in the new language.
        setCurPreset(m_curPreset);
    } else {
        QWidget::changeEvent(event);
    }
    update();
}
