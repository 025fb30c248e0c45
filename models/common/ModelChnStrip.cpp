/*
 * Builds and drives the controls of one output channel: name button, level box and slider, solo,
 * mute, phase, link, delay and a source area. The constructor lays the widgets out from the
 * profile and then connects them, since the connections need the widgets. State coming in goes
 * through the set methods, which update the controls without reporting the value as a user's
 * change; user actions go through the on and step methods, which emit signals for the window to
 * act on. Levels are held in dB, delays in samples, mutes, phases and sources as bit masks. The
 * source labels report size and text changes, and one deferred pass then picks a common font size
 * for all strips of the window.
 */
#include "models/common/ModelChnStrip.h"

#include "controls/CCChnBtn.h"
#include "controls/CCChnVolSlider.h"
#include "controls/CCDelayUnitBtn.h"
#include "controls/CCSourceInputSelectBox.h"
#include "controls/ChannelTables.h"
#include "controls/DelayUnits.h"
#include "controls/LevelEntry.h"
#include "controls/NumericEntry.h"
#include "device/DeviceTables.h"
#include "models/common/ChannelNames.h"
#include "models/common/SourceRowLabels.h"
#include "shell/CCNoticeBoxes.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

// Lower end of the level range. Typed levels are clamped between this and 0, and a slider scale of
// 1 lands exactly on it.
constexpr double kMinDb = LevelEntry::kMinDb;

const char* const kBoxStyle = "background-color:rgb(31,31,31);color:#ffffff;font:10px \"Microsoft YaHei\";border:0px;";
const char* const kSoloNormal
    = "QPushButton{border-radius:3px;border:1px solid rgb(78,78,78);background-color:rgba(255,255,255,6%);"
      "color:#CCCCCC;font:11px \"Microsoft YaHei\";}\nQPushButton::pressed{background-color:rgba(255,255,255,20%);"
      "border:1px solid rgb(98,98,98)}";
const char* const kMuteInitial
    = "QPushButton{border-radius:3px;border:1px solid rgb(78,78,78);background-color:rgba(255,255,255,6%);"
      "color:#CCCCCC;font:11px \"Microsoft YaHei\";width:16px;height:16px;}";
const char* const kPhaseInitial = "border-radius:3px;border:1px solid rgb(78,78,78);background-color:rgba(255,255,"
                                  "255,6%);color:#cccccc;font:11px \"Microsoft YaHei\";";
const char* const kSrcSelectStyle
    = "QPushButton{border-radius:3px;border:1px solid rgb(78,78,78);background-color:rgba(255,255,255,6%);"
      "color:#EB661B;font:11px \"Microsoft YaHei\";}\nQPushButton::pressed{background-color:rgba(255,255,255,20%);"
      "border:1px solid rgb(98,98,98)}";
// The object names listed here must match those that rule() and valueLabelName() give out, or the
// widgets lose their colours. Rules are covered up to spline5.
const char* const kStripStyle
    = "QFrame#spline1,#spline2,#spline3,#spline4,#spline5{background-color:rgba(255,255,255,8%);}QLabel{color:rgb("
      "238,238,238);font 10px \"Microsoft YaHei\";}QLabel#hlLabel,#auxLabel,#optLabel,#btLabel,#lowLabel,#coaxLabel{"
      "color:rgb(204,204,204);font 10px \"Microsoft YaHei\";}QToolTip{background-color:rgb(98,98,98);color:rgb(238,"
      "238,238);}";

const char* const kSoloOn = "border-radius:4px;border:1px solid rgb(0,0,0);background-color:#FF5A00;";
const char* const kSoloOff = "border-radius:4px;border:1px solid rgb(78,78,78);background-color:rgba(255,255,255,6%);";
const char* const kMuteOn
    = "border-radius:4px;border:1px solid rgb(0,0,0);background-color:#FF5A00;width:16px;height:16px;";
const char* const kMuteOffClick = "border-radius:4px;border:1px solid rgb(78,78,78);background-color:rgba(255,255,"
                                  "255,6%);width:16px;height:16px;";
// Differs from kMuteOffClick in its corner radius alone: setChnMute() uses this one, a click the
// other.
const char* const kMuteOffDevice = "border-radius:3px;border:1px solid rgb(78,78,78);background-color:rgba(255,255,"
                                   "255,6%);width:16px;height:16px;";
const char* const kBlinkBase = "border-radius:3px;border:1px solid rgb(78,78,78);background-color:rgba(255,255,255,"
                               "6%);color:#CCCCCC;font:11px \"Microsoft YaHei\";width:16px;height:16px;";
const char* const kPhaseInvClick = "QPushButton{border-radius:3px;border:1px solid rgb(0,0,0);background-color:#222222;"
                                   "color:#0060FF;font:10px \"Microsoft YaHei\";}\n";
const char* const kPhaseNormClick
    = "QPushButton{border-radius:3px;border:1px solid rgb(78,78,78);background-color:rgba(255,255,255,6%);"
      "color:#CCCCCC;font:10px \"Microsoft YaHei\";}\n";
const char* const kPhaseInvDevice
    = "QPushButton{border-radius:3px;border:1px solid rgb(0,0,0);background-color:#222222;"
      "color:#0060FF;font:10px \"Microsoft YaHei\"}\n";
const char* const kPhaseNormDevice
    = "QPushButton{border-radius:3px;border:1px solid rgb(78,78,78);background-color:rgba(255,255,255,6%);"
      "color:#CCCCCC;font:10px \"Microsoft YaHei\"}\n";
const char* const kLinkDefault = "border-radius:3px;border:1px solid rgb(78,78,78);background-color:rgba(255,255,255,"
                                 "6%);color:#CCCCCC;font:10px \"Microsoft YaHei\";height:16px;";
// setLinkStyle() puts the group's colour in %1 and the font size in pixels in %2, in that order.
const char* const kLinkMain = "border-radius:3px;border:2px solid %1;background-color:#222222;color:#CCCCCC;font:%2px "
                              "\"Microsoft YaHei\";height:16px;";

// A row lower than a line of the desktop's font may take its text smaller still.
constexpr int kLeastRowFontPx = 9;

// Object name of a value label by the first group of its caption, so the strip's style sheet reaches it.
QString valueLabelName(const SourceCaption& c)
{
    // A caption without groups falls back to HighLevel, and so gets the name hlLabel.
    switch (c.groups.value(0, SourceGroup::HighLevel)) {
    case SourceGroup::HighLevel:
        return QStringLiteral("hlLabel");
    case SourceGroup::LowLevel:
        return QStringLiteral("lowLabel");
    case SourceGroup::Aux:
        return QStringLiteral("auxLabel");
    case SourceGroup::Optical:
        return QStringLiteral("optLabel");
    case SourceGroup::Bluetooth:
        return QStringLiteral("btLabel");
    case SourceGroup::Coaxial:
        return QStringLiteral("coaxLabel");
    }
    return QString();
}

// The rules of the source area are numbered in the order they are made: spline1, spline2, ...
QFrame* rule(int number, bool horizontal)
{
    // Made without a parent: the layout it is added to hands it over to the widget that layout
    // ends up on, which then owns it.
    auto* f = new QFrame;
    f->setObjectName(QStringLiteral("spline%1").arg(number));
    if (horizontal)
        f->setFixedHeight(1);
    else
        f->setFixedWidth(1);
    return f;
}

// The source texts live in the profiles; their translations are kept under this context.
QString translatedSource(const char* text)
{
    return QCoreApplication::translate("ModelProfile", text);
}

// Returns a reference into the caller's lists so that names can be appended in place. HighLevel
// leaves the switch and shares the final return with a value that matches no case.
QStringList& groupList(SourceNameLists& lists, SourceGroup g)
{
    switch (g) {
    case SourceGroup::LowLevel:
        return lists.lowLevel;
    case SourceGroup::Aux:
        return lists.aux;
    case SourceGroup::Optical:
        return lists.optical;
    case SourceGroup::Bluetooth:
        return lists.bluetooth;
    case SourceGroup::Coaxial:
        return lists.coaxial;
    case SourceGroup::HighLevel:
        break;
    }
    return lists.highLevel;
}

} // namespace

ModelChnStrip::ModelChnStrip(const ModelProfile& profile, QWidget* parent)
    : QWidget(parent)
    , m_profile(profile)
{
    // Entry i belongs to m_profile.sources[i]. Bit i of the source flags uses the same index, so
    // the order must not change.
    for (const SourceEntry& s : m_profile.sources)
        m_srcNames.append(translatedSource(s.text));
    buildLayout();

    connect(m_chnBtn, &CCChnBtn::checkChange, this, &ModelChnStrip::onChannelSelect);
    // The buttons are connected through clicked, which setChecked() does not emit. A setter can
    // therefore change a button's state without setting off the matching user action.
    connect(m_soloBtn, &QPushButton::clicked, this, &ModelChnStrip::onSoloBtnClicked);
    connect(m_muteBtn, &QPushButton::clicked, this, &ModelChnStrip::onMuteBtnClicked);
    connect(m_srcSelect, &QPushButton::clicked, this, &ModelChnStrip::onSelectSrcInputBox);
    connect(m_link, &QPushButton::clicked, this, &ModelChnStrip::onBtnLinkClick);
    connect(m_phaseBtn, &QPushButton::clicked, this, &ModelChnStrip::onBtnPhaseClick);
    connect(m_slider, &CCChnVolSlider::scaleAdjusted, this, &ModelChnStrip::onScaleAdjusted);
    connect(this, &ModelChnStrip::chnBtnDisActive, m_chnBtn, &CCChnBtn::onDisActive);
    connect(this, &ModelChnStrip::bridgeShow, m_chnBtn, &CCChnBtn::onBridgeShow);
    connect(m_delayUnits, &CCDelayUnitBtn::unitChange, this, &ModelChnStrip::unitChange);
    connect(m_delayUnits, &CCDelayUnitBtn::unitChange, this, [this](int u) {
        // The user cycled the unit: this strip shows its delay in it at once, the others follow
        // through the all-channel panel.
        m_unit = u;
        showDelay();
    });
    // Any level this strip emits through dBchange also moves its slider, whether it came from
    // setDb(), the box or a step.
    connect(this, &ModelChnStrip::dBchange, m_slider, &CCChnVolSlider::dBchange);
    connect(m_chnBtn, &CCChnBtn::changeChnNameSig, this, &ModelChnStrip::onChnNameEdited);
    connect(m_dB, &QLineEdit::editingFinished, this, &ModelChnStrip::onChangeDb);
    connect(m_delayln, &QLineEdit::editingFinished, this, &ModelChnStrip::onDelayChange);
    m_dB->installEventFilter(this);
    m_delayln->installEventFilter(this);
    m_slider->installEventFilter(this);
}

QLabel* ModelChnStrip::sourceLabel(int caption) const
{
    // An index out of range gives a null pointer, so callers have to test the result.
    return m_srcValueLabels.value(caption);
}

QLabel* ModelChnStrip::captionLabel(int caption) const
{
    return m_captionLabels.value(caption);
}

QLabel* ModelChnStrip::sourceHeadCaption() const
{
    return m_srcCaption;
}

QString ModelChnStrip::logName(const char* method) const
{
    return m_profile.className("chn") + QLatin1String("::") + QLatin1String(method);
}

void ModelChnStrip::buildLayout()
{
    // A style sheet from the profile replaces the built-in one as a whole; nothing is merged, so
    // it has to name the labels and rules itself.
    setStyleSheet(m_profile.stripStyleSheet.isEmpty() ? QString::fromLatin1(kStripStyle) : m_profile.stripStyleSheet);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(5);

    m_chnBtn = new CCChnBtn(this);
    m_chnBtn->setFixedHeight(28);
    outer->addWidget(m_chnBtn);

    auto* row = new QHBoxLayout;
    // With zero or less the call is skipped and the row keeps the layout's default margins.
    if (m_profile.stripRowSideMargin > 0)
        row->setContentsMargins(m_profile.stripRowSideMargin, 0, m_profile.stripRowSideMargin, 0);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);

    m_dB = new QLineEdit(QStringLiteral("0.0dB"), this);
    m_dB->setAlignment(Qt::AlignCenter);
    m_dB->setMinimumSize(72, 24);
    m_dB->setStyleSheet(QLatin1String(kBoxStyle));
    column->addWidget(m_dB);

    auto* soloMute = new QHBoxLayout;
    soloMute->setSpacing(2);
    m_soloBtn = new QPushButton(this);
    m_soloBtn->setCheckable(true);
    m_soloBtn->setIcon(QIcon(QStringLiteral(":/images/chn_solo_normal.png")));
    m_soloBtn->setIconSize(QSize(22, 22));
    m_soloBtn->setMinimumSize(40, 24);
    m_soloBtn->setStyleSheet(QLatin1String(kSoloNormal));
    m_muteBtn = new QPushButton(this);
    m_muteBtn->setCheckable(true);
    m_muteBtn->setIcon(QIcon(QStringLiteral(":/images/chn_mute_default.png")));
    m_muteBtn->setIconSize(QSize(16, 16));
    m_muteBtn->setFixedWidth(28);
    m_muteBtn->setStyleSheet(QLatin1String(kMuteInitial));
    soloMute->addWidget(m_soloBtn);
    soloMute->addWidget(m_muteBtn);
    column->addLayout(soloMute);

    auto* phaseLink = new QHBoxLayout;
    phaseLink->setSpacing(2);
    m_phaseBtn = new QPushButton(this);
    m_phaseBtn->setCheckable(true);
    m_phaseBtn->setMinimumSize(m_profile.stripButtonMinWidth, 24);
    m_phaseBtn->setStyleSheet(QLatin1String(kPhaseInitial));
    m_link = new QPushButton(this);
    m_link->setCheckable(true);
    m_link->setMinimumSize(m_profile.stripButtonMinWidth, 24);
    m_link->setStyleSheet(QLatin1String(kLinkDefault));
    phaseLink->addWidget(m_phaseBtn);
    phaseLink->addWidget(m_link);
    column->addLayout(phaseLink);

    auto* delayRow = new QHBoxLayout;
    delayRow->setSpacing(2);
    m_delayln = new QLineEdit(QStringLiteral("0.000"), this);
    m_delayln->setAlignment(Qt::AlignCenter);
    m_delayln->setMinimumSize(40, 24);
    m_delayln->setStyleSheet(QLatin1String(kBoxStyle));
    m_delayUnits = new CCDelayUnitBtn(this);
    m_delayUnits->setFixedWidth(m_profile.stripUnitWidth);
    m_delayUnits->setTextColor(QColor(0xCC, 0xCC, 0xCC));
    m_delayUnits->setBorderColor(QColor(78, 78, 78));
    m_delayUnits->setBgColor(QColor(255, 255, 255, 15));
    delayRow->addWidget(m_delayln);
    delayRow->addWidget(m_delayUnits);
    column->addLayout(delayRow);
    column->addStretch(1);

    row->addLayout(column);
    m_slider = new CCChnVolSlider(this);
    m_slider->setMinimumWidth(m_profile.stripSliderMinWidth);
    row->addWidget(m_slider);
    // The stretch of 1 gives this row the spare height, between the name button and the source
    // area.
    outer->addLayout(row, 1);

    // Source area.
    auto* area = new QVBoxLayout;
    area->setContentsMargins(6, 0, 6, m_profile.stripSourceBottomMargin);
    auto* srcWidget = new QWidget(this);
    srcWidget->setObjectName(QStringLiteral("SrcSelectWidget"));
    srcWidget->setAttribute(Qt::WA_StyledBackground, true);
    // The sheet selects by object name, so the background and the rounded corners stay on the
    // panel and are not taken over by the labels and the button inside it.
    srcWidget->setStyleSheet(QStringLiteral("#SrcSelectWidget{background-color:rgba(0,0,0,20%);border-radius:4px;}"));
    auto* srcLayout = new QVBoxLayout(srcWidget);
    srcLayout->setContentsMargins(0, 4, 0, 0);
    auto* head = new QHBoxLayout;
    head->setContentsMargins(6, 0, 6, 0);
    m_srcCaption = new HeadCaption(srcWidget);
    m_srcSelect = new QPushButton(srcWidget);
    m_srcSelect->setMinimumSize(54, 20);
    m_srcSelect->setStyleSheet(QLatin1String(kSrcSelectStyle));
    head->addWidget(m_srcCaption);
    head->addWidget(m_srcSelect);
    // The spacer only takes what the caption and the button leave: a caption is never squeezed for it.
    head->addSpacerItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    srcLayout->addLayout(head);

    auto* rows = new QVBoxLayout;
    rows->setContentsMargins(6, 0, 6, 6);
    // A negative spacing in the profile means the layout's default is kept.
    if (m_profile.sourceRowSpacing >= 0)
        rows->setSpacing(m_profile.sourceRowSpacing);
    // No row is expected to be -1, so the first caption opens a line, and the null line keeps a
    // rule from being drawn above it.
    int lastRow = -1;
    QHBoxLayout* line = nullptr;
    int rules = 0;
    for (int i = 0; i < m_profile.captions.size(); ++i) {
        const SourceCaption& c = m_profile.captions[i];
        // Captions share a line only while they follow each other with the same row, so the
        // profile must list them row by row. Rows 0, 0, 1 give: a new line, then the vertical
        // spline1 before the second caption, then the horizontal spline2 and a new line for the
        // third.
        if (c.row != lastRow) {
            if (line)
                rows->addWidget(rule(++rules, true));
            line = new QHBoxLayout;
            line->setSpacing(c.row == 0 ? 0 : 2);
            rows->addLayout(line);
            lastRow = c.row;
        } else {
            line->addWidget(rule(++rules, false));
        }
        // retranslate() gives the caption its width.
        auto* caption = new RowCaption(srcWidget);
        auto* value = new SourceNamesLabel(srcWidget);
        value->setObjectName(valueLabelName(c));
        value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        value->setMinimumWidth(10);
        // Ignored makes the layout disregard the width the text asks for: long names cannot widen
        // the strip, and the label takes what its caption leaves, down to the 10 pixels set above.
        value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        line->addWidget(caption);
        line->addWidget(value, 1);
        // m_captionLabels, m_srcValueLabels and m_captionLines grow together, one entry per
        // profile caption. The fitting and label code uses one index for all of them and for
        // m_profile.captions.
        m_captionLabels.append(caption);
        m_srcValueLabels.append(value);
        caption->changed = [this] { scheduleRowFit(); };
        value->changed = [this] { scheduleRowFit(); };
        m_captionLines.append(c.row);
    }
    m_srcCaption->changed = [this] { scheduleRowFit(); };
    srcLayout->addLayout(rows);
    area->addWidget(srcWidget);
    outer->addLayout(area);

    // Comes last because it writes into the link, phase and source buttons and into each caption
    // made above.
    retranslate();
}

void ModelChnStrip::retranslate()
{
    m_link->setText(ownText("联调"));
    // The wording follows the button's checked state, so a language change keeps the phase that is
    // shown.
    m_phaseBtn->setText(m_phaseBtn->isChecked() ? ownText("反相") : ownText("正相"));
    m_srcCaption->setFullText(ownText("输入源:"));
    for (int i = 0; i < m_captionLabels.size(); ++i) {
        const SourceCaption& c = m_profile.captions[i];
        m_captionLabels[i]->setCaption(m_profile.translate("chn", "ModelProfile", c.text, c.variant), c.fixedWidth);
    }
    m_srcSelect->setText(ownText("选择"));
    // Only the list of names is renewed. The value labels still show m_srcLists in the former
    // language until updateSrcLabels() runs, which changeEvent() calls right after this.
    m_srcNames.clear();
    for (const SourceEntry& s : m_profile.sources)
        m_srcNames.append(translatedSource(s.text));
}

void ModelChnStrip::scheduleRowFit()
{
    // Once for all the labels a layout pass or a language change resizes or rewrites.
    if (m_rowFitPending)
        return;
    m_rowFitPending = true;
    // A zero timer runs from the event loop, after the handler that asked for it has returned, so
    // one pass serves a burst of changes. With the strip as context the call is dropped if the
    // strip is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Still pending while it runs: the labels it resizes need no second pass.
        fitSourceRows();
        m_rowFitPending = false;
    });
}

// The largest size at which every text of the source area is whole: in its height, and in its
// width a caption, a value's names, the word for no source and the head caption, down to the
// least size a word is drawn at before it is elided. A caption drawn smaller is narrower and leaves
// the values of its line the room it gives up. 0: the strip's own font.
int ModelChnStrip::wholeRowPixelSize() const
{
    QVector<const FittedLabel*> labels {m_srcCaption};
    for (const RowCaption* l : m_captionLabels)
        labels << l;
    for (const SourceNamesLabel* l : m_srcValueLabels)
        labels << l;
    // Tests one size against the whole area: first the height of all visible labels, then the
    // width of the head caption, then the width of each visible value. The first text that does
    // not fit rejects the size.
    const auto whole = [&](int px) {
        for (const FittedLabel* l : qAsConst(labels)) {
            if (!l->isHidden() && !l->wholeInHeight(l->ownFontAt(px)))
                return false;
        }
        // Below this size height alone decides, and the width no longer holds a size back.
        if (px > 0 && px < SourceNamesLabel::kLeastWordPx)
            return true;
        // The head caption's font at this size is the measure for the captions and values as well,
        // so they are all judged by one font.
        const QFont f = m_srcCaption->ownFontAt(px);
        const QFontMetrics fm(f);
        if (!m_srcCaption->isHidden() && fm.horizontalAdvance(m_srcCaption->wholeText()) > m_srcCaption->roomForText())
            return false;
        for (int i = 0; i < m_srcValueLabels.size(); ++i) {
            const SourceNamesLabel* value = m_srcValueLabels[i];
            if (value->isHidden())
                continue;
            // The values of a line share what its captions give up, or take.
            int given = 0, values = 0;
            // Adds up what the visible captions of this value's line would free in font f. Each
            // caption has one value beside it, so counting captions also counts the values that
            // share the gain.
            for (int k = 0; k < m_captionLabels.size(); ++k) {
                if (m_captionLines[k] != m_captionLines[i] || m_captionLabels[k]->isHidden())
                    continue;
                // The present width, at whatever size the caption is drawn now, less the width it
                // would take in f. The result is negative when the caption would grow.
                given += m_captionLabels[k]->width() - m_captionLabels[k]->widthIn(f);
                ++values;
            }
            // A share rounded down, less a pixel the layout may give another value of the line.
            const int share = values > 0 ? int(std::floor(double(given) / values)) : 0;
            const int room = value->width() + share - (values > 1 ? 1 : 0);
            // Below its least width a value squeezes its caption.
            const int need = std::max(fm.horizontalAdvance(value->wholeText()), value->minimumWidth());
            if (need > room)
                return false;
        }
        return true;
    };
    // The normal case: everything fits in the strip's own font and no size is forced.
    if (whole(0))
        return 0;
    // A size in points may fall between two whole pixels: the next smaller whole one first.
    const QFont own = m_srcCaption->ownFont();
    // pixelSize() is -1 for a font set in points, so its size is converted by the screen's
    // resolution: 9 points at 96 dpi are 9 * 96 / 72 = 12 pixels.
    const qreal ownPx = own.pixelSize() > 0 ? own.pixelSize() : own.pointSizeF() * m_srcCaption->logicalDpiY() / 72.0;
    // The font is already at or under the least size, so there is nothing smaller to try.
    if (ownPx <= kLeastRowFontPx)
        return 0;
    // Starts at the largest whole pixel size below the own one: 12 starts at 11, and 11.3 also
    // starts at 11, since its ceiling is 12.
    int px = std::max(kLeastRowFontPx, int(std::ceil(ownPx)) - 1);
    // The least size ends the search untested: it is returned even when some text does not fit in
    // it.
    while (px > kLeastRowFontPx && !whole(px))
        --px;
    return px;
}

// Every strip of a window draws its source rows at one size: the smallest any of them needs.
void ModelChnStrip::fitSourceRows()
{
    // The strip's own need is stored before the others are looked at, so that a later pass of
    // another strip can take it into account without measuring this one again.
    m_wholeRowPx = wholeRowPixelSize();
    m_wholeRowPxKnown = true;
    QWidget* top = window();
    // findChildren() does not return the widget it is called on, so a strip that is its own window
    // has to be put in the list by hand.
    QList<ModelChnStrip*> strips = top->findChildren<ModelChnStrip*>();
    if (top == this)
        strips = {this};
    int px = m_wholeRowPx;
    for (const ModelChnStrip* s : qAsConst(strips)) {
        // Left out are strips not measured yet, strips content with their own font, and strips
        // hidden inside the window. isVisibleTo() asks relative to the window, so strips still
        // count while the window itself is not shown.
        if (s == this || !s->m_wholeRowPxKnown || s->m_wholeRowPx == 0 || !s->isVisibleTo(top))
            continue;
        // 0 means no reduction and must not win the minimum. If this strip needs 0 and the others
        // 11 and 10, px goes 0, 11, 10.
        px = px > 0 ? std::min(px, s->m_wholeRowPx) : s->m_wholeRowPx;
    }
    // Hidden and unmeasured strips get the size as well, so they match the rest when they appear.
    for (ModelChnStrip* s : qAsConst(strips))
        s->setRowPixelSize(px);
}

void ModelChnStrip::setRowPixelSize(int px)
{
    m_srcCaption->setRowPixelSize(px);
    for (RowCaption* l : qAsConst(m_captionLabels))
        l->setRowPixelSize(px);
    for (SourceNamesLabel* l : qAsConst(m_srcValueLabels))
        l->setRowPixelSize(px);
}

QString ModelChnStrip::ownText(const char* text) const
{
    return m_profile.translate("chn", "ModelChnStrip", text);
}

QString ModelChnStrip::outputName(int ch) const
{
    return outputChannelName(ch);
}

// ---- setters ----

void ModelChnStrip::setChannel(int ch)
{
    m_chn = ch;
    m_chnBtn->setChannel(ch);
    // The source flags come straight from the live preset, so the labels fit the new channel at
    // once; a channel out of range shows no sources. Level, delay, mute, solo, phase and link keep
    // what they show until their own setters are called.
    m_srcFlags = (ch >= 0 && ch < kMaxOutputs) ? LivePresetImage.out[ch].mixer_switch : 0;
    updateSrcLabels(m_srcFlags);
    update();
}

void ModelChnStrip::setChnName(const QString& name)
{
    m_chnBtn->setName(name);
}

void ModelChnStrip::setActived()
{
    // Marks the strip without emitting channelChangeActive, unlike a click on the name button.
    m_actived = true;
    m_chnBtn->setActived();
    update();
}

void ModelChnStrip::setBridge(bool bridged)
{
    bool show = false;
    if (bridged) {
        // First way to show the bridge: the profile wants it on the current channel, and this
        // strip is that channel.
        show = m_profile.bridgeShowOnCurrent && m_curChn == m_chn;
        const int k = m_chn / 2;
        // Second way: bridgeShowPairs has one bit per pair of outputs, and both strips of the
        // current pair show it. Outputs 4 and 5 are pair 2, so with bit 2 set and output 5
        // current, strip 4 shows it too.
        if (!show && m_chn >= 0 && k < 32 && ((m_profile.bridgeShowPairs >> k) & 1u))
            show = m_curChn / 2 == k && m_curChn >= 0;
    }
    m_chnBtn->setHighlight(bridged, show);
}

int ModelChnStrip::clampDelay(int samples) const
{
    // The tighter of the model's limit and the converter's applies. std::clamp needs an upper
    // bound not below the lower one, so the profile's limit must not be negative.
    return std::clamp(samples, 0, std::min(m_profile.maxDelaySamples, DelayUnits::kMaxSamples));
}

void ModelChnStrip::setDelay(int samples)
{
    // The delay is kept in samples whatever unit is shown; the text is derived from it, so
    // changing the unit back and forth loses nothing.
    m_delay = clampDelay(samples);
    showDelay();
}

void ModelChnStrip::setDelaySync(int ch, int samples)
{
    // Strips for other channels ignore the call, so one notification can go to all strips. The
    // other Sync setters work the same way.
    if (ch == m_chn)
        setDelay(samples);
}

void ModelChnStrip::setUnit(int unit)
{
    m_delayUnits->onUnitChange(unit);
    // Has to be set before showDelay(), which formats the text in m_unit.
    m_unit = unit;
    showDelay();
}

void ModelChnStrip::showDelay()
{
    m_delayln->setText(DelayUnits::samplesToText(m_delay, m_unit));
}

void ModelChnStrip::setChnMute(uint mask)
{
    // Bit n of the mask stands for output n: with channel 3, the mask 0x0A (binary 1010) means
    // muted. The range test keeps the shift within 32 bits, and a strip outside it shows as not
    // muted.
    const bool on = m_chn >= 0 && m_chn < 32 && ((mask >> m_chn) & 1u);
    m_muteBtn->setChecked(on);
    m_muteBtn->setIcon(
        QIcon(on ? QStringLiteral(":/images/chn_mute_active.png") : QStringLiteral(":/images/chn_mute_default.png")));
    m_muteBtn->setStyleSheet(QLatin1String(on ? kMuteOn : kMuteOffDevice));
}

void ModelChnStrip::setMuteSync(int ch, bool on)
{
    // Builds a mask holding just this output's bit, or none, so the mask setter can do the
    // drawing.
    if (ch == m_chn)
        setChnMute(on ? (1u << ch) : 0u);
}

void ModelChnStrip::setSolo(bool on)
{
    // The look is the state: the next click ends what the button shows.
    m_soloBtn->setChecked(on);
    m_soloBtn->setStyleSheet(QLatin1String(on ? kSoloOn : kSoloOff));
}

void ModelChnStrip::setSoloSync(int ch, bool on)
{
    if (ch == m_chn)
        setSolo(on);
}

void ModelChnStrip::setSoloFlash(bool on, bool reset)
{
    // Guards the index into the live preset below.
    if (m_chn < 0 || m_chn >= kMaxOutputs)
        return;
    // The solo button shows what the window's solo holds.
    if (wordFlag(LivePresetImage.out[m_chn].muteVolume) || m_soloBtn->isChecked())
        return;
    // The caller sets the pace: reset puts the plain style back, and each call then shows the icon
    // or removes it. The button's checked state is not touched.
    if (reset)
        m_muteBtn->setStyleSheet(QLatin1String(kBlinkBase));
    m_muteBtn->setIcon(on ? QIcon(QStringLiteral(":/images/chn_mute_motion_state.png")) : QIcon());
}

void ModelChnStrip::setSrc(uint flags)
{
    // Stores and shows the flags without emitting srcChange; that signal is kept for the user's
    // own choice.
    m_srcFlags = flags;
    updateSrcLabels(m_srcFlags);
}

void ModelChnStrip::setSrcSync(int ch, uint flags)
{
    if (ch == m_chn)
        setSrc(flags);
}

void ModelChnStrip::setGroups(const int* groups)
{
    // Word 0 holds the bass outputs and the words from 1 on the delay groups, one bit per output
    // in each. The array must therefore have one word more than the number of groups read, which
    // is delayGroupWords but at most 16.
    if (!groups)
        return;
    const uint bit = 1u << m_chn;
    m_chnBtn->setBassChFlg((uint(groups[0]) & bit) != 0);
    QColor color = m_profile.noDelayGroupColor;
    for (int g = 1; g <= m_profile.delayGroupWords && g <= 16; ++g) {
        // The first group that contains the output decides. Channel 2 has bit 0x4; if word 3 is
        // the first to carry it, the unit button takes delayGroupColors[2]. A group without a
        // colour of its own uses noDelayGroupColor.
        if (uint(groups[g]) & bit) {
            color = m_profile.delayGroupColors.value(g - 1, m_profile.noDelayGroupColor);
            break;
        }
    }
    m_delayUnits->setTextColor(color);
}

void ModelChnStrip::setPhase(uint mask)
{
    const bool on = m_chn >= 0 && m_chn < 32 && ((mask >> m_chn) & 1u);
    m_phaseBtn->setText(on ? ownText("反相") : ownText("正相"));
    // These styles are fixed; the profile's own phase styles come into play in onBtnPhaseClick().
    m_phaseBtn->setStyleSheet(QLatin1String(on ? kPhaseInvDevice : kPhaseNormDevice));
    m_phaseBtn->setChecked(on);
}

void ModelChnStrip::setPhaseSync(int ch, bool on)
{
    if (ch == m_chn)
        setPhase(on ? (1u << ch) : 0u);
}

QString ModelChnStrip::levelText(double dB) const
{
    return LevelEntry::text(dB, tr("OFF"));
}

void ModelChnStrip::setDb(double dB)
{
    // Stored as given, with no clamping. dBchange moves the slider, while ChdBchangeForUsb is left
    // out so that a level set from outside is not reported back as a user's change.
    m_dBValue = dB;
    m_dB->setText(levelText(dB));
    emit dBchange(dB);
}

void ModelChnStrip::setDbSync(int ch, double dB)
{
    if (ch == m_chn)
        setDb(dB);
}

void ModelChnStrip::setLinkFlag(const QVector<quint16>& words)
{
    // Reads no further than the model's word count, the words received, and 16, the number of bits
    // in a word.
    const int n = std::min({m_profile.linkWords, int(words.size()), 16});
    qDebug().noquote() << logName("setLinkFlag") << "******" << words;
    // Word k lists the members of the group led by output k. With words[2] = 0x000C, outputs 2 and
    // 3 are linked under 2: strip 2 finds its bit 0x4 in its own word and is the main one, strip 3
    // finds its bit 0x8 in word 2. Both take colour 2.
    const quint16 bit = quint16(1u << m_chn);
    if (m_chn < n && (words[m_chn] & bit)) {
        m_link->setChecked(true);
        setLinkStyle(m_chn);
        qDebug().noquote() << logName("setLinkFlag") << m_chn << "main link" << m_chn;
        return;
    }
    // Not the leader of a group, so the other words are searched; the first one with this output's
    // bit names the leader.
    for (int k = 0; k < n; ++k) {
        if (k != m_chn && (words[k] & bit)) {
            m_link->setChecked(true);
            setLinkStyle(k);
            qDebug().noquote() << logName("setLinkFlag") << m_chn << "sub link" << k;
            return;
        }
    }
    m_link->setChecked(false);
    setLinkStyle(-1);
}

void ModelChnStrip::setLinkStyle(int mainChn)
{
    // Remembers the leader even when it has no colour in the profile and the default look is used.
    // -1 stands for no link.
    m_linkShown = mainChn;
    if (mainChn < 0 || mainChn >= m_profile.linkColors.size()) {
        m_link->setStyleSheet(QLatin1String(kLinkDefault));
        return;
    }
    m_link->setStyleSheet(QString::fromLatin1(kLinkMain)
                              .arg(m_profile.linkColors[mainChn].name(QColor::HexRgb).toUpper())
                              .arg(m_profile.stripLinkedFontPx));
}

// ---- user actions ----

void ModelChnStrip::onChannelSelect(bool check)
{
    qDebug().noquote() << logName("onChannelSelect") << " ch: " << m_chn << " check: " << check;
    // Other strips are not told directly: channelChangeActive leaves that to its receiver, and a
    // strip gives up its frame in onChnDisActive().
    m_actived = true;
    update();
    emit channelChangeActive();
}

void ModelChnStrip::onChnDisActive()
{
    m_actived = false;
    // Reaches this strip's own name button through the connection made in the constructor.
    emit chnBtnDisActive();
    update();
}

void ModelChnStrip::onBridgeSlot(bool flg)
{
    m_chnBtn->setBridged(flg);
}

void ModelChnStrip::onMusicSrcChange(int index)
{
    qDebug().noquote() << logName("onMusicSrcChange") << index;
}

void ModelChnStrip::onChnNameEdited(char* name)
{
    // The device holds 10 bytes: a longer name is cut at a character boundary before it leaves.
    QByteArray fitted = fitOutputName(QByteArray(name ? name : ""));
    qDebug().noquote() << logName("onChnNameEdited") << " ch: " << m_chn << " name: " << QString::fromUtf8(fitted);
    // The button is rewritten only when the name was shortened, so that it shows what is sent. A
    // null name counts as empty.
    if (fitted != QByteArray(name ? name : ""))
        m_chnBtn->setName(QString::fromUtf8(fitted));
    // The pointer leads into a local buffer that is gone when this method returns, so a slot has
    // to copy the name during the call.
    emit chNameEdit(fitted.data());
}

void ModelChnStrip::onChangeDb()
{
    const double before = m_dBValue;
    double v = 0.0;
    // A parsed level above 0 becomes 0, and one below the range becomes kMinDb. Text that cannot
    // be parsed leaves m_dBValue alone, so the box gets the former level back below.
    if (LevelEntry::parse(m_dB->text(), &v))
        m_dBValue = LevelEntry::sentLevel(std::clamp(v, kMinDb, 0.0));
    m_dB->setText(levelText(m_dBValue));
    if (m_dB->hasFocus())
        m_dB->selectAll();
    // Return and the focus leaving both finish an edit: the level the unit holds is not sent again.
    if (LevelEntry::code(m_dBValue) == LevelEntry::code(before))
        return;
    qDebug().noquote() << logName("onChangeDb") << " ch: " << m_chn << " dB: " << m_dBValue;
    emit dBchange(m_dBValue);
    emit ChdBchangeForUsb(m_chn, m_dBValue);
}

void ModelChnStrip::stepLevel(bool up)
{
    // Steps from the text in the box, so a number typed but not yet finished is taken into
    // account; the text of the lowest level is passed along for comparison. Unlike onChangeDb(),
    // the result is emitted without a check whether it changed.
    LevelEntry::step(m_dB->text(), up, levelText(kMinDb), &m_dBValue);
    m_dB->setText(levelText(m_dBValue));
    emit dBchange(m_dBValue);
    emit ChdBchangeForUsb(m_chn, m_dBValue);
}

void ModelChnStrip::onScaleAdjusted(double scale)
{
    // The scale runs from 0 at the top (0 dB) to 1 at the bottom: 0.25 gives a quarter of kMinDb.
    // From 1 on, kMinDb is taken as it is. dBchange is not emitted, as the slider is already where
    // the user put it.
    m_dBValue = scale >= 1.0 ? kMinDb : LevelEntry::sentLevel(kMinDb * scale);
    m_dB->setText(levelText(m_dBValue));
    qDebug().noquote() << logName("onScaleAdjusted") << " ch: " << m_chn << " dB: " << m_dBValue;
    emit ChdBchangeForUsb(m_chn, m_dBValue);
}

void ModelChnStrip::onDelayChange()
{
    // Kept for the difference sent at the end.
    const int old = m_delay;
    int samples = 0;
    if (!DelayUnits::textToSamples(m_delayln->text(), m_unit, &samples)) {
        // A typo keeps the delay: sending 0 would shift the whole delay group by minus the old delay.
        qDebug().noquote() << logName("onDelayChange") << " ch: " << m_chn << " not a delay, kept: " << m_delay;
        showDelay();
        if (m_delayln->hasFocus())
            m_delayln->selectAll();
        return;
    }
    m_delay = clampDelay(samples);
    showDelay();
    if (m_delayln->hasFocus())
        m_delayln->selectAll();
    // Return and the focus leaving both finish an edit: the delay the unit holds is not sent again.
    if (m_delay == old)
        return;
    qDebug().noquote() << logName("onDelayChange") << " ch: " << m_chn << " samples: " << m_delay;
    // Sends the new delay and the change, which lets a receiver shift a whole delay group by the
    // same amount. The change is taken after clamping: with a limit of 300, going from 280 to a
    // typed 350 sends 300 and 20.
    emit delayChangeForUsb(m_chn, m_delay, m_delay - old);
}

void ModelChnStrip::stepDelay(bool up)
{
    const int old = m_delay;
    // One sample per step, whatever the unit. It starts from the stored delay and not from the
    // text in the box, so unfinished typing is overwritten. At either end of the range the signal
    // still goes out, with a change of 0.
    m_delay = clampDelay(m_delay + (up ? 1 : -1));
    showDelay();
    emit delayChangeForUsb(m_chn, m_delay, m_delay - old);
    m_delayln->selectAll();
}

void ModelChnStrip::onSoloBtnClicked(bool checked)
{
    qDebug().noquote() << logName("onSoloBtnClicked") << " ch: " << m_chn << " solo: " << checked;
    // The window decides, for this output and its partner, and shows it on every strip: the
    // button stays as it was until then (also when the window refuses).
    setSolo(!checked);
    // Carries the state asked for, while the button shows the old one again; a granted request
    // becomes visible through setSolo() or setSoloSync().
    emit soloChange(m_chn, checked ? 1 : 0);
}

void ModelChnStrip::onMuteBtnClicked(bool checked)
{
    qDebug().noquote() << logName("onMuteBtnClicked") << " ch: " << m_chn << " mute: " << checked;
    // Unlike solo, a mute click is shown at once, without waiting for an answer.
    m_muteBtn->setIcon(QIcon(
        checked ? QStringLiteral(":/images/chn_mute_active.png") : QStringLiteral(":/images/chn_mute_default.png")));
    m_muteBtn->setStyleSheet(QLatin1String(checked ? kMuteOn : kMuteOffClick));
    // The window stores it; while a channel is in solo it sends it only when the solo ends.
    emit muteChange(m_chn, checked ? 1 : 0);
}

void ModelChnStrip::onBtnPhaseClick(bool flg)
{
    qDebug().noquote() << logName("onBtnPhaseClick") << " ch: " << m_chn << " flg: " << flg;
    m_phaseBtn->setText(flg ? ownText("反相") : ownText("正相"));
    // A model may bring its own look for a clicked phase button; an empty string selects the
    // built-in one.
    const QString& own = flg ? m_profile.stripPhaseInvertedClickStyle : m_profile.stripPhaseNormalClickStyle;
    m_phaseBtn->setStyleSheet(own.isEmpty() ? QLatin1String(flg ? kPhaseInvClick : kPhaseNormClick) : own);
    emit phaseChange(m_chn, flg ? 1 : 0);
}

void ModelChnStrip::onBtnLinkClick(bool flg)
{
    qDebug().noquote() << logName("onBtnLinkClick") << " ch: " << m_chn << " flg: " << flg;
    if (!m_linkPlanner)
        return;
    // The planner works out the group words before and after the click, the outputs whose tuning
    // would change, and whether a link comes about. This strip only picks which set of words to
    // send on.
    const LinkClick click = m_linkPlanner(m_chn, flg, m_actived, m_curChn);
    QVector<quint16> words = click.after;
    if (flg) {
        // The active strip becomes the leader of its group and takes its colour without a
        // question. A strip that is not active would receive the tuning of the current channel, so
        // the user is asked first.
        if (m_actived) {
            setLinkStyle(m_chn);
        } else {
            const int m = m_curChn;
            QString text = ownText("确定将") + outputName(m) + ownText("的EQ和滤波器设置复制给") + outputName(m_chn)
                + ownText("吗?");
            // The clicked output's bridge partner and link group take the tuning too: named.
            const QVector<int>& changed = click.changed;
            // The list is added only if some output other than the clicked one changes. For output
            // 3, changed = {3} gives 1 > 1 and no list; {3, 4} gives 2 > 1, and {4} alone gives 1
            // > 0, so both are listed.
            if (changed.size() > (changed.contains(m_chn) ? 1 : 0)) {
                QStringList names;
                for (int c : changed)
                    names << outputName(c);
                text += QLatin1Char('\n') + ownText("以下输出的EQ和滤波器设置将被改变:") + QLatin1Char(' ')
                    + names.join(QStringLiteral(", "));
            }
            CCLinkBox box(text);
            // The box is run in either case. A refusal, or a plan that makes no link even when the
            // user agrees, releases the button and falls back to the words from before the click.
            if (!box.exec() || !click.makes) {
                m_link->setChecked(false);
                words = click.before;
            }
        }
    } else {
        setLinkStyle(-1);
    }
    // Sent after a refusal too, then with the former words.
    emit linkGroupChangeByUI(m_chn, words);
}

// ---- sources ----

SourceNameLists ModelChnStrip::allSourceLists() const
{
    // All sources of the model by group, in profile order and with full names, whether selected or
    // not: the choice the selection box offers.
    SourceNameLists lists;
    for (int i = 0; i < m_profile.sources.size(); ++i)
        groupList(lists, m_profile.sources[i].group).append(m_srcNames.value(i));
    return lists;
}

void ModelChnStrip::onSelectSrcInputBox()
{
    const SourceNameLists lists = allSourceLists();
    // The box numbers its sources in its own way, so the flags are translated on the way in and
    // back on the way out. The box gets a pointer to lists, which lives until the end of this
    // method and so outlasts the dialog.
    auto* box = new CCSourceInputSelectBox(
        int(m_profile.toSourceBoxMask(m_srcFlags)), m_chnBtn->name(), &lists, m_profile.sourceBoxHighLowMode, nullptr);
    if (box->exec()) {
        // Bits of the model's sources that the box does not show are kept.
        const uint32_t shown = m_profile.sourceMask({SourceGroup::HighLevel, SourceGroup::LowLevel, SourceGroup::Aux,
            SourceGroup::Optical, SourceGroup::Bluetooth, SourceGroup::Coaxial});
        // Example: with shown = 0x0F, flags 0x13 and a translated choice of 0x04, the result is
        // 0x10 | 0x04 = 0x14; bit 4 survives because the box never offered it.
        m_srcFlags = (m_srcFlags & ~shown) | m_profile.fromSourceBoxMask(uint32_t(box->srcFlags()));
        m_srcLists = box->selectedLists();
        for (int i = 0; i < m_srcValueLabels.size(); ++i)
            showSrcNames(m_srcValueLabels[i], captionList(i));
        qDebug().noquote() << logName("onSelectSrcInputBox") << " ch: " << m_chn << " flags: " << m_srcFlags;
        emit srcChange(m_chn, int(m_srcFlags));
    }
    // Reached on acceptance and on cancel; a cancelled box leaves flags and labels untouched.
    delete box;
}

QStringList ModelChnStrip::captionList(int caption) const
{
    QStringList names;
    // A copy, because groupList() hands out a reference that can be written to and this method is
    // const.
    SourceNameLists lists = m_srcLists;
    // One caption may cover several groups; their names follow in the order the caption lists
    // them. An index out of range gives an empty caption and so no names.
    for (SourceGroup g : m_profile.captions.value(caption).groups)
        names += groupList(lists, g);
    return names;
}

void ModelChnStrip::updateSrcLabels(uint flags)
{
    // Rebuilt from nothing on each call. Bit i selects source i, so flags 0x5 pick sources 0 and
    // 2; the loop ends at 32, the width of the flags.
    m_srcLists = SourceNameLists();
    for (int i = 0; i < m_profile.sources.size() && i < 32; ++i) {
        if ((flags >> i) & 1u)
            groupList(m_srcLists, m_profile.sources[i].group).append(m_srcNames.value(i));
    }
    for (int i = 0; i < m_srcValueLabels.size(); ++i)
        showSrcNames(m_srcValueLabels[i], captionList(i));
}

QStringList ModelChnStrip::shortSourceNames(QStringList names)
{
    // Sorted by full name first, so the short forms reach sortSourceNames() in an order that does
    // not depend on the profile. The list is passed by value, and the caller's names stay long.
    names.sort(Qt::CaseSensitive);
    for (QString& n : names) {
        if (n.isEmpty())
            continue;
        // Keeps the last character, and the one before it if that is a digit: "Input 12" becomes
        // "12", "Aux 3" becomes "3" and "Aux L" becomes "L".
        QString s = n.right(1);
        if (n.size() >= 2 && n.at(n.size() - 2).isDigit())
            s.prepend(n.at(n.size() - 2));
        n = s;
    }
    return sortSourceNames(names);
}

void ModelChnStrip::showSrcNames(SourceNamesLabel* label, const QStringList& list)
{
    // An empty selection goes through showWord() and not showNames(), as the word for no source is
    // a text of its own and not a list of names.
    if (list.isEmpty())
        label->showWord(ownText("无"));
    else
        label->showNames(shortSourceNames(list).join(m_profile.stripSourceJoin));
}

// ---- events ----

bool ModelChnStrip::eventFilter(QObject* watched, QEvent* event)
{
    const bool isLevel = watched == m_dB;
    const bool isDelay = watched == m_delayln;
    // The wheel over the slider steps the level just as over the box, but needs no focus. The
    // slider never sees the event.
    if (watched == m_slider && event->type() == QEvent::Wheel) {
        stepLevel(static_cast<QWheelEvent*>(event)->angleDelta().y() > 0);
        event->accept();
        return true;
    }
    if (!isLevel && !isDelay)
        return QWidget::eventFilter(watched, event);
    // Past this point the watched object is one of the two edit boxes, which makes the cast valid.
    auto* edit = static_cast<QLineEdit*>(watched);
    switch (event->type()) {
    case QEvent::Wheel: {
        const bool up = static_cast<QWheelEvent*>(event)->angleDelta().y() > 0;
        if (isLevel) {
            // Whether the level box needs the focus for the wheel is up to the model; the delay
            // box needs it in all models.
            if (!m_profile.levelWheelNeedsFocus || m_dB->hasFocus()) {
                stepLevel(up);
                m_dB->selectAll();
            }
        } else if (m_delayln->hasFocus()) {
            stepDelay(up);
        }
        // Consumed in every case, so a turn over a box never scrolls the panel behind it: taken, as
        // a turn the filter only returns true for still travels on to the parents.
        event->accept();
        return true;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // When the comma has been replaced, the key is dealt with and the box must not insert it a
        // second time.
        if (NumericEntry::replaceCommaKey(edit, event))
            return true;
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            const bool up = key->key() == Qt::Key_Up;
            if (isLevel) {
                stepLevel(up);
                m_dB->selectAll();
            } else {
                stepDelay(up);
            }
            // Filtered, so the edit box does not act on the arrow keys as well.
            return true;
        }
        if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) {
            // Ignored and filtered: the key travels up to the all-channel panel, which moves the focus.
            key->ignore();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress:
        edit->setFocus(Qt::MouseFocusReason);
        edit->selectAll();
        // Swallowed, since the edit box would otherwise place its cursor at the click and drop the
        // selection just made. Typing after a click thus replaces the whole value.
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ModelChnStrip::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The order matters: updateSrcLabels() reads the names that retranslate() has just
        // renewed.
        retranslate();
        updateSrcLabels(m_srcFlags);
    } else {
        // The size of the source rows is derived from the strip's own font, so a new font calls
        // for a new fit.
        if (event->type() == QEvent::FontChange)
            scheduleRowFit();
        QWidget::changeEvent(event);
    }
    update();
}

void ModelChnStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor edge
        = m_actived ? chnPaintColors[std::clamp(m_chn, 0, kChannelColorCount - 1)] : QColor(0x33, 0x33, 0x33);
    p.setPen(QPen(edge, 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.setBrush(QColor(0x33, 0x33, 0x33));
    // The pen is 3 wide and centred on the outline, so an inset of 1.5 keeps the stroke inside the
    // widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 14, 14);
}
