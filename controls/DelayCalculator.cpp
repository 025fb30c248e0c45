/*
 * Turns the distances entered for the output channels into delays that let the sound of nearer
 * ones wait for the farthest. Distances are kept in samples, and the entries show them in
 * centimetres or inches, so the unit changes the text and not the stored value. Typing, wheel and
 * step keys update one distance at a time; nothing leaves the widget until the calculate or reset
 * button emits delayResults with 16 values.
 */
#include "controls/DelayCalculator.h"

#include "controls/DelayUnits.h"
#include "controls/NumericEntry.h"
#include "controls/TextFit.h"
#include "device/DeviceTables.h"

#include <QButtonGroup>
#include <QDebug>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QWheelEvent>
#include <algorithm>

namespace {
const char kTitleStyle[] = "font:15px \"Microsoft YaHei\";color:#999999;";
// Room of a text up to the next widget: the title up to the centimetre button, a channel name up to
// its entry, a button's text within the button.
constexpr int kTitleRoom = 75 - 4;
// A name starts at x 146 and its entry at 181, which leaves 35 px, less a gap of 2. These rooms
// repeat the coordinates of placeChildren() and must change with them.
constexpr int kLabelRoom = 181 - 146 - 2;
constexpr int kButtonRoom = 100 - 8;
constexpr int kMinPixelSize = 10;
} // namespace

DelayCalculator::DelayCalculator(int chnCount, QWidget* parent)
    : QWidget(parent)
    , m_title(new QLabel(this))
    , m_cmBtn(new QPushButton(this))
    , m_inchBtn(new QPushButton(this))
    , m_unitGroup(new QButtonGroup(this))
    , m_resetBtn(new QPushButton(this))
    , m_calcBtn(new QPushButton(this))
    , m_chnCount(std::clamp(chnCount, 0, kMaxOutputs))
{
    m_title->setStyleSheet(QString::fromLatin1(kTitleStyle));
    for (QPushButton* b : {m_cmBtn, m_inchBtn}) {
        b->setFixedSize(52, 20);
        b->setCheckable(true);
        m_unitGroup->addButton(b);
        // clicked is not emitted by setChecked(), so setUnit() can mark a button without running
        // onUnitChange().
        connect(b, &QPushButton::clicked, this, &DelayCalculator::onUnitBtnClicked);
    }
    m_unitGroup->setExclusive(true);
    m_cmBtn->setChecked(true);
    for (int ch = 0; ch < m_chnCount; ++ch) {
        auto* label = new QLabel(this);
        auto* entry = new QLineEdit(QStringLiteral("0.000"), this);
        entry->setFixedSize(56, 24);
        entry->setAlignment(Qt::AlignCenter);
        entry->installEventFilter(this);
        // The lambda keeps its own copy of ch, which ties the entry to its slot in m_distances.
        connect(entry, &QLineEdit::editingFinished, this, [this, ch] { onEntryFinished(ch); });
        m_labels << label;
        m_entries << entry;
    }
    m_resetBtn->setFixedSize(100, 28);
    m_calcBtn->setFixedSize(100, 28);
    connect(m_resetBtn, &QPushButton::clicked, this, &DelayCalculator::onReset);
    connect(m_calcBtn, &QPushButton::clicked, this, &DelayCalculator::onCalculate);
    // These three are watched for their mouse moves alone; eventFilter() leaves their other events
    // to the base class.
    for (QObject* o :
        {static_cast<QObject*>(m_title), static_cast<QObject*>(m_resetBtn), static_cast<QObject*>(m_calcBtn)})
        o->installEventFilter(this);
    setStyleSheet(QStringLiteral(
        "QLabel{font:13px \"Microsoft YaHei\";color:#999999;}"
        "QLineEdit{color:#dddddd;font:11px \"Microsoft YaHei\";background-color:rgba(0,0,0,30%);border:none;}"
        "QPushButton{background-color:#4C4949;color:#999999;border:none;border-radius:10px;font:13px \"Microsoft "
        "YaHei\";}"
        "QPushButton:pressed,QPushButton:checked{background-color:rgba(235,102,27,153);border:1px solid "
        "#EB661B;color:#ffffff;}"));
    // Names up to the device's ten bytes meet their entry 35 px further on.
    for (QLabel* label : qAsConst(m_labels)) {
        // The full-size line's height, so names set smaller stay centred on the same line.
        label->ensurePolished();
        // Polishing first applies the style sheet set above, so the height is that of the 13 px
        // font and not of the default one.
        const int lineHeight = label->fontMetrics().height();
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setFixedSize(kLabelRoom + 2, lineHeight);
    }
    retranslate();
    placeChildren();
}

void DelayCalculator::setChannelNames(const QStringList& names)
{
    // The shorter list decides: surplus names are ignored, and labels without a new name keep
    // their old one.
    for (int ch = 0; ch < m_labels.size() && ch < names.size(); ++ch)
        setFittedText(m_labels[ch], names[ch], kLabelRoom, kMinPixelSize);
}

DelayCalculator::~DelayCalculator()
{
    // Closing takes the focus from an entry, which would finish its editing here.
    for (QLineEdit* entry : qAsConst(m_entries)) {
        // The entries are deleted later, by the QWidget destructor, so neither their signals nor
        // their events may lead back here.
        entry->disconnect(this);
        entry->removeEventFilter(this);
    }
}

void DelayCalculator::retranslate()
{
    // The title has a style sheet of its own, which is passed along so that fitting starts from
    // its 15 px.
    setFittedText(m_title, tr("延时计算"), kTitleRoom, kMinPixelSize, QString::fromLatin1(kTitleStyle));
    m_cmBtn->setText(tr("cm"));
    m_inchBtn->setText(tr("inch"));
    setFittedText(m_resetBtn, tr("重置"), kButtonRoom, kMinPixelSize);
    setFittedText(m_calcBtn, tr("延时计算"), kButtonRoom, kMinPixelSize);
    m_title->adjustSize();
}

void DelayCalculator::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

int DelayCalculator::distance(int ch) const
{
    // Channels outside the 16 stored distances read as 0.
    return ch >= 0 && ch < 16 ? m_distances[ch] : 0;
}

void DelayCalculator::setUnit(int u)
{
    // 0 and 1 both mean centimetres and are kept as 1; a value outside 0 to 2 changes nothing.
    if (u == 0 || u == 1) {
        m_unit = 1;
        m_cmBtn->setChecked(true);
    } else if (u == 2) {
        m_unit = 2;
        m_inchBtn->setChecked(true);
    }
}

void DelayCalculator::showDistance(int ch)
{
    m_entries[ch]->setText(DelayUnits::samplesToText(m_distances[ch], m_unit));
}

void DelayCalculator::onUnitChange(int u)
{
    qDebug() << "DelayCalculator::onUnitChange"
             << " u: " << u;
    m_unit = u;
    if (u < 0 || u > 2)
        return;
    double v = 0;
    for (int ch = 0; ch < m_entries.size(); ++ch) {
        // The parse is just a test: the new text comes from the stored samples, so changing units
        // back and forth adds up no rounding. Text that is no number is left as it is.
        if (NumericEntry::parseNumber(m_entries[ch]->text(), &v))
            showDistance(ch);
    }
}

void DelayCalculator::onUnitBtnClicked()
{
    onUnitChange(sender() == m_inchBtn ? 2 : 1);
}

void DelayCalculator::onEntryFinished(int ch)
{
    double v = 0;
    // Text that is no number resets the distance to 0. A number that converts is written back from
    // its whole samples, so the entry may show a slightly different value from the one typed; if
    // the conversion is refused, the text stays.
    if (!NumericEntry::parseNumber(m_entries[ch]->text(), &v)) {
        m_distances[ch] = 0;
        m_entries[ch]->setText(QStringLiteral("0.000"));
    } else if (DelayUnits::valueToSamples(v, m_unit, &m_distances[ch])) {
        showDistance(ch);
    }
    qDebug() << "DelayCalculator::onEntryFinished"
             << " ch: " << ch << " samples: " << m_distances[ch];
}

void DelayCalculator::emitResults(int u, const std::array<int, 16>& d)
{
    // The signal has 16 fixed places, so channels beyond m_chnCount go out as 0.
    emit delayResults(
        u, d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8], d[9], d[10], d[11], d[12], d[13], d[14], d[15]);
}

void DelayCalculator::onCalculate()
{
    int farthest = 0;
    for (int ch = 0; ch < m_chnCount; ++ch)
        farthest = std::max(farthest, m_distances[ch]);
    // With distances of 0 or more, this cap keeps every delay within kMaxSamples.
    farthest = std::min(farthest, DelayUnits::kMaxSamples);
    std::array<int, 16> delays {};
    // The farthest channel gets no delay and the others the difference: 480, 300 and 0 samples
    // give 0, 180 and 480. An entry left at 0 takes part and gets the longest delay.
    for (int ch = 0; ch < m_chnCount; ++ch)
        delays[ch] = farthest - m_distances[ch];
    qDebug() << "DelayCalculator::onCalculate"
             << " unit: " << m_unit << " farthest: " << farthest;
    emitResults(m_unit, delays);
}

void DelayCalculator::onReset()
{
    qDebug() << "DelayCalculator::onReset";
    for (int ch = 0; ch < m_entries.size(); ++ch) {
        m_distances[ch] = 0;
        m_entries[ch]->setText(QStringLiteral("0.000"));
    }
    // Sends unit 0 and 16 zeros; m_unit and the checked unit button stay as they are.
    emitResults(0, {});
}

void DelayCalculator::stepEntry(int ch, int delta)
{
    QLineEdit* entry = m_entries[ch];
    double v = 0;
    int samples = 0;
    if (!NumericEntry::parseNumber(entry->text(), &v)) {
        m_distances[ch] = 0;
        // The step starts from the text, so an unfinished entry counts, and it moves by whole
        // samples whatever the unit: an entry worth 100 samples goes to 99 for a delta of -1.
        entry->setText(QStringLiteral("0.000"));
    } else if (DelayUnits::valueToSamples(v, m_unit, &samples)) {
        m_distances[ch] = DelayUnits::clampSamples(samples + delta);
        showDistance(ch);
    }
    entry->selectAll();
}

bool DelayCalculator::eventFilter(QObject* watched, QEvent* event)
{
    // Swallowed for all watched widgets; in an entry, a drag would otherwise change the selection
    // made by the press.
    if (event->type() == QEvent::MouseMove)
        return true;
    auto* entry = qobject_cast<QLineEdit*>(watched);
    const int ch = entry ? m_entries.indexOf(entry) : -1;
    if (ch < 0)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        entry->selectAll();
        return true;
    case QEvent::Wheel:
        // Without the focus the wheel is not used up, so it can go on to the surrounding scroll
        // area.
        if (!entry->hasFocus())
            return false;
        stepEntry(ch, NumericEntry::stepOf(event));
        event->accept();
        return true;
    case QEvent::KeyPress:
        if (const int stepBy = NumericEntry::stepOf(event)) {
            stepEntry(ch, stepBy);
            return true;
        }
        // Its result decides whether the entry still gets the key.
        return NumericEntry::replaceCommaKey(entry, event);
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void DelayCalculator::placeChildren()
{
    m_title->move(0, 16);
    m_cmBtn->move(75, 16);
    m_inchBtn->move(132, 16);
    for (int i = 0; i < m_entries.size(); ++i) {
        // Eight channels to a row: index 9 is column 1 of row 1, its label at (249, 110) and its
        // entry at (284, 105).
        const int k = i % 8;
        const int r = i / 8;
        m_labels[i]->move(146 + 103 * k, 78 + 32 * r);
        m_entries[i]->move(181 + 103 * k, 73 + 32 * r);
    }
    m_resetBtn->move(16, 67);
    m_calcBtn->move(16, 107);
}

void DelayCalculator::resizeEvent(QResizeEvent*)
{
    placeChildren();
}

void DelayCalculator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(QColor(0x6C, 0x6C, 0x6C), 1));
    painter.setBrush(QColor(0x22, 0x22, 0x22));
    painter.drawRect(QRect(QPoint(1, 46), QPoint(width() - 12, height() - 3)));
    painter.drawLine(130, 68, 130, 140);
    // The positions are constants, so repeating the placement here moves nothing that is already
    // in place.
    placeChildren();
}
