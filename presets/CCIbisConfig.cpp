/*
 * Runs the settings dialog: shows the values a unit reports and turns user edits into signals or
 * stored settings. The setters fill the controls from outside; user input arrives through finished
 * edits, switches, combos and, by way of the event filter, the wheel and arrow keys. The four
 * level edits share applyLevel, which bounds, shows, remembers and emits one value. Auto mute and
 * power save share three members that emitPowerMute packs into one block, so a change to one
 * resends the other two as last held. Factory reset and firmware choice ask transferRefused first
 * and close the dialog once their signal is out.
 */
#include "presets/CCIbisConfig.h"

#include "device/ModelFlags.h"
#include "presets/AppSettings.h"
#include "presets/CCAbout.h"
#include "presets/FirmwareFileCheck.h"
#include "presets/LanguageSwitch.h"
#include "presets/LiveDeviceTexts.h"
#include "shell/CCMessageBox.h"
#include "shell/CCNoticeBoxes.h"
#include "shell/DeviceModelText.h"
#include "shell/DropDownList.h"
#include "shell/FileChooser.h"
#include "shell/Language.h"
#include "shell/SettingsStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMetaMethod>
#include <QPushButton>
#include <QWheelEvent>

namespace {

// Level in dB used when a threshold text cannot be parsed; it has to agree with the "-60dB" text
// applyLevel shows in that case.
constexpr int kThresholdFallback = -60;
constexpr int kMessageOk = 0x400;
constexpr int kMessageOkCancel = 0x404000;

// Auto-mute seconds, kept as item data of the combo, so code looks a choice up by its seconds and
// not by its row. Entry 0 is the "off" row, named in retranslateUi. The constructor reads indexes
// 1 to 5, so a longer table also needs that loop bound raised.
const int kMuteChoices[] = {0, 3, 7, 10, 15, 20};

// The level an edit last showed from the unit or sent to it, on the edit.
const char kHeldLevel[] = "heldLevel";

// The suffix has to stay the one parseLevel strips, since wheel and key steps read the shown text
// back as a number.
QString levelText(int value)
{
    return QString::number(value) + QStringLiteral("dB");
}

QString secondsText(int value)
{
    return QString::number(value) + QStringLiteral("s");
}

const char kSwitchStyle[] = "QCheckBox{background:transparent;}"
                            "QCheckBox::indicator{width:50px;height:26px;}"
                            "QCheckBox::indicator:unchecked{image:url(:/images/config_switch_off.png);}"
                            "QCheckBox::indicator:checked{image:url(:/images/config_switch_on.png);}"
                            "QCheckBox::indicator:disabled{image:url(:/images/config_switch_disable.png);}";

const DropDownListLook kComboList {
    "border:1px solid #EB6100;color:#00B7EE;font-size:14px;background-color:rgb(38,37,37);outline:0px;", "",
    "background-color:black;border:1px solid rgb(0,183,238);"};

} // namespace

// Controls are filled before their signals are connected: adding the first item to a combo or
// selecting a row changes its index, which would otherwise run onLang or onMuteTime during
// construction.
CCIbisConfig::CCIbisConfig(QWidget* parent, bool online)
    : CCIbisConfigBase(parent, online)
    , m_mixLabel(new QLabel(this))
    , m_mixEdit(new QLineEdit(QStringLiteral("0dB"), this))
    , m_langLabel(new QLabel(this))
    , m_langCombo(new QComboBox(this))
    , m_btnFirmware(new QPushButton(this))
    , m_btnReset(new QPushButton(this))
    , m_btnAbout(new QPushButton(this))
    , m_muteLabel(new QLabel(this))
    , m_muteCombo(new QComboBox(this))
    , m_powerLabel(new QLabel(this))
    , m_powerEdit(new QLineEdit(QStringLiteral("30s"), this))
    , m_powerSwitch(new QCheckBox(this))
    , m_hlLabel(new QLabel(this))
    , m_hlEdit(new QLineEdit(QStringLiteral("-60dB"), this))
    , m_auxLabel(new QLabel(this))
    , m_auxEdit(new QLineEdit(QStringLiteral("-60dB"), this))
    , m_optLabel(new QLabel(this))
    , m_optEdit(new QLineEdit(QStringLiteral("-60dB"), this))
    , m_autoUpdateLabel(new QLabel(this))
    , m_autoUpdateSwitch(new QCheckBox(this))
{
    setObjectName(QStringLiteral("CCIbisConfig"));
    setFixedSize(460, 380);
    setTitleBgColor(QColor(0x44, 0x44, 0x44));
    // Lets the style sheet's background and border for #CCIbisConfig be painted for this subclass;
    // that rule matches the object name set above.
    setAttribute(Qt::WA_StyledBackground);

    for (QLabel* label : {m_mixLabel, m_hlLabel, m_auxLabel, m_optLabel, m_langLabel, m_muteLabel, m_powerLabel}) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setMinimumWidth(150);
    }
    m_autoUpdateLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_autoUpdateLabel->setMinimumWidth(160);
    for (QLineEdit* edit : {m_mixEdit, m_hlEdit, m_auxEdit, m_optEdit, m_powerEdit})
        edit->setAlignment(Qt::AlignCenter);
    m_mixEdit->setObjectName(QStringLiteral("mixEdit"));
    m_hlEdit->setObjectName(QStringLiteral("hlThresEdit"));
    m_auxEdit->setObjectName(QStringLiteral("auxThresEdit"));
    m_optEdit->setObjectName(QStringLiteral("optThresEdit"));
    m_powerEdit->setObjectName(QStringLiteral("powerEdit"));
    // These two rows stay hidden but are still placed and connected. The auto-update row occupies
    // the same area, so showing them also needs new positions in placeControls.
    for (QWidget* hidden : std::initializer_list<QWidget*> {m_auxLabel, m_auxEdit, m_optLabel, m_optEdit})
        hidden->hide();

    // Automatic (named in retranslate), then every shipped language in its own name.
    m_langCombo->addItem(QString());
    for (int lang = 1; lang <= kShippedLanguages; ++lang)
        m_langCombo->addItem(nativeLanguageName(lang));
    // The row number doubles as the language number, 0 being automatic, so the stored number
    // selects the row directly and onLang can store the index unchanged.
    m_langCombo->setCurrentIndex(LanguageSwitch::storedLanguage());

    setStyleSheet(QStringLiteral(
        "#CCIbisConfig{background-color:#222222;border:1px solid rgb(108, 108, 108);}"
        "CCIbisConfig > "
        "QPushButton{background-color:#333333;color:#999999;min-width:113px;max-width:113px;min-height:40px;"
        "max-height:40px;border-radius:4px;font-size:12px;font-family:'Microsoft YaHei';border:none;}"
        "CCIbisConfig > QPushButton:pressed{background-color:#000000;}"
        "QLabel{color:#999999;font-size:13px;font-family:'Microsoft YaHei';background:transparent;}"
        // The fields are 20 px high: their values keep the program's size, not the desktop's.
        "QLineEdit{background-color:#1A1A1A;color:white;border:none;font-size:12px;font-family:'Microsoft YaHei';}"
        "QComboBox{background-color:rgb(38,37,37);color:white;font-size:12px;font-family:'Microsoft YaHei';"
        "min-height:25px;max-height:25px;border:none;padding-left:6px;}"
        "QComboBox::drop-down{border:none;width:20px;}"
        "QComboBox::down-arrow{image:url(:/icons/updown.png);}"));
    for (QLineEdit* edit : {m_mixEdit, m_hlEdit, m_auxEdit, m_optEdit, m_powerEdit})
        edit->setFixedSize(87, 20);
    for (QComboBox* combo : {m_langCombo, m_muteCombo}) {
        combo->setFixedWidth(120);
        combo->setView(new QListView(combo));
        DropDownList::setLook(combo, kComboList);
    }

    m_muteCombo->addItem(QString(), 0);
    for (int i = 1; i < 6; ++i)
        m_muteCombo->addItem(QStringLiteral("%1s").arg(kMuteChoices[i]), kMuteChoices[i]);
    m_powerSwitch->setStyleSheet(QString::fromLatin1(kSwitchStyle));
    m_powerSwitch->setFixedSize(50, 30);
    // Offline, the mute combo and the power switch are disabled and the seconds edit is read-only.
    // The level edits stay usable, and applyLevel emits without asking whether a unit is
    // connected.
    m_muteCombo->setEnabled(online);
    m_powerSwitch->setEnabled(online);
    if (!online)
        m_powerEdit->setReadOnly(true);
    m_autoUpdateSwitch->setStyleSheet(QString::fromLatin1(kSwitchStyle));
    m_autoUpdateSwitch->setFixedSize(100, 32);
    {
        // A missing key counts as off. onAutoUpgrade writes the same key name as 1 or 0, hence the
        // read as a number.
        QSettings settings(AppSettings::organization(), AppSettings::application());
        m_autoUpdateSwitch->setChecked(settings.value(QStringLiteral("AutoUpdate"), 0).toInt() != 0);
    }
    retranslateUi();

    connect(m_autoUpdateSwitch, &QCheckBox::clicked, this, &CCIbisConfig::onAutoUpgrade);
    connect(m_btnReset, &QPushButton::clicked, this, &CCIbisConfig::onBtnDefault);
    connect(m_langCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CCIbisConfig::onLang);
    // This signal also fires when setMuteTime selects another row, and that is how m_muteSeconds
    // follows a value reported from outside.
    connect(m_muteCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CCIbisConfig::onMuteTime);
    connect(m_powerEdit, &QLineEdit::editingFinished, this, &CCIbisConfig::onPowerTime);
    // clicked fires for the user only, not for setChecked, so setPowerSave can show the unit's
    // state without sending it straight back.
    connect(m_powerSwitch, &QCheckBox::clicked, this, &CCIbisConfig::onPowerSW);
    // Matches what the controls show at first: mute off, 30 s, power save off. setMuteTime and
    // setPowerSave replace these with reported values.
    m_muteSeconds = 0;
    m_powerSeconds = 30;
    m_powerSaveOn = false;
    if (!m_powerSwitch->isChecked())
        m_powerEdit->setReadOnly(true);
    connect(m_mixEdit, &QLineEdit::editingFinished, this, &CCIbisConfig::onMixDbEditFinish);
    connect(m_btnAbout, &QPushButton::clicked, this, [this] {
        qDebug() << "CCIbisConfig::onAbout";
        // The box has no parent, so it is deleted by hand once exec returns. Its goUpgrade is
        // passed on through this dialog's own, so listeners need to know only the dialog.
        auto* about = new CCAbout(liveFirmwareVersionText(), nullptr);
        connect(about, &CCAbout::goUpgrade, this, &CCIbisConfigBase::goUpgrade);
        about->exec();
        delete about;
    });
    connect(m_btnFirmware, &QPushButton::clicked, this, &CCIbisConfig::onUpdateFireWare);
    connect(m_hlEdit, &QLineEdit::editingFinished, this, &CCIbisConfig::onHLThresDbEditFinish);
    connect(m_auxEdit, &QLineEdit::editingFinished, this, &CCIbisConfig::onAuxThresDbEditFinish);
    connect(m_optEdit, &QLineEdit::editingFinished, this, &CCIbisConfig::onOptThresDbEditFinish);

    for (QWidget* watched : std::initializer_list<QWidget*> {m_langCombo, m_btnFirmware, m_btnReset, m_btnAbout,
             m_muteCombo, m_powerEdit, m_powerSwitch, m_mixEdit, m_hlEdit, m_auxEdit, m_optEdit})
        watched->installEventFilter(this);
    // Comes after the texts and the style sheet are set, because the positions depend on label
    // widths, which depend on both text and font.
    placeControls();
}

// The edits are child widgets and are deleted only after this body has run, by the base class
// part, when the slots of this class may no longer be called.
CCIbisConfig::~CCIbisConfig()
{
    // An edit that loses the focus while the dialog goes away finishes its editing: nobody is left to hear it.
    for (QLineEdit* edit : {m_mixEdit, m_hlEdit, m_auxEdit, m_optEdit, m_powerEdit})
        disconnect(edit, nullptr, this, nullptr);
}

// Run by the constructor and again on each language change; a call must be followed by
// placeControls, as the new texts change the label widths. In the combos only row 0 is translated:
// setItemText keeps the row's data and the selection, so no change signal fires.
void CCIbisConfig::retranslateUi()
{
    setTitle(tr("设置"), true);
    m_mixLabel->setText(tr("高电平混入音量:"));
    m_hlLabel->setText(tr("高电平噪声门阈值:"));
    m_auxLabel->setText(tr("AUX噪声门阈值:"));
    m_optLabel->setText(tr("光纤噪声门阈值:"));
    m_langLabel->setText(tr("语言(Language):"));
    m_muteLabel->setText(tr("自动静音:"));
    m_powerLabel->setText(tr("节能模式(30-600S):"));
    m_autoUpdateLabel->setText(tr("自动更新:"));
    m_btnFirmware->setText(tr("固件升级"));
    m_btnReset->setText(tr("恢复出厂设置"));
    m_btnAbout->setText(tr("关于"));
    m_langCombo->setItemText(0, tr("自动"));
    m_muteCombo->setItemText(0, tr("关"));
}

// Places everything by hand around one column, editorX, where the editors start. The column moves
// right when the mix label needs more than 150 px, and most other labels end 10 px before it. With
// a mix label of 180 px, editorX is 100 + 180 + 10 = 290, and a language label of 150 px starts at
// 290 - 10 - 150 = 130.
void CCIbisConfig::placeControls()
{
    for (QLabel* label :
        {m_mixLabel, m_hlLabel, m_auxLabel, m_optLabel, m_langLabel, m_muteLabel, m_powerLabel, m_autoUpdateLabel})
        label->adjustSize();
    const int editorX = 100 + qMax(150, m_mixLabel->width()) + 10;
    m_langLabel->move(editorX - 10 - m_langLabel->width(), 55);
    m_langCombo->move(editorX, 50);
    m_mixLabel->move(100, 90);
    m_mixEdit->move(editorX, 87);
    m_muteLabel->move(editorX - 10 - m_muteLabel->width(), 125);
    m_muteCombo->move(editorX, 120);
    m_powerLabel->move(editorX - 10 - m_powerLabel->width(), 160);
    m_powerEdit->move(editorX, 155);
    m_powerSwitch->move(m_powerEdit->x() + m_powerEdit->width() + 2, 150);
    m_hlLabel->move(100, 205);
    m_hlEdit->move(editorX, 200);
    m_auxLabel->move(100, 235);
    m_auxEdit->move(editorX, 230);
    m_optLabel->move(100, 265);
    m_optEdit->move(editorX, 260);
    m_autoUpdateLabel->move(editorX - 10 - m_autoUpdateLabel->width(), 242);
    m_autoUpdateSwitch->move(editorX, 235);
    m_btnFirmware->move(50, 315);
    m_btnReset->move(170, 315);
    m_btnAbout->move(290, 315);
}

// Seconds that are not among the choices, such as 12, leave the selection as it is. A new row runs
// onMuteTime, which updates m_muteSeconds and, when online, emits the block.
void CCIbisConfig::setMuteTime(int seconds)
{
    const int index = m_muteCombo->findData(seconds);
    if (index >= 0)
        m_muteCombo->setCurrentIndex(index);
}

// Splits the word that fillPowerMuteBlock builds: bit 15 is the switch, the lower 15 bits are
// seconds. 0x8078 gives on and 120 s. Nothing is emitted, and the seconds can be edited only while
// power save is on.
void CCIbisConfig::setPowerSave(int word)
{
    const bool on = (word & 0x8000) != 0;
    m_powerSwitch->setChecked(on);
    m_powerSaveOn = on;
    m_powerEdit->setReadOnly(!on);
    m_powerSeconds = static_cast<quint16>(word & 0x7FFF);
    m_powerEdit->setText(secondsText(m_powerSeconds));
}

// Takes the level as a positive number of dB below zero and shows it negated: 12 becomes "-12dB".
// The mixDb signal carries the signed value, -12. Recording the held level keeps a later focus
// loss from sending the same value back.
void CCIbisConfig::setMixDb(int value)
{
    m_mixEdit->setText(levelText(-value));
    m_mixEdit->setProperty(kHeldLevel, -value);
}

// Uses the same sign rule as setMixDb. No bound is applied here: a level outside the allowed range
// is shown as given and bounded only once the edit is finished or stepped.
void CCIbisConfig::setHLThresDb(int value)
{
    m_hlEdit->setText(levelText(-value));
    m_hlEdit->setProperty(kHeldLevel, -value);
}

void CCIbisConfig::setAuxThresDb(int value)
{
    m_auxEdit->setText(levelText(-value));
    m_auxEdit->setProperty(kHeldLevel, -value);
}

void CCIbisConfig::setOptThresDb(int value)
{
    m_optEdit->setText(levelText(-value));
    m_optEdit->setProperty(kHeldLevel, -value);
}

// Writes *value only on success, so the caller's preset survives a failure. The suffix is
// case-sensitive: "-12dB" gives -12, while "-12db" fails.
bool CCIbisConfig::parseLevel(const QString& text, int* value)
{
    QString number = text;
    if (number.endsWith(QLatin1String("dB")))
        number.remove(QStringLiteral("dB"));
    bool ok = false;
    const int parsed = number.toInt(&ok, 10);
    if (ok)
        *value = parsed;
    return ok;
}

// "120" and "120s" both give 120. A text like "abcs" succeeds with 0, which callers then reject
// because it lies below kPowerLowest. On false, *value is left untouched.
bool CCIbisConfig::parsePowerSeconds(const QString& text, int* value)
{
    bool ok = false;
    int parsed = text.toInt(&ok, 10);
    if (!ok) {
        if (!text.endsWith(QLatin1Char('s')))
            return false;
        parsed = text.left(text.size() - 1).toInt(&ok, 10);
        if (!ok)
            parsed = 0;
    }
    *value = parsed;
    return true;
}

// The caller provides room for 3 bytes: mute seconds, then the word with its low byte first. Mute
// 7 with 120 s and power save on makes the word 0x8078 and the bytes 07 78 80. Seconds are cut to
// 15 bits so that they cannot reach the switch bit.
void CCIbisConfig::fillPowerMuteBlock(unsigned char* block, int muteSeconds, int powerSeconds, bool powerSaveOn)
{
    const int word = (powerSeconds & 0x7FFF) | (powerSaveOn ? 0x8000 : 0);
    block[0] = static_cast<unsigned char>(muteSeconds);
    block[1] = static_cast<unsigned char>(word & 0xFF);
    block[2] = static_cast<unsigned char>((word >> 8) & 0xFF);
}

void CCIbisConfig::emitPowerMute()
{
    qDebug() << "CCIbisConfig::emitPowerMute"
             << " mute: " << m_muteSeconds << " seconds: " << m_powerSeconds << " on: " << m_powerSaveOn;
    // The receiver frees the block; with none connected there is nobody to take it.
    if (!isSignalConnected(QMetaMethod::fromSignal(&CCIbisConfigBase::powerAndMute)))
        return;
    // Allocated with new[], so the receiver has to release it with delete[]. A second receiver
    // doing the same would free it twice.
    auto* block = new unsigned char[3];
    fillPowerMuteBlock(block, m_muteSeconds, m_powerSeconds, m_powerSaveOn);
    emit powerAndMute(block);
}

// The mix level runs from -60 dB and falls back to 0; the thresholds run from -100 dB and fall
// back to -60. The upper bound, 0 dB, is common to all and sits in applyLevel.
CCIbisConfig::LevelRule CCIbisConfig::levelRule(QLineEdit* edit) const
{
    if (edit == m_mixEdit)
        return {kMixLowest, 0};
    return {kThresholdLowest, kThresholdFallback};
}

// Picks the signal by comparing the pointer, so a new level edit needs its own branch here or its
// changes are shown but not sent.
void CCIbisConfig::emitLevel(QLineEdit* edit, int value)
{
    if (edit == m_mixEdit)
        emit mixDb(value);
    else if (edit == m_hlEdit)
        emit HLThresDb(value);
    else if (edit == m_auxEdit)
        emit AuxThresDb(value);
    else if (edit == m_optEdit)
        emit OptThresDb(value);
}

// Reads the shown text, not the held level, so a step starts from what the user has typed. In the
// mix edit a typed "-75" becomes -60, and "5" becomes 0. From "-59dB" a step of -1 gives -60 and a
// further one stays there. Steps are sent each time; only a finished edit is compared with the
// held level.
void CCIbisConfig::applyLevel(QLineEdit* edit, int step)
{
    const LevelRule rule = levelRule(edit);
    int value = 0;
    if (!parseLevel(edit->text(), &value)) {
        // Unreadable text resets the edit, and the step is not added to the fallback.
        edit->setText(edit == m_mixEdit ? tr("0dB") : tr("-60dB"));
        value = rule.fallback;
    } else {
        value = qBound(rule.lowest, value + step, 0);
        edit->setText(levelText(value));
    }
    // Return and the focus leaving both finish an edit: a level the unit holds is not sent again.
    if (step == 0 && edit->property(kHeldLevel) == QVariant(value))
        return;
    edit->setProperty(kHeldLevel, value);
    qDebug() << "CCIbisConfig::applyLevel"
             << " edit: " << edit->objectName() << " dB: " << value;
    emitLevel(edit, value);
}

void CCIbisConfig::onMixDbEditFinish()
{
    applyLevel(m_mixEdit, 0);
}

void CCIbisConfig::onHLThresDbEditFinish()
{
    applyLevel(m_hlEdit, 0);
}

void CCIbisConfig::onAuxThresDbEditFinish()
{
    applyLevel(m_auxEdit, 0);
}

void CCIbisConfig::onOptThresDbEditFinish()
{
    applyLevel(m_optEdit, 0);
}

// Unlike a level, a time outside 30 to 600 is not bounded but dropped: with 30 held, typing "700"
// brings back "30s". An unchanged time also ends in the else branch, which restores the suffix
// after a plain "30". Offline, the text stays as it is.
void CCIbisConfig::onPowerTime()
{
    qDebug() << "CCIbisConfig::onPowerTime"
             << " online: " << isOnline();
    if (!isOnline())
        return;
    int value = 0;
    // Return and the focus leaving both finish an edit: a time the unit holds is not sent again.
    if (parsePowerSeconds(m_powerEdit->text(), &value) && value >= kPowerLowest && value <= kPowerHighest
        && value != m_powerSeconds) {
        m_powerSeconds = static_cast<quint16>(value);
        m_powerEdit->setText(secondsText(value));
        emitPowerMute();
    } else {
        m_powerEdit->setText(secondsText(m_powerSeconds));
    }
}

// Counts from the shown text, so a typed but unfinished "119s" steps up to 120 and is sent. At 600
// a step up gives 601, which is refused, and the held time is shown again.
void CCIbisConfig::stepPower(int step)
{
    if (!isOnline()) {
        m_powerEdit->selectAll();
        return;
    }
    int value = 0;
    const bool parsed = parsePowerSeconds(m_powerEdit->text(), &value);
    value += step;
    if (parsed && value >= kPowerLowest && value <= kPowerHighest) {
        m_powerSeconds = static_cast<quint16>(value);
        m_powerEdit->setText(secondsText(value));
        emitPowerMute();
    } else {
        m_powerEdit->setText(secondsText(m_powerSeconds));
    }
    // Setting the text clears the selection; selecting it again lets the next typed digits replace
    // the whole value.
    m_powerEdit->selectAll();
}

// The block carries the held mute and seconds along with the new switch state. Offline, only the
// flag is recorded.
void CCIbisConfig::onPowerSW(bool flg)
{
    qDebug() << "CCIbisConfig::onPowerSW"
             << " on: " << flg << " online: " << isOnline();
    m_powerSaveOn = flg;
    if (!isOnline())
        return;
    emitPowerMute();
    m_powerEdit->setReadOnly(!flg);
}

// Takes the seconds from the row's data: row 3 gives 10. The member is updated offline too, but
// the block goes out only when online.
void CCIbisConfig::onMuteTime(int index)
{
    m_muteSeconds = static_cast<quint8>(m_muteCombo->itemData(index).toInt());
    qDebug() << "CCIbisConfig::onMuteTime" << m_muteSeconds;
    if (isOnline())
        emitPowerMute();
}

void CCIbisConfig::onAutoUpgrade()
{
    const bool on = m_autoUpdateSwitch->isChecked();
    qDebug() << "CCIbisConfig::onAutoUpgrade"
             << " on: " << on;
    SettingsStore::write(QStringLiteral("AutoUpdate"), on ? 1 : 0);
    emit autoUpgradeSwitch(on);
}

// Stores the choice and then applies it. When the translator changes, Qt sends LanguageChange, and
// changeEvent rewrites the texts of the open dialog.
void CCIbisConfig::onLang(int lang)
{
    qDebug() << "CCIbisConfig::onLang"
             << " lang: " << lang;
    LanguageSwitch::storeLanguage(lang);
    LanguageSwitch::install(lang);
}

void CCIbisConfig::onBtnDefault()
{
    qDebug() << "CCIbisConfig::onBtnDefault"
             << " online: " << isOnline();
    if (transferRefused())
        return;
    const int answer = CCMessageBox::showWarning(nullptr, tr("提示"), tr("该操作将引起设备重启并恢复到出厂时的状态"),
        kMessageOkCancel, CCMessageBox::WarningIcon);
    if (answer != CCMessageBox::Confirmed)
        return;
    // Asked only after the question is answered, so the state at that moment counts, not the one
    // when the button was pressed.
    if (!isOnline()) {
        // Nothing was sent, so nothing is in progress: say why.
        accept();
        CCMessageBox::showWarning(
            nullptr, tr("提示"), tr("设备未连接，无法恢复出厂设置！"), kMessageOk, CCMessageBox::WarningIcon);
        return;
    }
    // A transfer may have begun while the question was open: the reset would then be refused and
    // no reply would ever close the box below.
    if (transferRefused())
        return;
    // Emitted before the progress box opens, because exec does not return until that box is
    // closed.
    emit resetDSP();
    accept();
    auto* going = new CCFactoryGoingBox(nullptr);
    going->exec();
    delete going;
}

// Lets the user pick an image, checks it against the model and passes on just the path of an
// accepted file. Any other outcome leaves the dialog open for another try.
void CCIbisConfig::onUpdateFireWare()
{
    qDebug() << "CCIbisConfig::onUpdateFireWare";
    if (transferRefused())
        return;
    const QString key = QStringLiteral("fireWarePath");
    const QString path = FileChooser::openFile(tr("打开"), AppSettings::rememberedFolder(key), QStringLiteral("*.img"));
    if (path.isEmpty())
        return;
    // Remembered before the check, so the next choice starts in this folder even if the file is
    // turned down.
    AppSettings::rememberFolderOf(key, path);
    const FirmwareFileCheck::Result result = FirmwareFileCheck::check(ModelFlags, path, DeviceModelText());
    qDebug() << "CCIbisConfig::onUpdateFireWare"
             << " file: " << path << " result: " << static_cast<int>(result);
    // The switch has no default: a new Result value needs its own case, or the box at the end
    // would show an empty message.
    QString message;
    switch (result) {
    case FirmwareFileCheck::Result::Accepted:
        emit updateFire(path);
        accept();
        return;
    case FirmwareFileCheck::Result::CannotOpen:
        return;
    case FirmwareFileCheck::Result::WrongModel:
        message = tr("错误型号,升级失败");
        break;
    case FirmwareFileCheck::Result::WrongFile:
        message = tr("错误文件,升级失败");
        break;
    case FirmwareFileCheck::Result::WrongChecksum:
        message = tr("错误校验和,升级失败");
        break;
    }
    CCMessageBox::showWarning(nullptr, tr("提示"), message, kMessageOk, CCMessageBox::WarningIcon);
}

// Returning true keeps an event from the edit. For a mouse press this matters because the edit's
// own handler would place the cursor and so drop the selection just made.
bool CCIbisConfig::levelEditEvent(QLineEdit* edit, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        edit->selectAll();
        return true;
    // One wheel event moves the level by 1 dB, whatever its size: up turns -30 into -29. Without
    // the focus the event is swallowed with no change, so scrolling past the edit cannot alter a
    // level.
    case QEvent::Wheel: {
        if (edit->hasFocus()) {
            const int step = static_cast<QWheelEvent*>(event)->angleDelta().y() > 0 ? 1 : -1;
            applyLevel(edit, step);
            edit->selectAll();
        }
        return true;
    }
    // Only Up and Down are taken; other keys reach the edit, so typing works and Return ends in
    // editingFinished.
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Up && key != Qt::Key_Down)
            return false;
        applyLevel(edit, key == Qt::Key_Up ? 1 : -1);
        edit->selectAll();
        return true;
    }
    default:
        return false;
    }
}

// Works like levelEditEvent but respects the read-only state, which holds while power save is off:
// presses, wheel turns and keys are then swallowed without effect.
bool CCIbisConfig::powerEditEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (!m_powerEdit->isReadOnly())
            m_powerEdit->selectAll();
        return true;
    case QEvent::Wheel:
        if (m_powerEdit->hasFocus() && !m_powerEdit->isReadOnly())
            stepPower(static_cast<QWheelEvent*>(event)->angleDelta().y() > 0 ? 1 : -1);
        return true;
    case QEvent::KeyPress: {
        if (m_powerEdit->isReadOnly())
            return true;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Up && key != Qt::Key_Down)
            return false;
        stepPower(key == Qt::Key_Up ? 1 : -1);
        return true;
    }
    default:
        return false;
    }
}

// The five edits are answered by their own handlers, and the base class filter does not see their
// events. The comparison with the four level members is what makes the cast to QLineEdit valid. On
// the other watched controls mouse moves are swallowed and the rest goes to the base class.
bool CCIbisConfig::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_mixEdit || watched == m_hlEdit || watched == m_auxEdit || watched == m_optEdit)
        return levelEditEvent(static_cast<QLineEdit*>(watched), event);
    if (watched == m_powerEdit)
        return powerEditEvent(event);
    if (event->type() == QEvent::MouseMove
        && (watched == m_langCombo || watched == m_btnFirmware || watched == m_btnReset || watched == m_btnAbout
            || watched == m_muteCombo || watched == m_powerSwitch))
        return true;
    return CCIbisConfigBase::eventFilter(watched, event);
}

void CCIbisConfig::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Texts come first and positions second, since placeControls measures the labels.
        retranslateUi();
        placeControls();
    } else {
        CCIbisConfigBase::changeEvent(event);
    }
    update();
}
