/*
 * Implements two popups laid out from a model's profile: a chooser that gathers output channels
 * into a bit mask, and a grid of mix levels per output and source row. The chooser keeps its
 * result until the caller reads it. The grid loads its levels and routing from LivePresetImage,
 * and an edit leaves through the inputVol signal, after which the grid reads the image again to
 * catch tied outputs. registerProfilePopups wraps both in factories and files them under the
 * profile's model bit.
 */
#include "models/common/ModelPopups.h"

#include "controls/CCMixInputVolSlider.h"
#include "controls/ModelPopups.h"
#include "device/DeviceTables.h"
#include "models/common/ChannelNames.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <bitset>

namespace {
// Grey on the orange of a chosen channel cannot be read: a chosen or pressed button writes black, and
// the light grey of the others stands out from their dark fill.
const char* const kChnBtnStyle
    = "QPushButton{background-color:#4c4949;color:#dddddd;width:80px;height:23px;border:0px;border-radius:5px;"
      "font:12px \"Microsoft YaHei\";}QPushButton:checked{background-color:#FF5A00;color:#000000;}";
const char* const kOkStyle
    = "QPushButton{background-color:#4c4949;color:#dddddd;width:80px;height:25px;border:0px;border-radius:5px;"
      "font:12px \"Microsoft YaHei\";}QPushButton:pressed{background-color:#FF5A00;color:#000000;}";
const char* const kLabelStyle = "color:#999999;width:40;height:20;font:normal normal 13px \"Microsoft YaHei\";";
const char* const kRowBright = "color:#cccccc;font:normal normal 13px \"Microsoft YaHei\";";
const char* const kRowDim = "color:#4d4949;font:normal normal 13px \"Microsoft YaHei\";";

void paintBody(QWidget* w, int titleHeight)
{
    QPainter p(w);
    p.setPen(QPen(QColor(0x6C, 0x6C, 0x6C), 2));
    p.setBrush(QColor(0x22, 0x22, 0x22));
    // QRect built from two points includes both corners, hence the - 1 on width and height. The
    // top edge lies one pixel above titleHeight, so the frame meets the title bar without a gap.
    p.drawRect(QRect(QPoint(0, titleHeight - 1), QPoint(w->width() - 1, w->height() - 1)));
}
} // namespace

// ---------------- ModelBassSetting ----------------

ModelBassSetting::ModelBassSetting(const ModelProfile& profile, int mask, QWidget* parent)
    : CCPopupFrameless(parent)
    , m_profile(profile)
    , m_mask(mask)
{
    resize(profile.bassPopupSize);
    setTitleBgColor(QColor(0x44, 0x44, 0x44));
    setTitle(tr("超低音设置"), true);
    m_prompt = new QLabel(
        profile.translate("BassSetting", "ModelBassSetting", "请选择通道(最多%1个通道)").arg(profile.maxSubChannels),
        this);
    m_prompt->setStyleSheet(QStringLiteral("color:#999999;font:12px \"Microsoft YaHei\";"));
    m_prompt->adjustSize();
    m_prompt->move(profile.bassPromptPos);
    for (int i = 0; i < profile.outputs; ++i) {
        auto* b = new QPushButton(outputChannelName(i), this);
        b->setCheckable(true);
        b->setStyleSheet(QLatin1String(kChnBtnStyle));
        b->setChecked((mask >> i) & 1);
        b->adjustSize();
        // Buttons fill row by row: with bassColumns 4, output 5 gets column 1, row 1. The lower
        // bound of 1 keeps a profile with no columns from dividing by zero.
        const int col = i % std::max(1, profile.bassColumns);
        const int row = i / std::max(1, profile.bassColumns);
        b->move(profile.bassOrigin.x() + profile.bassPitch.width() * col,
            profile.bassOrigin.y() + profile.bassPitch.height() * row);
        connect(b, &QPushButton::clicked, this, &ModelBassSetting::onBtnChnClicked);
        b->installEventFilter(this);
        m_chnBtns.append(b);
    }
    m_okBtn = new QPushButton(profile.translate("BassSetting", "ModelBassSetting", "确定"), this);
    m_okBtn->setStyleSheet(QLatin1String(kOkStyle));
    m_okBtn->adjustSize();
    m_okBtn->move(profile.bassOkPos);
    connect(m_okBtn, &QPushButton::clicked, this, &ModelBassSetting::onBtnOkClicked);
    m_okBtn->installEventFilter(this);
}

// Keeps m_mask in step with the buttons. The button's index in m_chnBtns is its output and its
// bit, so the buttons must stay in creation order.
void ModelBassSetting::onBtnChnClicked(bool flag)
{
    const int i = m_chnBtns.indexOf(qobject_cast<QPushButton*>(sender()));
    if (i < 0)
        return;
    if (!flag) {
        m_mask &= ~(1 << i);
    } else if (int(std::bitset<32>(uint32_t(m_mask)).count()) >= m_profile.maxSubChannels) {
        // At the limit the click is undone on the button and the mask stays as it was. setChecked
        // does not emit clicked, so this slot is not entered again. A starting mask already over
        // the limit is kept; it only blocks further choices until enough are cleared.
        m_chnBtns[i]->setChecked(false);
    } else {
        m_mask |= 1 << i;
    }
    qDebug().noquote() << m_profile.className("BassSetting") + QStringLiteral("::onBtnChnClicked") << " ch: " << i
                       << " mask: " << m_mask;
}

void ModelBassSetting::onBtnOkClicked()
{
    // Ends the dialog as accepted; m_mask stays readable through getSubChannels as long as the
    // popup exists.
    accept();
}

void ModelBassSetting::paintEvent(QPaintEvent* event)
{
    paintBody(this, titleBarHeight());
    event->accept();
}

// ---------------- ModelInputVol ----------------

ModelInputVol::ModelInputVol(const ModelProfile& profile, int source, QWidget* parent)
    : CCPopupFrameless(parent)
    , m_profile(profile)
    , m_source(source)
{
    resize(profile.mixPopupSize);
    setTitleBgColor(QColor(0x44, 0x44, 0x44));
    const int rows = rowCount();
    for (int i = 0; i < profile.outputs; ++i) {
        // Rows run inside outputs, so a cell's index is output * rows + row. With 6 rows, output 2
        // and row 3 give 15; cell() and onVoldBforUsb rely on this order.
        for (int j = 0; j < rows; ++j) {
            auto* c = new CCMixInputVolSlider(this);
            c->move(profile.mixCellOrigin.x() + profile.mixColumnPitch * i,
                profile.mixCellOrigin.y() + profile.mixRowPitch * j);
            connect(c, &CCMixInputVolSlider::voldBforUsb, this, &ModelInputVol::onVoldBforUsb);
            m_cells.append(c);
        }
    }
    // The grid keeps a margin from the right border, as wide as the source labels' usual one on the left.
    constexpr int kGridMargin = 10;
    if (!m_cells.isEmpty()) {
        int right = 0;
        // QRect::right() is the last pixel inside the cell, so + 1 gives its outer edge. A cell at
        // x 700, 40 wide, gives 740, and the popup becomes at least 750 wide. A wider profile size
        // is kept.
        for (const CCMixInputVolSlider* c : qAsConst(m_cells))
            right = std::max(right, c->geometry().right() + 1);
        resize(std::max(width(), right + kGridMargin), height());
    }
    for (int i = 0; i < profile.outputs; ++i) {
        auto* l = new QLabel(outputChannelName(i), this);
        l->setStyleSheet(QLatin1String(kLabelStyle));
        l->move(profile.mixOutputLabelOrigin.x() + profile.mixColumnPitch * i,
            titleBarHeight() + profile.mixOutputLabelOrigin.y());
        m_outLabels.append(l);
    }
    for (int j = 0; j < rows; ++j) {
        auto* l = new QLabel(this);
        l->setStyleSheet(QLatin1String(kLabelStyle));
        l->move(profile.mixSourceLabelOrigin.x(), profile.mixSourceLabelOrigin.y() + profile.mixRowPitch * j);
        m_srcLabels.append(l);
    }
    // Inside this constructor a virtual call reaches this class's rowInput, so the labels first
    // follow row j = input j, whatever a subclass maps.
    retranslate();
}

// A positive mixRows can only shorten the grid: 4 rows of 6 sources gives 4, while 8 gives 6. Zero
// or less means one row per source.
int ModelInputVol::rowCount() const
{
    const int sources = m_profile.sourceCount();
    return m_profile.mixRows > 0 ? std::min(m_profile.mixRows, sources) : sources;
}

int ModelInputVol::rowInput(int row) const
{
    return row;
}

// Checks what rowInput returns, which a subclass may choose freely. The result is either -1 or an
// index valid for both profile.sources and the mixer_volume levels, so callers need only test for
// a negative value.
int ModelInputVol::inputOfRow(int row) const
{
    const int input = rowInput(row);
    return input >= 0 && input < m_profile.sourceCount() && input < kMixSources ? input : -1;
}

void ModelInputVol::retranslate()
{
    setTitle(tr("输入音量"), true);
    for (int j = 0; j < m_srcLabels.size(); ++j) {
        const int input = inputOfRow(j);
        m_srcLabels[j]->setText(
            input < 0 ? QString() : QCoreApplication::translate("ModelProfile", m_profile.sources[input].text));
        m_srcLabels[j]->adjustSize();
    }
}

// Gives null for an output or row outside the grid. The loops in this class stay within both
// ranges and use the result directly.
CCMixInputVolSlider* ModelInputVol::cell(int out, int row) const
{
    if (out < 0 || out >= m_profile.outputs || row < 0 || row >= rowCount())
        return nullptr;
    return m_cells.value(out * rowCount() + row);
}

void ModelInputVol::setVolMatrix()
{
    // Bounded by kMaxOutputs as well as the profile, since i also indexes LivePresetImage.out.
    for (int i = 0; i < m_profile.outputs && i < kMaxOutputs; ++i) {
        for (int j = 0; j < rowCount(); ++j) {
            const int input = inputOfRow(j);
            // The unit may hold a level past the cells' -60 dB: shown as -60 dB, sent only when edited.
            if (input >= 0)
                cell(i, j)->setVolLevel(
                    std::min<int>(LivePresetImage.out[i].mixer_volume[input], CCMixSliderRuler::kMaxAttenuation));
        }
    }
    refreshRows();
}

// Needs both a known music source and a row with an input; the row is active when its input's
// group is listed for that source.
bool ModelInputVol::isRowActive(int row) const
{
    const int input = inputOfRow(row);
    if (m_source < 0 || m_source >= m_profile.musicSourceGroups.size() || input < 0)
        return false;
    return m_profile.musicSourceGroups[m_source].contains(m_profile.sources[input].group);
}

void ModelInputVol::refreshRows()
{
    // An unknown music source leaves the rows as they are.
    if (m_source < 0 || m_source >= m_profile.musicSourceGroups.size())
        return;
    for (int j = 0; j < rowCount(); ++j) {
        const bool active = isRowActive(j);
        const int input = inputOfRow(j);
        m_srcLabels[j]->setStyleSheet(QLatin1String(active ? kRowBright : kRowDim));
        for (int i = 0; i < m_profile.outputs && i < kMaxOutputs; ++i) {
            // The bound of 32 keeps the shift defined. A mixer_switch of 5 has bits 0 and 2 set,
            // so inputs 0 and 2 are routed and input 1 is not.
            const bool routed = input >= 0 && input < 32 && ((LivePresetImage.out[i].mixer_switch >> input) & 1u);
            // Brightness follows the source alone, but editing also needs the route, so a bright
            // row can hold locked cells.
            cell(i, j)->setEditable(active && routed);
        }
    }
}

// Finds the edited cell through sender(), so it works only as a slot of a cell's signal. Index 15
// with 6 rows splits back into output 2, row 3.
void ModelInputVol::onVoldBforUsb(int dB)
{
    const int index = m_cells.indexOf(qobject_cast<CCMixInputVolSlider*>(sender()));
    if (index < 0)
        return;
    const int ch = index / rowCount();
    const int src = inputOfRow(index % rowCount());
    qDebug().noquote() << m_profile.className("InputVol") + QStringLiteral("::onVoldBforUsb") << " ch: " << ch
                       << " src: " << src << " dB: " << dB;
    if (src < 0)
        return;
    // Must come before the loop below: a directly connected receiver has finished its work when
    // emit returns, so the loop then reads the levels it stored.
    emit inputVol(ch, src, dB);
    // The window may have carried the level to tied outputs (a bridged pair has one level per
    // input): their cells show what is held now.
    const int row = index % rowCount();
    for (int i = 0; i < m_profile.outputs && i < kMaxOutputs; ++i) {
        const int held = std::min<int>(LivePresetImage.out[i].mixer_volume[src], CCMixSliderRuler::kMaxAttenuation);
        // The edited cell is left alone, and others are set only where they differ. held is capped
        // like the loaded levels; uncapped, a stored level past the cells' range would look
        // different after every edit.
        if (i != ch && cell(i, row)->ruler()->attenuation() != held)
            cell(i, row)->setVolLevel(held);
    }
}

void ModelInputVol::showEvent(QShowEvent* event)
{
    // Routing may have changed since the cells were loaded, so the locks are renewed on showing.
    // The levels are not reloaded here.
    refreshRows();
    CCPopupFrameless::showEvent(event);
}

void ModelInputVol::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    CCPopupFrameless::changeEvent(event);
}

void ModelInputVol::paintEvent(QPaintEvent* event)
{
    paintBody(this, titleBarHeight());
    event->accept();
}

void registerProfilePopups(const ModelProfile& profile, const std::function<ModelBassSetting*(int mask)>& makeBass,
    const std::function<ModelInputVol*(int source)>& makeMix)
{
    // An empty maker leaves its entries of the table unset. The lambdas hold copies of the makers,
    // because the references passed in may end with this call.
    ModelPopupFactories f;
    if (makeBass) {
        f.createSubSetup = [makeBass](int mask) -> QDialog* { return makeBass(mask); };
        f.subChannels = [](QDialog* d) {
            auto* b = qobject_cast<ModelBassSetting*>(d);
            // A dialog of another class yields 0, the same as no channel chosen.
            return b ? b->getSubChannels() : 0;
        };
    }
    if (makeMix) {
        f.createInputVol = [makeMix](int source, const ModelPopupFactories::InputVolRelay& relay) -> QDialog* {
            ModelInputVol* popup = makeMix(source);
            // Loaded before the relay is connected, so filling the cells cannot send anything
            // through it.
            popup->setVolMatrix();
            // With the popup as context object, the connection ends when the popup is destroyed.
            if (relay)
                QObject::connect(popup, &ModelInputVol::inputVol, popup, relay);
            return popup;
        };
    }
    ModelPopups::registerModel(profile.modelBit, f);
}
