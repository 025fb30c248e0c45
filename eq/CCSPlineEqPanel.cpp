/*
 * Turns mouse drags on small handles into frequency, gain, crossover and Q values for a
 * response-curve chart, and moves those handles when values come from elsewhere. A handle reports
 * its distance from the press point; the editor adds that to the handle's stored position, moves
 * it, converts pixels to values and emits a signal the chart takes. The chart keeps the values, so
 * a later layout can place the handles again from its data. The variants' constructors call
 * finishSetup, which makes the buttons and connects the signals in an order the slots rely on.
 * Painting also does the layout, and until two layouts are done the handles of incoming edits are
 * placed there.
 */
#include "eq/CCSPlineEqPanel.h"

#include "controls/ChannelTables.h"
#include "device/EqBandCodes.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <cmath>

namespace {
constexpr double kDefaultQDistance = 42.93; // the distance for Q 4.32
const QColor kPanelColour(0x11, 0x11, 0x11);
// The axis labels' size: the room under and beside the chart is made for it, whatever the desktop's font.
constexpr int kLabelPixels = 12;

// A pixelSize of 0 leaves the application's default size in place; layoutEditor and the paint code
// must ask for the same size, since the margins are measured with it.
QFont quotedYaHei(int pixelSize = 0, bool bold = false)
{
    QFont f;
    f.setFamily(QStringLiteral("\"Microsoft YaHei\""));
    if (pixelSize > 0)
        f.setPixelSize(pixelSize);
    if (bold)
        f.setWeight(75);
    return f;
}

// The background is filled with a colour of alpha 0, so what lies under the widget stays visible
// around its text.
void makeTransparent(QWidget* w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 0, 0));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2, where std::round would give
// -3. Positions left of or above the origin thus round in the same direction as the others.
int roundHalfUp(double v)
{
    return int(std::floor(v + 0.5));
}
} // namespace

// The index is clamped for the colour table alone: a button past the last row takes that row's
// colour and tooltip but still shows its own number, index + 1.
void initChnButton(QPushButton* button, int index)
{
    const ChnColorRow& row = chnColorTable[qBound(0, index, kChannelColorCount - 1)];
    const QString colour = QString::fromLatin1(row.color);
    button->setText(QString::number(index + 1));
    button->setToolTip(QString::fromLatin1(row.name));
    button->setCheckable(true);
    button->setStyleSheet(
        QStringLiteral("QPushButton{border:1px solid %1;background-color:#1A1818;color:#999999; width:22px;height:11px;"
                       "font:10px \"Microsoft YaHei\";border-radius:2px;}"
                       "QPushButton:checked{border-color:%1;background-color:%1;color:#1A1818;}")
            .arg(colour));
}

// ---- handles ----

CCDragButton::CCDragButton(QWidget* parent)
    : QWidget(parent)
{
    // Even sides make the half size a whole number, 8 and 10, so the integer halves in bandPlace
    // and the floating-point halves in onMouseMoveDistance name the same centre.
    setFixedSize(16, 20);
    makeTransparent(this);
}

void CCDragButton::setText(const QString& text)
{
    m_text = text;
    update();
}

void CCDragButton::onGraphOrParamEq(bool flg)
{
    // With flg set the handle moves vertically alone, and the editor then keeps the band's stored
    // frequency instead of reading one from the handle's position.
    m_freqMovable = !flg;
}

void CCDragButton::mousePressEvent(QMouseEvent* event)
{
    // Global coordinates are needed because the handle itself moves during the drag; a position
    // relative to it would shift along with it.
    if (event->button() == Qt::LeftButton)
        m_pressPos = event->globalPos();
}

void CCDragButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || (!m_freqMovable && !m_gainMovable))
        return;
    // This is the whole distance since the press, not the step since the last event: a press at x
    // 100 followed by moves to 130 and 150 reports 30 and then 50. The receiver must add it to the
    // position from before the drag. A locked axis reports 0.
    const QPoint d = event->globalPos() - m_pressPos;
    emit mouseMoveDistance(QPointF(m_freqMovable ? d.x() : 0, m_gainMovable ? d.y() : 0));
}

void CCDragButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Sent after a plain click too, which is how a click without a drag selects the band and
    // brings up the Q handles.
    if (event->button() == Qt::LeftButton)
        emit mouseMoveDone();
}

void CCDragButton::enterEvent(QEvent*)
{
    m_hover = true;
    update();
}

void CCDragButton::leaveEvent(QEvent*)
{
    m_hover = false;
    update();
}

static void drawHandleText(QPainter& p, const QFont& font, const QRect& rect, const QString& text, bool hover)
{
    p.setFont(font);
    p.setPen(hover ? QColor(0xCC, 0xCC, 0xCC) : QColor(0x99, 0x99, 0x99));
    p.drawText(rect, Qt::AlignCenter, text);
}

// Without m_kept the text goes through drawText on each paint. With it, the laid-out line is kept
// between paints, and a change of hover merely changes the pen, so it needs no new layout.
void HandleText::paint(QWidget* w, const QString& text, bool hover)
{
    QPainter p(w);
    const QFont font = quotedYaHei(15, true);
    if (!m_kept) {
        drawHandleText(p, font, w->rect(), text, hover);
        return;
    }
    p.setFont(font);
    p.setPen(hover ? QColor(0xCC, 0xCC, 0xCC) : QColor(0x99, 0x99, 0x99));
    // The font is read back from the painter because setFont resolves it against the widget's own
    // font; comparing the resolved one also notices a change that comes from the widget.
    const QFont used = p.font();
    // The line count covers the first paint, when nothing has been laid out yet, and a layout that
    // failed earlier, which is tried again.
    if (m_text != text || m_font != used || m_width != w->width() || m_layout.lineCount() != 1) {
        // Laid out as drawText lays out one line, so that the glyphs land where it puts them.
        m_layout.setText(text);
        m_layout.setFont(used);
        QTextOption option;
        option.setTextDirection(w->layoutDirection());
        m_layout.setTextOption(option);
        // Keeps the shaped glyphs in the layout, without which drawing the kept line would shape
        // the text again.
        m_layout.setCacheEnabled(true);
        m_layout.beginLayout();
        QTextLine line = m_layout.createLine();
        if (line.isValid()) {
            line.setLineWidth(w->width());
            line.setPosition(QPointF(0, 0));
        }
        m_layout.endLayout();
        m_text = text;
        m_font = used;
        m_width = w->width();
    }
    if (m_layout.lineCount() != 1)
        return;
    const QTextLine line = m_layout.lineAt(0);
    const QRect r = w->rect();
    // The line was given the widget's full width, so centring uses the advance of its text
    // instead; the line's width would leave no margin to halve.
    line.draw(
        &p, QPointF(r.x() + (r.width() - line.horizontalAdvance()) / 2, r.y() + (r.height() - line.height()) / 2));
}

void CCDragButton::paintEvent(QPaintEvent*)
{
    m_handleText.paint(this, m_text, m_hover);
}

CCPassButton::CCPassButton(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(16, 20);
    makeTransparent(this);
}

void CCPassButton::setText(const QString& text)
{
    m_text = text;
    update();
}

void CCPassButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressPos = event->globalPos();
}

void CCPassButton::mouseMoveEvent(QMouseEvent* event)
{
    // Crossover handles have no vertical value, so the horizontal distance since the press is all
    // that is sent.
    if (event->buttons() & Qt::LeftButton)
        emit mouseMoveDistance(event->globalPos().x() - m_pressPos.x());
}

void CCPassButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit mouseMoveDone();
}

void CCPassButton::enterEvent(QEvent*)
{
    m_hover = true;
    update();
}

void CCPassButton::leaveEvent(QEvent*)
{
    m_hover = false;
    update();
}

void CCPassButton::paintEvent(QPaintEvent*)
{
    m_handleText.paint(this, m_text, m_hover);
}

CCQValueButton::CCQValueButton(bool left, QWidget* parent)
    : QWidget(parent)
    , m_left(left)
{
    // Starts hidden; it appears when a band handle is dragged or released, or when graph mode is
    // switched off.
    resize(21, 19);
    hide();
}

void CCQValueButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_pressPos = event->globalPos();
    update();
}

void CCQValueButton::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        emit moveSignal(event->globalPos().x() - m_pressPos.x());
}

void CCQValueButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    emit moveSignalDone();
    update();
}

void CCQValueButton::paintEvent(QPaintEvent*)
{
    // Painted on every step of a band drag: the picture is found by its name, without the look at
    // the resource's time that loading it by its path takes.
    const QString path
        = m_pressed ? QStringLiteral(":/images/arrow_red.png") : QStringLiteral(":/images/arrow_yellow.png");
    QPixmap pix;
    // The cache is shared by both Q handles and may drop a picture when it is full, so a miss
    // loads it again and stores it under the same key.
    if (!QPixmapCache::find(path, &pix)) {
        pix.load(path);
        QPixmapCache::insert(path, pix);
    }
    QPainter p(this);
    p.drawPixmap(rect(), pix);
}

// Graph mode has no Q handles: they hide at once, and m_graphMode keeps later band drags from
// showing them again. Leaving the mode shows them without waiting for a drag.
void CCQValueButton::onGraphOrParamEq(bool flg)
{
    m_graphMode = flg;
    setVisible(!flg);
}

// The handles stay hidden on the new channel until one of its band handles is dragged or clicked.
void CCQValueButton::onChannelChange(int)
{
    hide();
}

void CCQValueButton::onMouseMoveDistance(QPointF)
{
    if (!m_graphMode)
        show();
}

void CCQValueButton::onMouseMoveDone()
{
    if (!m_graphMode)
        show();
}

// ---- the editor ----

CCSPlineEqPanelBase::CCSPlineEqPanelBase(CCSPlineChartBase* chart, const PanelOptions& options, QWidget* parent)
    : QWidget(parent)
    , m_chart(chart)
    , m_opt(options)
{
    // Reparenting gives the editor ownership of the chart, and children made after this, such as
    // the channel buttons, are stacked above it.
    m_chart->setParent(this);
    m_selBand = qBound(0, m_opt.selectedBand, m_chart->bandCount() - 1);
}

QByteArray CCSPlineEqPanelBase::logName(const char* method) const
{
    // Returns a temporary, so the constData() that callers take from it is valid just to the end
    // of the statement that logs it.
    return QByteArray(m_opt.className) + "::" + method;
}

// Must run once per editor: the buttons are appended to their lists and the connections would
// double, so a second call would create another set and deliver each signal twice.
void CCSPlineEqPanelBase::finishSetup()
{
    const CCSPlineChartBase* c = m_chart;
    for (int i = 0; i < c->channelCount(); ++i) {
        auto* b = new QPushButton(this);
        initChnButton(b, i);
        m_chnBtns << b;
        b->installEventFilter(this);
    }
    // Without crossovers both pass buttons stay null, and the code that places or connects them
    // tests for that.
    if (c->config().crossover) {
        m_hpBtn = makePassButton();
        m_lpBtn = makePassButton();
        m_hpBtn->setText(QStringLiteral("H"));
        m_lpBtn->setText(QStringLiteral("L"));
    }
    m_qLeftBtn = makeQButton(true);
    m_qRightBtn = makeQButton(false);
    for (int i = 0; i < c->bandCount(); ++i) {
        CCDragButton* b = makeBandButton();
        b->setText(QString::number(i + 1));
        m_bandBtns << b;
    }
    m_bandPos.resize(c->bandCount());

    CCSPlineChartBase* chart = m_chart;
    // Slots run in the order they are connected. The editor's slot comes first, so the Q handles
    // are already beside the dragged band when their own slot shows them.
    for (CCDragButton* b : qAsConst(m_bandBtns)) {
        connect(b, &CCDragButton::mouseMoveDistance, this, &CCSPlineEqPanelBase::onMouseMoveDistance);
        connect(b, &CCDragButton::mouseMoveDone, this, &CCSPlineEqPanelBase::onMouseMoveDone);
        connect(this, &CCSPlineEqPanelBase::graphOrParamEq, b, &CCDragButton::onGraphOrParamEq);
        for (CCQValueButton* q : {m_qLeftBtn, m_qRightBtn}) {
            connect(b, &CCDragButton::mouseMoveDistance, q, &CCQValueButton::onMouseMoveDistance);
            connect(b, &CCDragButton::mouseMoveDone, q, &CCQValueButton::onMouseMoveDone);
        }
    }
    // The chart takes a channel change during the emit, so code after the emit already reads the
    // new current channel from it.
    connect(this, &CCSPlineEqPanelBase::channelChange, chart, &CCSPlineChartBase::onChannelChange);
    connect(this, &CCSPlineEqPanelBase::highpassChange, chart, &CCSPlineChartBase::onHighpassChange);
    connect(this, &CCSPlineEqPanelBase::lowpassChange, chart, &CCSPlineChartBase::onLowpassChange);
    // For eqChange, allEqGain and eqChAllFromUsb the editor's slot runs before the chart's. The
    // editor therefore works from the arguments it receives, as the chart still holds the old
    // values at that moment.
    connect(this, &CCSPlineEqPanelBase::eqChange, this, &CCSPlineEqPanelBase::onEqChange);
    connect(this, &CCSPlineEqPanelBase::eqChange, chart, &CCSPlineChartBase::onEqChange);
    connect(this, &CCSPlineEqPanelBase::allEqGain, this, &CCSPlineEqPanelBase::onAllEqGain);
    connect(this, &CCSPlineEqPanelBase::allEqGain, chart, &CCSPlineChartBase::onAllEqGain);
    connect(this, &CCSPlineEqPanelBase::eqChAllFromUsb, this, &CCSPlineEqPanelBase::onEqChAllFromUsb);
    connect(this, &CCSPlineEqPanelBase::eqChAllFromUsb, chart, &CCSPlineChartBase::onEqChAllFromUsb);
    connect(this, &CCSPlineEqPanelBase::eqDragFreqAndGain, chart,
        [chart](int index, int freq, double gain) { chart->onEqDragFreqAndGain(index, freq, gain); });
    connect(this, &CCSPlineEqPanelBase::filterDragFreq, chart, &CCSPlineChartBase::onFilterDragFreq);
    // Here the order is the reverse: the chart resets its bands before the editor moves the
    // handles.
    connect(this, &CCSPlineEqPanelBase::eqReset, chart, &CCSPlineChartBase::onEqReset);
    connect(this, &CCSPlineEqPanelBase::eqReset, this, &CCSPlineEqPanelBase::onEqReset);
    for (QPushButton* b : qAsConst(m_chnBtns))
        connect(b, &QPushButton::clicked, this, &CCSPlineEqPanelBase::onChnClicked);
    connect(this, &CCSPlineEqPanelBase::SplineActivedChn, chart, &CCSPlineChartBase::onChnActiveChange);
    connect(this, &CCSPlineEqPanelBase::bridgeSignal, chart, &CCSPlineChartBase::onBridgeSlot);
    connect(this, &CCSPlineEqPanelBase::bridgeSignalFromEnv, chart, &CCSPlineChartBase::onBridgeFromEnvSlot);
    connect(this, &CCSPlineEqPanelBase::saveRestoreAllGain, chart, &CCSPlineChartBase::onSaveRestoreAllGain);
    for (CCPassButton* b : {m_hpBtn, m_lpBtn}) {
        if (!b)
            continue;
        connect(b, &CCPassButton::mouseMoveDistance, this, &CCSPlineEqPanelBase::onPassMoveDistance);
        connect(b, &CCPassButton::mouseMoveDone, this, &CCSPlineEqPanelBase::onPassMoveDone);
    }
    for (CCQValueButton* q : {m_qLeftBtn, m_qRightBtn}) {
        connect(q, &CCQValueButton::moveSignal, this, &CCSPlineEqPanelBase::onQMoveDistance);
        connect(q, &CCQValueButton::moveSignalDone, this, &CCSPlineEqPanelBase::onQMoveDone);
    }
    connect(this, &CCSPlineEqPanelBase::QValDrag, chart, &CCSPlineChartBase::onQValDrag);
    for (CCQValueButton* q : {m_qLeftBtn, m_qRightBtn}) {
        connect(this, &CCSPlineEqPanelBase::graphOrParamEq, q, &CCQValueButton::onGraphOrParamEq);
        connect(this, &CCSPlineEqPanelBase::channelChange, q, &CCQValueButton::onChannelChange);
    }
}

// The result is in chart coordinates provided handle and chart share a parent, since their
// positions are subtracted directly.
QPointF CCSPlineEqPanelBase::centerInChart(QWidget* handle, QWidget* chart)
{
    return QPointF(handle->x() + handle->width() * 0.5 - chart->x(), handle->y() + handle->height() * 0.5 - chart->y());
}

// Gives the top left corner that centres a handle on its point. With a chart at y 30 and 200 high
// and a handle 20 high, gain 0 gives 30 + 100 - 10 = 120, and kBandGainMax gives 20, which puts
// the centre on the chart's top edge.
QPoint CCSPlineEqPanelBase::bandPlace(double freq, double gain) const
{
    const CCDragButton* b = m_bandBtns.first();
    const int h = m_chart->height();
    const int x = int(m_chart->x() + m_chart->freqToX(freq) - b->width() / 2);
    const int y = int(m_chart->y() + h / 2 - b->height() / 2 - (gain / kBandGainMax) * (h / 2.0));
    return {x, y};
}

// Both pass handles sit at a fixed height two thirds down the chart: at a height of 200 the centre
// is 133 below its top. Dereferences m_hpBtn, so callers check that the crossover buttons exist.
QPoint CCSPlineEqPanelBase::passPlace(double freq) const
{
    const int x = int(m_chart->x() + m_chart->freqToX(freq) - m_hpBtn->width() / 2);
    return {x, m_chart->y() + int(2 * m_chart->height() / 3) - m_hpBtn->height() / 2};
}

// Sets the handles at equal distances left and right of the selected band's handle, so that handle
// must be moved first. The positions stored here are the base a following Q drag starts from.
void CCSPlineEqPanelBase::placeQButtons(double q)
{
    const QPoint s = m_bandBtns[m_selBand]->pos();
    const double d = qDistance(q);
    m_qLeftBtn->move(int(s.x() - d), s.y());
    m_qRightBtn->move(int(s.x() + d), s.y());
    m_qLeftPos = m_qLeftBtn->pos();
    m_qRightPos = m_qRightBtn->pos();
}

void CCSPlineEqPanelBase::placeDefaults()
{
    const int* freqs = m_chart->config().bandFreqs;
    for (int i = 0; i < m_bandBtns.size(); ++i) {
        m_bandBtns[i]->move(bandPlace(freqs[i], 0.0));
        m_bandPos[i] = m_bandBtns[i]->pos();
    }
    if (m_hpBtn) {
        m_hpBtn->move(passPlace(defaultHighPass().freq));
        m_lpBtn->move(passPlace(defaultLowPass().freq));
        m_hpPos = m_hpBtn->pos();
        m_lpPos = m_lpBtn->pos();
    }
    const QPoint s = m_bandBtns[m_selBand]->pos();
    m_qLeftBtn->move(int(s.x() - kDefaultQDistance), s.y());
    m_qRightBtn->move(int(s.x() + kDefaultQDistance), s.y());
    m_qLeftPos = m_qLeftBtn->pos();
    m_qRightPos = m_qRightBtn->pos();
}

// Also stores each position, because a drag adds its distance to the stored one; moving a handle
// without storing would make the next drag jump.
void CCSPlineEqPanelBase::placeFromChart()
{
    const int c = m_chart->currentChannel();
    const EqBandParam* bands = m_chart->bands(c);
    for (int i = 0; i < m_bandBtns.size(); ++i) {
        m_bandBtns[i]->move(bandPlace(bands[i].freq, bands[i].gain));
        m_bandPos[i] = m_bandBtns[i]->pos();
    }
    if (m_hpBtn) {
        m_hpBtn->move(passPlace(m_chart->highpass(c).freq));
        m_lpBtn->move(passPlace(m_chart->lowpass(c).freq));
        m_hpPos = m_hpBtn->pos();
        m_lpPos = m_lpBtn->pos();
    }
    placeQButtons(bands[m_selBand].q);
}

void CCSPlineEqPanelBase::layoutEditor()
{
    const QFont font = quotedYaHei(kLabelPixels);
    // A negative height means nothing has been measured yet. Measuring is repeated just when the
    // font differs, since this layout runs on every paint.
    if (m_measuredFontH < 0 || font != m_measuredFont) {
        const QFontMetrics fm(font);
        m_textW = fm.horizontalAdvance(QStringLiteral("0dB"));
        m_measuredFontH = fm.height();
        m_measuredFont = font;
    }
    const int fontH = m_measuredFontH;
    const int panelX = parentWidget() ? x() : 0;
    const int w = width();
    const int h = height();
    // The minimum size keeps the chart's height from reaching 0, which onMouseMoveDistance divides
    // by to get the gain.
    m_chart->setGeometry(
        int(panelX + 30 + m_textW), int(fontH / 2.0 + 24), std::max(w - m_textW - 56, 3), std::max(h - 50, 2));
    // The chart lies inside the rounded panel, clear of its corners, unless the panel is very small.
    const QRect inside = QRect(10, 10, w - 20, h - 10).adjusted(7, 7, -7, -7);
    // An invalid colour tells the chart to leave its ground to the editor, which is needed where
    // it could cover the rounded corners. The colour must equal the one paintEvent fills the panel
    // with, or the chart would stand out as a rectangle.
    m_chart->setGround(inside.contains(m_chart->geometry()) ? kPanelColour : QColor());
    const int cx = m_chart->x();
    const int cw = m_chart->width();
    // Buttons are placed from right to left, and bx is a left edge. With the chart's right edge at
    // 500, an inset of 23 and buttons 24 wide, the last one lies at 477 and the one before it at
    // 477 - 26 = 451.
    int bx = cx + cw - m_opt.buttonsRightInset;
    for (int i = m_chnBtns.size() - 1; i >= 0; --i) {
        QPushButton* b = m_chnBtns[i];
        if (i < m_chnBtns.size() - 1)
            bx -= b->width() + 2;
        b->move(bx, 14);
    }
    // The count also tells onEqChange and relayoutSoon whether handles may be moved outside a
    // paint; below 2 they leave the placing to this function.
    if (m_initLayouts < 2) {
        ++m_initLayouts;
        placeDefaults();
        // Bands that arrived before the first paints are shown where they are, not at the defaults.
        m_relayout = true;
    }
    if (m_relayout) {
        m_relayout = false;
        placeFromChart();
    }
}

void CCSPlineEqPanelBase::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(quotedYaHei(kLabelPixels));
    p.setRenderHint(QPainter::Antialiasing);
    const int w = width();
    const int h = height();
    p.setPen(QColor(0x33, 0x33, 0x33));
    p.setBrush(QColor(0x33, 0x33, 0x33));
    p.drawRect(rect());
    p.setPen(kPanelColour);
    p.setBrush(kPanelColour);
    p.drawRoundedRect(QRectF(10, 10, w - 20, h - 10), 6, 6);

    // Must come before the labels: it measures m_textW and sets the chart's geometry, and the
    // label positions are computed from both.
    layoutEditor();
    const QFontMetrics fm(p.font());
    const int fontH = fm.height();
    p.setPen(QColor(0x99, 0x99, 0x99));
    // Seven marks from the top of the band gain to its bottom, a third of it apart.
    const int s = (h - 50) / 6;
    // A label's box starts at 24 and is fontH high, so the first one's middle meets the chart's
    // top edge at 24 + fontH / 2. Multiplying before dividing keeps the marks symmetric: a maximum
    // of 10 gives 10, 6, 3, 0, -3, -6, -10.
    for (int i = 0; i < 7; ++i) {
        const int mark = int(kBandGainMax) * (3 - i) / 3;
        const QString text = mark == 0 ? QStringLiteral("0dB") : QString::asprintf("%+d", mark);
        p.drawText(QRect(20, 24 + i * s, m_textW, fontH), Qt::AlignRight | Qt::AlignVCenter, text);
    }

    const int panelX = parentWidget() ? x() : 0;
    const int cx = m_chart->x();
    const int cw = m_chart->width();
    // The axis spans three decades from 20 Hz, so a third of the chart's width is one decade.
    const int dw = cw / 3;
    // A tall fallback font would put the baseline below the panel and cut the digits in half.
    const int base = std::min(int(h - 50 + 1.5 * fontH + 23), h - 2);
    // Offsets within a decade that starts at 20, 200 or 2000: log10(50 / 20) is about 0.398 and
    // log10(100 / 20) about 0.699. With dw 200 the 50 and 100 marks lie 79.6 and 139.8 pixels in,
    // less half a label's width to centre the text roughly.
    const double l2 = std::log10(2.0);
    const double o5 = (std::log10(5.0) - l2) * dw - m_textW / 2.0;
    const double o10 = (1 - l2) * dw - m_textW / 2.0;
    const struct
    {
        int x;
        const char* text;
    } labels[] = {{int(panelX + 25 + m_textW), "20"}, {int(cx + o5), "50"}, {int(cx + o10), "100"},
        {int(panelX + 20 + m_textW + dw), "200"}, {int(cx + dw + o5), "500"}, {int(cx + dw + o10), "1K"},
        {int(panelX + 20 + m_textW + (2 * cw) / 3), "2K"}, {int(cx + 2 * dw + o5), "5K"},
        {int(cx + 2 * dw + o10), "10K"}, {int(panelX + 15 + m_textW + cw), "20K"}};
    for (const auto& l : labels)
        p.drawText(l.x, base, QLatin1String(l.text));
}

void CCSPlineEqPanelBase::resizeEvent(QResizeEvent*)
{
    // Nothing is moved here; the coming paint lays out the chart and then places the handles for
    // its new size.
    m_relayout = true;
    update();
}

bool CCSPlineEqPanelBase::eventFilter(QObject* watched, QEvent* event)
{
    // Mouse moves over the channel buttons stop here. The cast pointer is merely compared with the
    // list and not dereferenced, so another kind of watched object does no harm.
    if (event->type() == QEvent::MouseMove && m_chnBtns.contains(static_cast<QPushButton*>(watched)))
        return true;
    return QWidget::eventFilter(watched, event);
}

// Takes the mask from outside: bit i stands for channel i, so 5 checks the buttons labelled 1 and
// 3. setChecked does not emit clicked, so onChnClicked does not run and SplineActivedChnForUsb is
// not sent back.
void CCSPlineEqPanelBase::setSplineActivedChn(int flgs)
{
    for (int i = 0; i < m_chnBtns.size(); ++i)
        m_chnBtns[i]->setChecked(flgs & (1 << i));
    emit SplineActivedChn(flgs);
}

void CCSPlineEqPanelBase::onChnClicked(bool)
{
    // The mask is rebuilt from the state of the buttons instead of flipping one bit, so it agrees
    // with what they show.
    int mask = 0;
    for (int i = 0; i < m_chnBtns.size(); ++i) {
        if (m_chnBtns[i]->isChecked())
            mask |= 1 << i;
    }
    qDebug() << logName("onChnClicked").constData() << " mask: " << mask;
    emit SplineActivedChn(mask);
    emit SplineActivedChnForUsb(mask);
}

void CCSPlineEqPanelBase::onChannelChange(int chn)
{
    qDebug() << logName("onChannelChange").constData() << " chn: " << chn;
    // The signal counts channels from 1. An editor whose slot counts from 0 adds 1 here, so its
    // channel 0 is sent as 1.
    emit channelChange(m_opt.zeroBasedChannelSlot ? chn + 1 : chn);
    if (m_opt.refreshGainDragOnChannelChange) {
        const EqBandParam* bands = m_chart->bands(m_chart->currentChannel());
        for (int i = 0; i < m_bandBtns.size(); ++i)
            m_bandBtns[i]->setGainMovable(gainDragAllowed(bands[i].kind));
    }
    m_relayout = true;
    update();
}

void CCSPlineEqPanelBase::onHighpassChange(int chn, int type, int freq, int oct)
{
    // The chart has to take the value first, because the handle is placed from what the chart then
    // holds and not from the freq argument. chn counts from 0 here, unlike in onChannelChange.
    emit highpassChange(chn, type, freq, oct);
    if (m_hpBtn && chn == m_chart->currentChannel()) {
        m_hpBtn->move(passPlace(m_chart->highpass(chn).freq));
        m_hpPos = m_hpBtn->pos();
    }
}

void CCSPlineEqPanelBase::onLowpassChange(int chn, int type, int freq, int oct)
{
    emit lowpassChange(chn, type, freq, oct);
    if (m_lpBtn && chn == m_chart->currentChannel()) {
        m_lpBtn->move(passPlace(m_chart->lowpass(chn).freq));
        m_lpPos = m_lpBtn->pos();
    }
}

void CCSPlineEqPanelBase::onEqChange(int ch, int index, int kind, double freq, double q, double gain, bool)
{
    if (index < 0 || index >= m_bandBtns.size())
        return;
    // The band becomes the selected one even when the edit is for another channel, so the next
    // layout puts the Q handles beside it.
    m_selBand = index;
    // An edit of another channel can still reach the current one through a tie. The chart has not
    // taken it yet at this point, so the handles are placed later, from the chart, instead of now
    // from the arguments.
    if (ch != m_chart->currentChannel() || m_initLayouts < 2 || !isVisible()) {
        relayoutSoon();
        return;
    }
    // An edit of the current channel moves its own handle and the Q handles beside it, no other.
    m_bandBtns[index]->move(bandPlace(int(freq), gain));
    m_bandPos[index] = m_bandBtns[index]->pos();
    // An edit can change the band's kind, and the kind decides whether its handle may move
    // vertically.
    m_bandBtns[index]->setGainMovable(gainDragAllowed(kind));
    placeQButtons(q);
}

void CCSPlineEqPanelBase::relayoutSoon()
{
    m_relayout = true;
    // Until the first layouts are done the editor's paint places the handles.
    if (m_initLayouts < 2 || !isVisible()) {
        update();
        return;
    }
    // Posted instead of called, so that the layout runs after the chart's slot has stored the
    // edit. The first such event clears m_relayout, and further ones from the same burst then find
    // nothing to do. The event queue owns the event.
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

bool CCSPlineEqPanelBase::event(QEvent* event)
{
    // m_relayout is tested so that layout requests from other sources do not start a layout when
    // no handle has to move.
    if (event->type() == QEvent::LayoutRequest && m_relayout && m_initLayouts >= 2)
        layoutEditor();
    return QWidget::event(event);
}

// p must hold one EqBandParam per band handle. The slot is called directly for each band, without
// emitting eqChange, as the chart receives the whole array through its own connection. The last
// band ends up selected.
void CCSPlineEqPanelBase::onEqChAllFromUsb(int chn, void* p)
{
    if (!p)
        return;
    const auto* bands = static_cast<const EqBandParam*>(p);
    for (int i = 0; i < m_bandBtns.size(); ++i)
        onEqChange(chn, i, bands[i].kind, bands[i].freq, bands[i].q, bands[i].gain, bands[i].bypass);
}

void CCSPlineEqPanelBase::onAllEqGain(int ch, void* g)
{
    // The range check has to come before bands(ch), which indexes the chart's list without a check
    // of its own.
    if (!g || ch < 0 || ch >= m_chart->channelCount())
        return;
    const auto* flags = static_cast<const char*>(g);
    const EqBandParam* bands = m_chart->bands(ch);
    // Just the bypass flags are new; the other values are the chart's present ones, so the handles
    // keep their places while the last band becomes the selected one.
    for (int i = 0; i < m_bandBtns.size(); ++i)
        onEqChange(ch, i, bands[i].kind, bands[i].freq, bands[i].q, bands[i].gain, flags[i] != 0);
}

// The handles return to the default frequencies at 0 dB and may move vertically again, and the
// selection goes back to the band named in the options, with the Q handles at their default
// distance.
void CCSPlineEqPanelBase::onEqReset(int flgs)
{
    qDebug() << logName("onEqReset").constData() << " flgs: " << flgs;
    const int* freqs = m_chart->config().bandFreqs;
    for (int i = 0; i < m_bandBtns.size(); ++i) {
        m_bandBtns[i]->move(bandPlace(freqs[i], 0.0));
        m_bandPos[i] = m_bandBtns[i]->pos();
        m_bandBtns[i]->setGainMovable(true);
    }
    m_selBand = qBound(0, m_opt.selectedBand, m_bandBtns.size() - 1);
    const QPoint s = m_bandBtns[m_selBand]->pos();
    m_qLeftBtn->move(int(s.x() - kDefaultQDistance), s.y());
    m_qRightBtn->move(int(s.x() + kDefaultQDistance), s.y());
    m_qLeftPos = m_qLeftBtn->pos();
    m_qRightPos = m_qRightBtn->pos();
}

void CCSPlineEqPanelBase::onMouseMoveDistance(QPointF dis)
{
    // sender() is null when this is called directly and not by a signal; it is then not found in
    // the list and the call ends here.
    const int i = m_bandBtns.indexOf(static_cast<CCDragButton*>(sender()));
    if (i < 0)
        return;
    m_selBand = i;
    CCDragButton* b = m_bandBtns[i];
    const int hw = b->width();
    const int hh = b->height();
    const int cx = m_chart->x();
    const int cy = m_chart->y();
    const int cw = m_chart->width();
    const int ch = m_chart->height();
    // The limits keep the handle's centre inside the chart, edges included. m_bandPos stays
    // unchanged during the drag, so a cursor that went past an edge and comes back meets the
    // handle where it left it.
    const double x = qBound(double(cx - hw / 2), m_bandPos[i].x() + dis.x(), double(cx + cw - hw / 2));
    const double y = qBound(double(cy - hh / 2), m_bandPos[i].y() + dis.y(), double(cy + ch - hh / 2));
    b->move(roundHalfUp(x), roundHalfUp(y));
    const int cur = m_chart->currentChannel();
    const EqBandParam& band = m_chart->bands(cur)[i];
    placeQButtons(band.q);
    const double ux = b->x() + hw / 2.0 - cx;
    const double uy = b->y() + hh / 2.0 - cy;
    // The step the band is sent as, which its row shows too.
    const double gain = sentGain(kBandGainMax - (2 * kBandGainMax / ch) * uy);
    // A handle locked in frequency sends the stored value, because reading it back from a
    // whole-pixel position could change it. Otherwise the centre's x is converted and its fraction
    // dropped.
    const int freq = b->freqMovable() ? int(m_chart->xToFreq(ux)) : band.freq;
    qDebug() << logName("onMouseMoveDistance").constData() << " index: " << i << " freq: " << freq << " gain: " << gain;
    emit eqDragFreqAndGain(i, freq, gain);
}

void CCSPlineEqPanelBase::onMouseMoveDone()
{
    // The dropped position becomes the base of the next drag. The layout requested below then
    // moves the handle from the pixel it was dropped on to the place of the value the chart keeps.
    for (int i = 0; i < m_bandBtns.size(); ++i)
        m_bandPos[i] = m_bandBtns[i]->pos();
    const int i = m_bandBtns.indexOf(static_cast<CCDragButton*>(sender()));
    if (i >= 0)
        m_selBand = i;
    m_qLeftPos = m_qLeftBtn->pos();
    m_qRightPos = m_qRightBtn->pos();
    m_relayout = true;
    update();
}

void CCSPlineEqPanelBase::onPassMoveDistance(double disX)
{
    auto* b = static_cast<CCPassButton*>(sender());
    // The null test matters where there are no crossovers: m_hpBtn and m_lpBtn are null there, and
    // a null sender would otherwise match them.
    if (!b || (b != m_hpBtn && b != m_lpBtn))
        return;
    const QPoint& stored = b == m_hpBtn ? m_hpPos : m_lpPos;
    const int hw = b->width();
    const int cx = m_chart->x();
    const int x = qBound(cx - hw / 2, int(stored.x() + disX), cx + m_chart->width() - hw / 2);
    b->move(x, stored.y());
    const int f = roundHalfUp(m_chart->xToFreq(centerInChart(b, m_chart).x()));
    // The filter index is 0 for the high-pass and 1 for the low-pass.
    emit filterDragFreq(b == m_hpBtn ? 0 : 1, f);
}

void CCSPlineEqPanelBase::onPassMoveDone()
{
    if (sender() == m_hpBtn)
        m_hpPos = m_hpBtn->pos();
    else if (sender() == m_lpBtn)
        m_lpPos = m_lpBtn->pos();
}

void CCSPlineEqPanelBase::onQMoveDistance(double disX)
{
    const int sx = m_bandBtns[m_selBand]->x();
    const int kind = m_chart->bands(m_chart->currentChannel())[m_selBand].kind;
    // Limits of a Q handle's distance from its band. dMin stays above 20, which keeps the divisor
    // of the Q formula below positive. For shelves 69.09 gives a Q of about 1.49 and 101.91 about
    // 0.49.
    double qMax = kBandQMax, dMin = 21.09, dMax = 160.91;
    if (kind == LowShelf || kind == HighShelf) {
        qMax = kShelfQMax;
        dMin = 69.09;
        dMax = 101.91;
    } else if (kind == AllPass1) {
        // With no distance the handles stay where they were stored, and the Q sent comes from that
        // place whatever the mouse does.
        disX = 0;
    }
    double newX;
    if (sender() == m_qLeftBtn) {
        // The limits hold the left handle on its own side of the band, and the other one mirrors
        // it: with the band at 300, a left handle at 257 puts the right one at 343.
        newX = qBound(sx - dMax, m_qLeftPos.x() + disX, sx - dMin);
        m_qLeftBtn->move(int(newX), m_qLeftPos.y());
        m_qRightBtn->move(int(2 * sx - m_qLeftBtn->x()), m_qLeftPos.y());
    } else if (sender() == m_qRightBtn) {
        newX = qBound(sx + dMin, m_qRightPos.x() + disX, sx + dMax);
        m_qRightBtn->move(int(newX), m_qRightPos.y());
        m_qLeftBtn->move(int(2 * sx - m_qRightBtn->x()), m_qRightPos.y());
    } else {
        return;
    }
    // A wider distance means a lower Q: 42.93 gives 122 / 22.93 - 1 = 4.32. The ends of the range
    // overshoot, with 21.09 giving about 110.9 and 160.91 about -0.13, so the result is limited
    // afterwards.
    double q = 122.0 / (std::fabs(newX - sx) - 20.0) - 1.0;
    q = q < kBandQMin ? kBandQMin : std::min(q, qMax);
    qDebug() << logName("onQMoveDistance").constData() << " band: " << m_selBand << " q: " << q;
    emit QValDrag(m_selBand, q);
}

void CCSPlineEqPanelBase::onQMoveDone()
{
    // The positions change at release and not during the drag, since moveSignal reports distances
    // from the press point.
    m_qLeftPos = m_qLeftBtn->pos();
    m_qRightPos = m_qRightBtn->pos();
}

// ---- variants ----

CCSPlineEqPanel::CCSPlineEqPanel(QWidget* parent)
    : CCSPlineEqPanelBase(new CCSPlineChart, PanelOptions {}, parent)
{
    finishSetup();
}

CCSPlineEqPanel::CCSPlineEqPanel(CCSPlineChartBase* chart, const PanelOptions& options, QWidget* parent)
    : CCSPlineEqPanelBase(chart, options, parent)
{
    // A class built on this constructor gets its buttons and connections here and must not call
    // finishSetup again.
    finishSetup();
}

PanelOptions CCSPlineEqPanel_input10::inputOptions()
{
    PanelOptions o;
    o.className = "CCSPlineEqPanel_input10";
    o.selectedBand = 4;
    // Callers of this variant count channels from 0, and onChannelChange converts before the chart
    // sees the number.
    o.zeroBasedChannelSlot = true;
    o.refreshGainDragOnChannelChange = false;
    o.buttonsRightInset = 23;
    return o;
}

CCSPlineEqPanel_input10::CCSPlineEqPanel_input10(int channelCount, QWidget* parent)
    : CCSPlineEqPanelBase(new CCSPlineChart_input10(channelCount), inputOptions(), parent)
{
    finishSetup();
}

QString CCSPlineEqPanel_input10::getChannelColor(int index)
{
    static const char* const colours[10] = {
        "#FF0000", "#FFBF27", "#9F70FF", "#FF2294", "#0060FF", "#FBF0A8", "#78FBD0", "#FE7FFF", "#00E318", "#0DFCFF"};
    // A negative index gets grey, and others wrap around after ten: 12 gives the third colour.
    // initChnButton differs, as it clamps its index and reads another table.
    if (index < 0)
        return QStringLiteral("#999999");
    return QLatin1String(colours[index % 10]);
}
