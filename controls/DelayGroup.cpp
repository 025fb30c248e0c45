/*
 * Builds a grid of output channel rows, two to a line, and carries user input out of them as
 * signals. A click, typed value, key or wheel step in a row updates that row, is reported by its
 * signal, and is then passed on by the panel under its own signals, with a group click first
 * written into the channel masks. State from outside comes in through the setters, which emit none
 * of these signals, so loading values does not echo back as user changes. A row holds its delay in
 * samples and derives the shown text from it, so a unit change leaves the delay itself as it was.
 * Solo differs from phase and mute: a click is a request, and the button changes when the mask
 * comes back through setSoloChannels.
 */
#include "controls/DelayGroup.h"

#include "controls/DelayUnits.h"
#include "controls/NumericEntry.h"
#include "device/DeviceTables.h"

#include <QButtonGroup>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

namespace {
const char kSoloOn[] = ":/images/delay_solo_checked.png";
const char kSoloOff[] = ":/images/delay_solo_normal.png";
const char kMuteOn[] = ":/images/delay_mute_checked.png";
const char kMuteOff[] = ":/images/delay_mute_normal.png";
const char kMuteBlinkOn[] = ":/images/delay_mute_motion_state.png";
const char kMuteBlinkOff[] = ":/images/delay_mute_motion_empty.png";

const char kNoGroupColor[] = "#8A8A8A";
const char* const kGroupColors[DelayGroup::kStandardColorCount]
    = {"#CFC401", "#F18200", "#E70012", "#779900", "#01A964", "#00BCC3", "#1E4EFF", "#4943BD"};

int groupWordsOf(const DelayGroupSetup& setup)
{
    // Bounds the count for the row and the panel alike, so both agree on which groups exist: 20
    // gives 16, and a negative count gives 0, which leaves just the "X" button.
    return std::clamp(setup.groupWords, 0, int(DelayGroup::kMaskCount));
}

// Returns bare declarations without a selector or braces, because the caller wraps them in its own
// rule: the checked group buttons and the title mark share this look.
QString checkedGroupStyle(const QColor& color)
{
    return QStringLiteral("background-color:rgb(68,68,68);border:1px solid %1;").arg(color.name());
}
} // namespace

QColor DelayGroupSetup::color(int group) const
{
    // An empty list selects the standard table, where group 9 is already grey. With a list of its
    // own, a setup gets grey for group 0 and for groups past the list's end, as value() falls back
    // to its default there.
    if (colors.isEmpty())
        return group >= 1 && group <= DelayGroup::kStandardColorCount ? QColor(QLatin1String(kGroupColors[group - 1]))
                                                                      : QColor(QLatin1String(kNoGroupColor));
    return colors.value(group - 1, QColor(QLatin1String(kNoGroupColor)));
}

// The child widgets start without a parent and are adopted once the layouts holding them are
// attached to this frame. The edit and m_shownText both start at "0.000", which is 0 samples in
// each unit, so finishing an untouched edit reports nothing.
DelayItemWidget::DelayItemWidget(int chn, const DelayGroupSetup& setup, QWidget* parent)
    : QFrame(parent)
    , m_setup(setup)
    , m_nameLabel(new QLabel)
    , m_groupMark(new QLabel)
    , m_valueEdit(new QLineEdit(QStringLiteral("0.000")))
    , m_phaseBtn(new QPushButton)
    , m_soloBtn(new QPushButton)
    , m_muteBtn(new QPushButton)
    , m_groupButtons(new QButtonGroup(this))
    , m_valueLabel(new QLabel)
    , m_groupLabel(new QLabel)
    , m_shownText(QStringLiteral("0.000"))
    , m_channel(chn)
{
    setObjectName(QStringLiteral("DelayItemWidget"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* title = new QFrame;
    title->setObjectName(QStringLiteral("DelayItemTitle"));
    title->setFixedHeight(32);
    auto* titleLayout = new QHBoxLayout(title);
    titleLayout->setObjectName(QStringLiteral("horizontalLayout"));
    titleLayout->setContentsMargins(12, 0, 12, 0);
    titleLayout->setSpacing(4);
    m_nameLabel->setMinimumWidth(100);
    titleLayout->addWidget(m_nameLabel);
    titleLayout->addStretch();
    // A group the row has no button for is still shown: the channel moves with it.
    m_groupMark->setObjectName(QStringLiteral("groupMark"));
    m_groupMark->setFixedHeight(22);
    m_groupMark->setAlignment(Qt::AlignCenter);
    m_groupMark->hide();
    titleLayout->addWidget(m_groupMark);
    m_phaseBtn->setFixedSize(40, 20);
    m_phaseBtn->setCheckable(true);
    titleLayout->addWidget(m_phaseBtn);
    for (QPushButton* b : {m_soloBtn, m_muteBtn}) {
        b->setFixedSize(22, 22);
        b->setIconSize(QSize(22, 22));
        b->setCheckable(true);
        titleLayout->addWidget(b);
    }
    m_soloBtn->setIcon(QIcon(QString::fromLatin1(kSoloOff)));
    setMuteImage(QString::fromLatin1(kMuteOff));
    layout->addWidget(title);

    auto* body = new QWidget;
    body->setFixedHeight(40);
    auto* bodyLayout = new QHBoxLayout(body);
    bodyLayout->setContentsMargins(12, 0, 12, 0);
    bodyLayout->setSpacing(4);
    bodyLayout->addWidget(m_valueLabel);
    m_valueEdit->setFixedSize(88, 26);
    bodyLayout->addWidget(m_valueEdit);
    bodyLayout->addStretch();
    bodyLayout->addWidget(m_groupLabel);
    QString groupStyle;
    // With 12 group words this gives 9 buttons, "X" and 1 to 8, and groups 9 to 12 fall to the
    // mark. With 4 words it gives 5 buttons.
    const int buttons = 1 + std::min(groupWordsOf(m_setup), kGroupButtonsPerRow - 1);
    for (int i = 0; i < buttons; ++i) {
        auto* b = new QPushButton(i == 0 ? QStringLiteral("X") : QString::number(i));
        b->setObjectName(QStringLiteral("groupBtn%1").arg(i));
        // The style sheet below selects the group buttons by this property, as their object names
        // all differ.
        b->setProperty("groupButton", true);
        b->setFixedSize(24, 24);
        b->setCheckable(true);
        // The id, the position in m_groupBtns and the group number are the same value. setGroup
        // and onGroupBtnClicked rely on that, so buttons must be added in this order.
        m_groupButtons->addButton(b, i);
        m_groupBtns << b;
        bodyLayout->addWidget(b);
        const QColor color = i == 0 ? QColor(QLatin1String(kNoGroupColor)) : m_setup.color(i);
        groupStyle += QStringLiteral("QPushButton#groupBtn%1:pressed,QPushButton#groupBtn%1:checked{%2}")
                          .arg(i)
                          .arg(checkedGroupStyle(color));
    }
    m_groupButtons->setExclusive(true);
    m_groupBtns[0]->setChecked(true);
    layout->addWidget(body);

    // The per-group rules select by object name, which is more specific than the general property
    // rule, so a checked button takes its group's colour over the plain look.
    setStyleSheet(
        QStringLiteral(
            "QFrame#DelayItemWidget{background-color:rgb(47,47,47);border:1px solid rgb(108,108,108);}"
            "QFrame#DelayItemTitle{background-color:rgb(78,78,78);border:none;border-bottom:1px solid "
            "rgb(108,108,108);}"
            "QLabel{color:#ffffff;font:13px \"Microsoft YaHei\";background:transparent;}"
            "QFrame#DelayItemTitle QPushButton{background-color:rgb(68,68,68);border:1px solid rgb(128,128,128);"
            "color:#ffffff;font:13px \"Microsoft YaHei\";border-radius:4px;}"
            "QFrame#DelayItemTitle QPushButton:pressed{background-color:rgb(38,38,38);border:1px solid rgb(78,78,78);}"
            "QLineEdit{color:#dddddd;font:11px \"Microsoft YaHei\";background-color:rgba(0,0,0,30%);border:none;}"
            "QPushButton[groupButton=\"true\"]{background-color:rgb(38,38,38);border:1px solid rgb(78,78,78);"
            "color:#ffffff;font:13px \"Microsoft YaHei\";border-radius:4px;}")
        + groupStyle);

    // These listen to clicked and not toggled: setChecked from the setters emits toggled too, and
    // would send loaded values back out as user actions.
    connect(m_phaseBtn, &QPushButton::clicked, this, &DelayItemWidget::onBtnPhaseClicked);
    connect(m_soloBtn, &QPushButton::clicked, this, &DelayItemWidget::onBtnSoloClicked);
    connect(m_muteBtn, &QPushButton::clicked, this, &DelayItemWidget::onBtnMuteClicked);
    connect(m_valueEdit, &QLineEdit::editingFinished, this, &DelayItemWidget::editFinishedSlot);
    connect(m_groupButtons, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &DelayItemWidget::onGroupBtnClicked);
    m_valueEdit->installEventFilter(this);
    retranslate();
}

DelayItemWidget::~DelayItemWidget()
{
    // Closing takes the focus from the value edit, which would finish its editing here.
    m_valueEdit->disconnect(this);
    // The edit is a child that the base class destructor deletes, after this class's part is gone,
    // so its events must stop reaching the filter here.
    m_valueEdit->removeEventFilter(this);
}

void DelayItemWidget::retranslate()
{
    // The text comes from the button's state, so a language change keeps the phase shown.
    m_phaseBtn->setText(m_phaseBtn->isChecked() ? tr("反相") : tr("正相"));
    m_valueLabel->setText(tr("数值："));
    m_groupLabel->setText(tr("分组："));
    // Holds just for a group without a button. The mark repeats the group label's text, so that
    // label must be translated first.
    if (m_group >= m_groupBtns.size())
        m_groupMark->setText(m_groupLabel->text() + QString::number(m_group));
}

void DelayItemWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QFrame::changeEvent(event);
}

void DelayItemWidget::setName(const QString& name)
{
    // Channels count from 0 and names from 1: an unnamed channel 0 shows CH1.
    m_nameLabel->setText(name.isEmpty() ? QStringLiteral("CH%1").arg(m_channel + 1) : name);
}

// Writes the delay in the current unit and remembers the text, which editFinishedSlot compares
// against. For an unknown unit samplesToText returns an empty string, and both the edit and the
// remembered text stay as they were.
void DelayItemWidget::showDelay()
{
    const QString text = DelayUnits::samplesToText(m_delay, m_unit);
    if (!text.isEmpty()) {
        m_valueEdit->setText(text);
        m_shownText = text;
    }
}

void DelayItemWidget::setDelay(int samples)
{
    // The inner clamp keeps the upper bound from falling below 0, which std::clamp requires, and
    // from passing the general limit. With maxSamples 500, a request for 600 becomes 500 and one
    // for -1 becomes 0.
    m_delay = std::clamp(samples, 0, std::clamp(m_setup.maxSamples, 0, int(DelayUnits::kMaxSamples)));
    showDelay();
}

void DelayItemWidget::setUnit(int u)
{
    m_unit = u;
    showDelay();
}

void DelayItemWidget::setPhase(bool inverted)
{
    m_phaseBtn->setChecked(inverted);
    m_phaseBtn->setText(inverted ? tr("反相") : tr("正相"));
}

// Changes the picture but not the button's checked state, so the blink can alter the icon without
// altering the mute. The path is kept because a QIcon does not give it back.
void DelayItemWidget::setMuteImage(const QString& image)
{
    m_muteImage = image;
    m_muteBtn->setIcon(QIcon(image));
}

// Passing -1 keeps the mute as it is and just restores the matching icon, which ends a blink left
// on either picture; other values set the mute, nonzero meaning muted.
void DelayItemWidget::setMute(int v)
{
    if (v != -1)
        m_muteBtn->setChecked(v != 0);
    setMuteImage(QString::fromLatin1(m_muteBtn->isChecked() ? kMuteOn : kMuteOff));
}

void DelayItemWidget::setSolo(bool on)
{
    m_soloBtn->setChecked(on);
    m_soloBtn->setIcon(QIcon(QString::fromLatin1(on ? kSoloOn : kSoloOff)));
}

// A group outside 0 to the model's count is ignored and the row keeps the one it had. m_group is
// stored apart from the buttons because a group shown by the mark has no checked button to read it
// from.
void DelayItemWidget::setGroup(int g)
{
    if (g < 0 || g > groupWordsOf(m_setup))
        return;
    m_group = g;
    if (QPushButton* b = m_groupBtns.value(g)) {
        b->setChecked(true);
        m_groupMark->hide();
        return;
    }
    // No button for it: none of them is checked, and the mark names the group in its colour.
    if (QAbstractButton* checked = m_groupButtons->checkedButton()) {
        // An exclusive button group refuses to uncheck its checked button, so exclusivity is
        // lifted for this one change.
        m_groupButtons->setExclusive(false);
        checked->setChecked(false);
        m_groupButtons->setExclusive(true);
    }
    m_groupMark->setStyleSheet(QStringLiteral("QLabel#groupMark{%1border-radius:4px;padding:0px 4px;}")
                                   .arg(checkedGroupStyle(m_setup.color(g))));
    m_groupMark->setText(m_groupLabel->text() + QString::number(g));
    m_groupMark->show();
}

int DelayItemWidget::checkedGroup() const
{
    return m_group;
}

// Draws one blink step on the mute button. A row that is muted or in solo keeps its icon, so the
// blink never hides a real mute.
void DelayItemWidget::setSoloFlash(bool on)
{
    // The mute shown is the one the window handed over (setMute) or the user chose.
    if (m_muteBtn->isChecked() || m_soloBtn->isChecked())
        return;
    setMuteImage(QString::fromLatin1(on ? kMuteBlinkOn : kMuteBlinkOff));
}

void DelayItemWidget::editFinishedSlot()
{
    // Return and the loss of the focus both finish an edit: the second finds the text it was given.
    if (m_valueEdit->text() == m_shownText)
        return;
    const int old = m_delay;
    int samples = 0;
    // Fails for text that is not a number and for an unknown unit. A number out of range is not a
    // failure: it is clamped, so a negative entry becomes 0 samples.
    if (!DelayUnits::textToSamples(m_valueEdit->text(), m_unit, &samples)) {
        // A typo keeps the delay, as in a strip: sending 0 would shift the whole group by minus it.
        qDebug() << "DelayItemWidget::editFinishedSlot"
                 << " ch: " << m_channel << " not a delay, kept: " << m_delay;
        showDelay();
        if (m_valueEdit->hasFocus())
            m_valueEdit->selectAll();
        return;
    }
    // Rewrites the entry as the sample step it landed on. In milliseconds, 0.03 is 1.44 samples,
    // which rounds up to 2 and is shown as 0.042.
    setDelay(samples);
    if (m_valueEdit->hasFocus())
        m_valueEdit->selectAll();
    qDebug() << "DelayItemWidget::editFinishedSlot"
             << " ch: " << m_channel << " samples: " << m_delay << " delt: " << m_delay - old;
    // The same step typed another way changes nothing on the unit.
    if (m_delay != old)
        emit delayValueChanged(m_channel, m_delay, m_delay - old);
}

// Moves the delay by whole samples whatever the unit. The difference sent is the one left after
// clamping: 5 more from 998 with a limit of 1000 reports 2, and a step at the limit reports 0.
void DelayItemWidget::stepDelay(int delta)
{
    const int old = m_delay;
    setDelay(m_delay + delta);
    qDebug() << "DelayItemWidget::stepDelay"
             << " ch: " << m_channel << " samples: " << m_delay;
    emit delayValueChanged(m_channel, m_delay, m_delay - old);
    m_valueEdit->selectAll();
}

// Sees the value edit's events before the edit does; returning true keeps an event from it.
bool DelayItemWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_valueEdit)
        return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // The press is kept from the edit, so it selects the whole value instead of placing the
        // cursor, and the next typed digit replaces it.
        m_valueEdit->selectAll();
        return true;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            // Kept from the edit but left unaccepted, so the parents may act on it.
            event->ignore();
            return true;
        }
        // A step of 0 means the key is not a stepping key, and it goes on to the comma handling,
        // whose result decides whether the edit still receives it.
        if (const int stepBy = NumericEntry::stepOf(event)) {
            stepDelay(stepBy);
            return true;
        }
        return NumericEntry::replaceCommaKey(m_valueEdit, event);
    }
    case QEvent::Wheel:
        // Without the focus the wheel is swallowed, so turning it with the pointer over a row does
        // not change that row's delay.
        if (!m_valueEdit->hasFocus())
            return true;
        stepDelay(NumericEntry::stepOf(event));
        return false;
    default:
        return QFrame::eventFilter(watched, event);
    }
}

void DelayItemWidget::onBtnPhaseClicked(bool checked)
{
    m_phaseBtn->setText(checked ? tr("反相") : tr("正相"));
    qDebug() << "DelayItemWidget::onBtnPhaseClicked"
             << " ch: " << m_channel << " checked: " << checked;
    emit soundBtnClicked(m_channel, PhaseButton, checked ? 1 : 0);
}

// A checkable button has already toggled when clicked arrives, so the click is undone first and
// the wanted state is sent on as the request.
void DelayItemWidget::onBtnSoloClicked(bool checked)
{
    // The window decides and tells every row: the button stays as it was until then.
    setSolo(!checked);
    qDebug() << "DelayItemWidget::onBtnSoloClicked"
             << " ch: " << m_channel << " checked: " << checked;
    emit soundBtnClicked(m_channel, SoloButton, checked ? 1 : 0);
}

void DelayItemWidget::onBtnMuteClicked(bool checked)
{
    // The button has already toggled; this brings the icon into line, also when a blink picture
    // was showing.
    setMute(checked ? 1 : 0);
    qDebug() << "DelayItemWidget::onBtnMuteClicked"
             << " ch: " << m_channel << " checked: " << checked;
    emit soundBtnClicked(m_channel, MuteButton, checked ? 1 : 0);
}

void DelayItemWidget::onGroupBtnClicked(QAbstractButton* btn)
{
    const int index = m_groupButtons->id(btn);
    // The button is already checked, but this also records the group and hides the mark of a
    // higher group the channel may be leaving.
    setGroup(index);
    qDebug() << "DelayItemWidget::onGroupBtnClicked"
             << " ch: " << m_channel << " index: " << index;
    emit groupBtnClicked(m_channel, index);
}

// Builds the unit buttons and the rows. No unit button is checked yet, so checkedUnit gives -1
// until setUnit, a click or a calculator result picks one, while the rows start in unit 0.
DelayGroup::DelayGroup(int chnCount, const DelayGroupSetup& setup, QWidget* parent)
    : QWidget(parent)
    , m_title(new QLabel)
    , m_modelGroupCount(groupWordsOf(setup))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 10, 10, 10);
    auto* head = new QHBoxLayout;
    head->setContentsMargins(0, 0, 0, 2);
    head->setSpacing(5);
    head->addWidget(m_title);
    auto* unitGroup = new QButtonGroup(this);
    unitGroup->setExclusive(true);
    for (int u = 0; u < 3; ++u) {
        auto* b = new QPushButton;
        b->setFixedSize(52, 20);
        b->setCheckable(true);
        // The position in m_unitBtns is the unit number: 0 for ms, 1 for cm, 2 for inch.
        // retranslate and onUnitBtnClicked depend on this order.
        unitGroup->addButton(b, u);
        m_unitBtns << b;
        head->addWidget(b);
        connect(b, &QPushButton::clicked, this, &DelayGroup::onUnitBtnClicked);
    }
    head->addStretch();
    layout->addLayout(head);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 2, 0, 0);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(10);
    const int count = std::clamp(chnCount, 0, kMaxOutputs);
    for (int ch = 0; ch < count; ++ch) {
        auto* row = new DelayItemWidget(ch, setup);
        // A cleared output until the window shows its own (showOutputs).
        row->setName(QString());
        row->setMute(0);
        row->setPhase(false);
        row->setDelay(0);
        grid->addWidget(row, ch / 2, ch % 2);
        connect(row, &DelayItemWidget::soundBtnClicked, this, &DelayGroup::onBtnSoundChanged);
        connect(row, &DelayItemWidget::groupBtnClicked, this, &DelayGroup::onBtnGroupChanged);
        // Passed straight from signal to signal, as the panel keeps no delays of its own.
        connect(row, &DelayItemWidget::delayValueChanged, this, &DelayGroup::delayValueChanged);
        m_rows << row;
    }
    layout->addLayout(grid);
    layout->addStretch();

    m_masks.fill(0);

    // The child selectors reach just the title and unit buttons directly in this widget, leaving
    // the labels and buttons inside the rows to the rows' own style.
    setStyleSheet(QStringLiteral(
        "DelayGroup > QLabel{font:15px \"Microsoft YaHei\";color:#999999;}"
        "DelayGroup > QPushButton{background-color:#4C4949;color:#999999;border:none;border-radius:10px;font:13px "
        "\"Microsoft YaHei\";}"
        "DelayGroup > QPushButton:pressed,DelayGroup > QPushButton:checked{background-color:rgba(235,102,27,153);"
        "border:1px solid #EB661B;color:#ffffff;}"));
    retranslate();
}

// Fills as many rows as both the array and the panel have, so a count above the number of rows is
// harmless and rows beyond it keep what they show.
void DelayGroup::showOutputs(const OutputChannelRecord* out, int count)
{
    for (int ch = 0; ch < std::min(count, int(m_rows.size())); ++ch) {
        DelayItemWidget* row = m_rows[ch];
        row->setName(QString::fromUtf8(readNameField(out[ch].name, sizeof(out[ch].name))));
        row->setMute(wordFlag(out[ch].muteVolume) ? 1 : 0);
        // One word carries both the phase flag and the delay, so it is read twice, each time for
        // its own part.
        row->setPhase(wordFlag(out[ch].phaseDelay));
        row->setDelay(wordValue(out[ch].phaseDelay));
    }
}

void DelayGroup::retranslate()
{
    m_title->setText(tr("延时设置"));
    m_unitBtns[0]->setText(tr("ms"));
    m_unitBtns[1]->setText(tr("cm"));
    m_unitBtns[2]->setText(tr("inch"));
}

void DelayGroup::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// Nothing is emitted, as setChecked does not raise clicked. A number without a button leaves the
// buttons alone but is still given to the rows, which then keep their old text.
void DelayGroup::setUnit(int u)
{
    if (QPushButton* b = m_unitBtns.value(u))
        b->setChecked(true);
    for (DelayItemWidget* row : qAsConst(m_rows))
        row->setUnit(u);
}

int DelayGroup::checkedUnit() const
{
    for (int u = 0; u < m_unitBtns.size(); ++u) {
        if (m_unitBtns[u]->isChecked())
            return u;
    }
    return -1;
}

void DelayGroup::onUnitBtnClicked()
{
    // The unit is found from the sending button. Called other than through a button's signal, this
    // finds no match and does nothing.
    const int u = m_unitBtns.indexOf(qobject_cast<QPushButton*>(sender()));
    if (u < 0)
        return;
    qDebug() << "DelayGroup::onUnitBtnClicked"
             << " u: " << u;
    for (DelayItemWidget* row : qAsConst(m_rows))
        row->setUnit(u);
    emit delayUnitChanged(u);
}

void DelayGroup::onBtnSoundChanged(int ch, int type, int flg)
{
    qDebug() << "DelayGroup::onBtnSoundChanged"
             << " ch: " << ch << " type: " << type << " flg: " << flg;
    switch (type) {
    case DelayItemWidget::PhaseButton:
        emit phaseChange(ch, flg);
        break;
    case DelayItemWidget::SoloButton:
        emit soloChange(ch, flg);
        break;
    case DelayItemWidget::MuteButton:
        emit muteChange(ch, flg);
        break;
    default:
        break;
    }
}

// Keeps a clicked channel in at most one of the model's groups: channel 2 with button 3 sets bit 2
// (value 4) in mask 2 and clears it in the others. Masks from m_modelGroupCount on are not
// touched, and the signal is sent after the masks are updated so that a receiver reads the new
// ones.
void DelayGroup::onBtnGroupChanged(int ch, int buttonIndex)
{
    qDebug() << QStringLiteral("DelayGroup CH%1, group %3 clicked").arg(ch + 1).arg(buttonIndex);
    if (ch < 0 || ch >= kMaxOutputs)
        return;
    if (buttonIndex >= 1 && buttonIndex <= m_modelGroupCount) {
        for (int j = 0; j < m_modelGroupCount; ++j) {
            if (j == buttonIndex - 1)
                m_masks[j] |= (1 << ch);
            else
                m_masks[j] &= ~(1 << ch);
        }
    } else if (buttonIndex == 0) {
        onBtnDelGroup(ch);
    }
    emit delayGroupChanged();
}

// Clears the channel's bit in the model's groups and emits nothing; onBtnGroupChanged sends the
// signal for both of its cases.
void DelayGroup::onBtnDelGroup(int ch)
{
    qDebug() << "DelayGroup::onBtnDelGroup"
             << " ch: " << ch;
    if (ch < 0 || ch >= kMaxOutputs)
        return;
    for (int j = 0; j < m_modelGroupCount; ++j)
        m_masks[j] &= ~(1 << ch);
}

void DelayGroup::setMasks(const int* masks)
{
    // Reads exactly kMaskCount values, so the caller's array must hold that many even when the
    // model uses fewer groups.
    std::copy(masks, masks + kMaskCount, m_masks.begin());
    for (DelayItemWidget* row : qAsConst(m_rows)) {
        // The first group that holds the channel is the one its delay moves with.
        int g = 0;
        // A channel in masks 1 and 4 is shown in group 2. The masks stay as given, with both bits
        // set, until a group button is clicked for that channel.
        for (int j = 0; j < m_modelGroupCount && g == 0; ++j) {
            if ((m_masks[j] >> row->channel()) & 1)
                g = j + 1;
        }
        row->setGroup(g);
    }
}

// Shows the calculator's delays, checking the matching unit button and giving each row the entry
// for its channel. Nothing is emitted here, and setDelay clamps a result above the model's limit,
// so a row may hold less than was calculated.
void DelayGroup::onDelayResultsChanged(int u, int d0, int d1, int d2, int d3, int d4, int d5, int d6, int d7, int d8,
    int d9, int d10, int d11, int d12, int d13, int d14, int d15)
{
    const int delays[16] = {d0, d1, d2, d3, d4, d5, d6, d7, d8, d9, d10, d11, d12, d13, d14, d15};
    qDebug() << "DelayGroup::onDelayResultsChanged"
             << " u: " << u;
    if (QPushButton* b = m_unitBtns.value(u))
        b->setChecked(true);
    for (DelayItemWidget* row : qAsConst(m_rows)) {
        row->setUnit(u);
        row->setDelay(delays[row->channel()]);
    }
}

void DelayGroup::setSoloChannels(int mask)
{
    // Kept for onSoloBlink, which needs to know the rows left out of the solo between calls.
    m_soloMask = mask;
    for (DelayItemWidget* row : qAsConst(m_rows))
        row->setSolo(((mask >> row->channel()) & 1) != 0);
}

void DelayGroup::onSoloBlink(bool phase)
{
    // The icons stay as the last step left them until a row's setMute sets them again.
    if (m_soloMask == 0)
        return;
    for (DelayItemWidget* row : qAsConst(m_rows)) {
        // With mask 5, channels 0 and 2 are in solo, so rows 1 and 3 blink, unless they are muted.
        if (!((m_soloMask >> row->channel()) & 1))
            row->setSoloFlash(phase);
    }
}
