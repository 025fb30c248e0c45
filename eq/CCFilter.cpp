/*
 * Edits the high-pass and low-pass settings of one channel and reports them as signals. A choice
 * by the user ends in typeChosen, slopeChosen, freqEdited or stepFreq, which correct the stored
 * values and then send the section alone and both sections together. Values from outside are
 * written with the boxes silent, and onFilterChange alone answers them, once per changed section.
 * The small accessors choose between the widgets and m_waiting, so the same logic serves before
 * and after buildFields. Reports read the values back, so a value must be stored before
 * emitSection runs.
 */
#include "eq/CCFilter.h"

#include "controls/CCCombox.h"
#include "controls/NumericEntry.h"
#include "device/EqBandCodes.h"
#include "shell/DropDownList.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStandardItemModel>
#include <QWheelEvent>
#include <algorithm>

namespace {
// What the installer types; the record holds any frequency of its word.
constexpr int kFreqMin = kBandFreqMin;
constexpr int kFreqMax = kBandFreqMax;
constexpr int kLinkwitzRiley = LinkwitzRiley;
// These counts must match the lists that fill the boxes, because boxIndex uses them to judge an
// index while no box exists.
constexpr int kFamilies = 3;
constexpr int kSlopes = 9;

// The index a box of count items holds after setCurrentIndex(index).
int boxIndex(int index, int count)
{
    return index >= 0 && index < count ? index : -1;
}

const char* const kComboStyle
    = "QComboBox{border-radius:5px;background-color:#222222;font:12px \"Microsoft YaHei\";color:#dddddd;}"
      "QComboBox::drop-down{border:none;width:20px;}"
      "QComboBox::down-arrow{image:url(:/icons/updown.png);width:16px;height:16px;right:4px;}";
const DropDownListLook kListLook {"border:1px solid #EB6100;background-color:rgb(38,37,37);font:14px;color:#999999;"
                                  "outline:0px;min-width:200px;",
    "height:25px;", "background-color:#000000;border:1px solid #EB6100;border-radius:5px;color:#999999;"};
const char* const kEditStyle
    = "QLineEdit{background-color:rgb(31,31,31);border:none;font:12px \"Microsoft YaHei\";color:rgb(221,221,221);}";
const char* const kCaptionStyle = "QLabel{font:13px \"Microsoft YaHei\";color:rgb(143,142,142);}";

void centreItems(CCCombox* box)
{
    auto* model = qobject_cast<QStandardItemModel*>(box->model());
    if (!model)
        return;
    for (int i = 0; i < model->rowCount(); ++i)
        model->item(i)->setTextAlignment(Qt::AlignCenter);
}

CCCombox* makeBox(QWidget* parent, const QString& margins)
{
    auto* box = new CCCombox(parent);
    // showOddSlopes casts the view to QListView to hide rows, so the box is given one explicitly.
    box->setView(new QListView(box));
    box->setStyleSheet(QString::fromLatin1(kComboStyle) + QStringLiteral("QComboBox{margin:%1;}").arg(margins));
    DropDownList::setLook(box, kListLook);
    return box;
}
} // namespace

CCFilter::CCFilter(int chn, QWidget* parent)
    : QWidget(parent)
    , m_chn(chn)
{
    m_waiting[0] = {kLinkwitzRiley, QString::number(defaultHighPass().freq), 0};
    m_waiting[1] = {kLinkwitzRiley, QString::number(defaultLowPass().freq), 0};
}

// Lets the const getters build the fields on demand, so the pointers they return are not null. The
// const_cast holds as long as the editor itself was not created as a const object.
const CCFilter* CCFilter::built() const
{
    const_cast<CCFilter*>(this)->buildFields();
    return this;
}

// Creates the widgets, fills them from m_waiting and connects them last, so the filling itself
// reports nothing. It does its work once: afterwards fieldsBuilt() is true and the accessors stop
// reading m_waiting.
void CCFilter::buildFields()
{
    if (fieldsBuilt())
        return;
    m_typeCaption = new QLabel(this);
    m_freqCaption = new QLabel(this);
    m_octCaption = new QLabel(this);
    for (QLabel* l : {m_typeCaption, m_freqCaption, m_octCaption}) {
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QString::fromLatin1(kCaptionStyle));
    }

    // Left column: 10 px outside, 5 px towards the middle; right column the mirror image.
    m_hpType = makeBox(this, QStringLiteral("4px 5px 4px 10px"));
    m_hpOct = makeBox(this, QStringLiteral("4px 5px 4px 10px"));
    m_lpType = makeBox(this, QStringLiteral("4px 10px 4px 5px"));
    m_lpOct = makeBox(this, QStringLiteral("4px 10px 4px 5px"));
    m_hpFreq = new QLineEdit(this);
    m_lpFreq = new QLineEdit(this);
    m_hpFreq->setStyleSheet(QString::fromLatin1(kEditStyle) + QStringLiteral("QLineEdit{margin:5px 5px 5px 10px;}"));
    m_lpFreq->setStyleSheet(QString::fromLatin1(kEditStyle) + QStringLiteral("QLineEdit{margin:5px 10px 5px 5px;}"));

    translateTexts();
    const QStringList slopes {QStringLiteral("OFF"), QStringLiteral("6dB/Oct"), QStringLiteral("12dB/Oct"),
        QStringLiteral("18dB/Oct"), QStringLiteral("24dB/Oct"), QStringLiteral("30dB/Oct"), QStringLiteral("36dB/Oct"),
        QStringLiteral("42dB/Oct"), QStringLiteral("48dB/Oct")};
    for (CCCombox* box : {m_hpOct, m_lpOct})
        box->addItems(slopes);
    for (CCCombox* box : {m_hpType, m_lpType, m_hpOct, m_lpOct})
        centreItems(box);

    for (bool highpass : {true, false}) {
        const Section s = section(highpass);
        const Values& v = waiting(highpass);
        s.type->setCurrentIndex(v.type);
        // Hiding a row affects the drop-down list alone; setCurrentIndex can still select a hidden
        // row, so an odd slope held under Linkwitz-Riley remains visible in the box.
        showOddSlopes(highpass, v.type != kLinkwitzRiley);
        s.oct->setCurrentIndex(v.oct);
        s.freq->setText(v.freq);
    }
    m_hpFreq->setAlignment(Qt::AlignCenter);
    m_lpFreq->setAlignment(Qt::AlignCenter);

    connect(m_hpType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CCFilter::onHighpassType);
    connect(m_lpType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CCFilter::onLowpassType);
    connect(m_hpOct, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CCFilter::onHighpassOct);
    connect(m_lpOct, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CCFilter::onLowpassOct);
    connect(m_hpFreq, &QLineEdit::editingFinished, this, &CCFilter::onHighpassFreq);
    connect(m_lpFreq, &QLineEdit::editingFinished, this, &CCFilter::onLowpassFreq);
    m_hpFreq->installEventFilter(this);
    m_lpFreq->installEventFilter(this);
}

// A focused edit reports the end of its editing while it is destroyed; by then this editor is gone.
CCFilter::~CCFilter()
{
    if (!fieldsBuilt())
        return;
    m_hpFreq->disconnect(this);
    m_lpFreq->disconnect(this);
}

bool CCFilter::event(QEvent* event)
{
    // Qt sends Polish before the widget is first shown, so the fields exist by the time paintEvent
    // places them. If a getter built them earlier, the call returns at once.
    if (event->type() == QEvent::Polish)
        buildFields();
    return QWidget::event(event);
}

void CCFilter::translateTexts()
{
    m_typeCaption->setText(tr("类型"));
    m_freqCaption->setText(tr("频率"));
    m_octCaption->setText(tr("斜率"));
    const QStringList families {tr("巴特沃斯"), tr("贝塞尔"), tr("宁克")};
    for (CCCombox* box : {m_hpType, m_lpType}) {
        // The first call finds empty boxes and adds the names. A language change renames them in
        // place instead, because clearing a box would lose the selection and fire the type slots.
        if (box->count() == 0) {
            box->addItems(families);
            continue;
        }
        for (int i = 0; i < families.size(); ++i)
            box->setItemText(i, families[i]);
    }
}

CCFilter::Section CCFilter::section(bool highpass) const
{
    return highpass ? Section {m_hpType, m_hpOct, m_hpFreq, true} : Section {m_lpType, m_lpOct, m_lpFreq, false};
}

int CCFilter::editValue(const QLineEdit* edit)
{
    return std::max(edit->text().toInt(), kFreqMin);
}

int CCFilter::typeIndex(bool highpass) const
{
    return fieldsBuilt() ? section(highpass).type->currentIndex() : waiting(highpass).type;
}

int CCFilter::octIndex(bool highpass) const
{
    return fieldsBuilt() ? section(highpass).oct->currentIndex() : waiting(highpass).oct;
}

QString CCFilter::freqText(bool highpass) const
{
    return fieldsBuilt() ? section(highpass).freq->text() : waiting(highpass).freq;
}

// Sets a family or slope index in the box or, before the box exists, in m_waiting with the same
// result: an invalid index becomes -1, an unchanged one reports nothing, and a new one runs the
// slot unless quiet.
void CCFilter::setBoxIndex(bool highpass, bool slope, int index, bool quiet)
{
    if (fieldsBuilt()) {
        const Section s = section(highpass);
        CCCombox* box = slope ? s.oct : s.type;
        const QSignalBlocker block(quiet ? box : nullptr);
        box->setCurrentIndex(index);
        return;
    }
    Values& v = waiting(highpass);
    int& held = slope ? v.oct : v.type;
    const int now = boxIndex(index, slope ? kSlopes : kFamilies);
    if (now == held)
        return;
    // Stored before the slot runs, because the slot reads the value back through typeIndex or
    // octIndex when it reports.
    held = now;
    if (quiet)
        return;
    // The slots the box's currentIndexChanged reaches.
    if (slope)
        highpass ? onHighpassOct(now) : onLowpassOct(now);
    else
        highpass ? onHighpassType(now) : onLowpassType(now);
}

void CCFilter::setFreqText(bool highpass, const QString& text)
{
    // setText does not trigger editingFinished, so writing a frequency sends no report; callers
    // that want one call emitSection themselves.
    if (fieldsBuilt())
        section(highpass).freq->setText(text);
    else
        waiting(highpass).freq = text;
}

// Fields not built yet take the slopes offered from their family when they are built.
void CCFilter::showOddSlopes(bool highpass, bool show)
{
    if (!fieldsBuilt())
        return;
    auto* view = qobject_cast<QListView*>(section(highpass).oct->view());
    // A row stands for six times its number in dB per octave, so these are 6, 18, 30 and 42.
    for (int row : {1, 3, 5, 7})
        view->setRowHidden(row, !show);
}

void CCFilter::emitSection(bool highpass)
{
    const int type = typeIndex(highpass);
    const int freq = freqText(highpass).toInt();
    const int oct = octIndex(highpass);
    if (highpass)
        emit highpassChange(m_chn, type, freq, oct);
    else
        emit lowpassChange(m_chn, type, freq, oct);
}

void CCFilter::toSendFilterAllParam()
{
    emit filterChange(typeIndex(true), freqText(true).toInt(), octIndex(true), typeIndex(false),
        freqText(false).toInt(), octIndex(false));
}

void CCFilter::typeChosen(bool highpass, int type)
{
    // With 18 dB/Oct (index 3) selected, a switch to Linkwitz-Riley sets index 0, whose slot
    // reports first; the lines below then report again, both times with the new family and slope
    // 0. An empty box is left alone, as -1 % 2 is -1 in C++.
    if (type == kLinkwitzRiley) {
        showOddSlopes(highpass, false);
        // Linkwitz-Riley offers even orders only; the fallback to OFF reports itself once.
        if (octIndex(highpass) % 2 == 1)
            setOctIndex(highpass, 0, false);
    } else {
        showOddSlopes(highpass, true);
    }
    emitSection(highpass);
    toSendFilterAllParam();
}

void CCFilter::onHighpassType(int type)
{
    qDebug() << "CCFilter::onHighpassType"
             << " ch: " << m_chn << " type: " << type;
    typeChosen(true, type);
}

void CCFilter::onLowpassType(int type)
{
    qDebug() << "CCFilter::onLowpassType"
             << " ch: " << m_chn << " type: " << type;
    typeChosen(false, type);
}

void CCFilter::slopeChosen(bool highpass, int oct)
{
    // A filter switched on from a frequency outside the editor's range (0 Hz, as a reset tuning or
    // an older file holds it switched off) starts from the filter's default: a low-pass at 0 Hz
    // would silence the channel.
    const int freq = freqText(highpass).toInt();
    // Choosing OFF leaves the frequency as it is. For a low-pass holding 0, choosing 12 dB/Oct
    // puts the default frequency in the field first, so the report below already carries it. Text
    // that is not a whole number counts as 0 here too.
    if (oct > kPassFilterSlopeOff && (freq < kFreqMin || freq > kFreqMax))
        setFreqText(highpass, QString::number(highpass ? defaultHighPass().freq : defaultLowPass().freq));
    emitSection(highpass);
    toSendFilterAllParam();
}

void CCFilter::onHighpassOct(int oct)
{
    qDebug() << "CCFilter::onHighpassOct"
             << " ch: " << m_chn << " oct: " << oct;
    slopeChosen(true, oct);
}

void CCFilter::onLowpassOct(int oct)
{
    qDebug() << "CCFilter::onLowpassOct"
             << " ch: " << m_chn << " oct: " << oct;
    slopeChosen(false, oct);
}

void CCFilter::freqEdited(const Section& s)
{
    // A frequency typed between two whole hertz goes out as its whole part, which the box shows.
    double typed = 0.0;
    const bool ok = NumericEntry::parseNumber(s.freq->text(), &typed);
    // Clamped while still a double, since converting a number too large for int would be
    // undefined. With 80.7 inside the range, the result is 80. Text that cannot be parsed goes to
    // the end of the range where the filter cuts least: the lowest frequency for a high-pass, the
    // highest for a low-pass.
    const int value = ok ? int(std::clamp(typed, double(kFreqMin), double(kFreqMax)))
        : s.highpass     ? kFreqMin
                         : kFreqMax;
    if (s.freq->text() != QString::number(value))
        s.freq->setText(QString::number(value));
    emitSection(s.highpass);
    toSendFilterAllParam();
    if (s.freq->hasFocus())
        s.freq->selectAll();
}

void CCFilter::onHighpassFreq()
{
    qDebug() << "CCFilter::onHighpassFreq"
             << " ch: " << m_chn << " text: " << m_hpFreq->text();
    freqEdited(section(true));
}

void CCFilter::onLowpassFreq()
{
    qDebug() << "CCFilter::onLowpassFreq"
             << " ch: " << m_chn << " text: " << m_lpFreq->text();
    freqEdited(section(false));
}

// Moves the frequency by delta hertz for the wheel and the arrow keys. At a limit the value stays
// put but is still reported.
void CCFilter::stepFreq(const Section& s, int delta)
{
    const int value = std::clamp(editValue(s.freq) + delta, kFreqMin, kFreqMax);
    s.freq->setText(QString::number(value));
    emitSection(s.highpass);
    toSendFilterAllParam();
    s.freq->selectAll();
}

void CCFilter::onFilterDragFreq(int chn, int index, int freq)
{
    if (chn != m_chn)
        return;
    qDebug() << "CCFilter::onFilterDragFreq"
             << " ch: " << chn << " index: " << index << " freq: " << freq;
    // Index 0 is the high-pass and any other value the low-pass. Nothing is emitted, so a drag is
    // not echoed back to its source.
    setFreqText(index == 0, QString::number(freq));
}

// Takes over both sections from six values with no channel check. It emits the section signals but
// not filterChange, so two editors wired through filterChange do not keep answering each other.
void CCFilter::onFilterChange(int htype, int hfreq, int hoct, int ltype, int lfreq, int loct)
{
    qDebug() << "CCFilter::onFilterChange"
             << " ch: " << m_chn << " hp: " << htype << hfreq << hoct << " lp: " << ltype << lfreq << loct;
    // Every value is applied first, with the boxes silent, so that each changed section is reported
    // once with its final values (a change of the frequency alone included).
    const struct
    {
        bool highpass;
        int type, freq, oct;
    } wanted[2] = {{true, htype, hfreq, hoct}, {false, ltype, lfreq, loct}};
    for (const auto& w : wanted) {
        const bool changed = typeIndex(w.highpass) != w.type || freqText(w.highpass) != QString::number(w.freq)
            || octIndex(w.highpass) != w.oct;
        if (!changed)
            continue;
        setTypeIndex(w.highpass, w.type, true);
        // A silent box does not reach typeChosen, so the slopes offered are updated here by hand.
        showOddSlopes(w.highpass, w.type != kLinkwitzRiley);
        setFreqText(w.highpass, QString::number(w.freq));
        setOctIndex(w.highpass, w.oct, true);
        emitSection(w.highpass);
    }
}

bool CCFilter::shows(bool highpass, int type, int freq, int oct) const
{
    // The wanted indexes pass through boxIndex, so family 7 in a record matches an empty box. The
    // frequency is compared as text, so 080 in the field does not match 80.
    return typeIndex(highpass) == boxIndex(type, kFamilies) && octIndex(highpass) == boxIndex(oct, kSlopes)
        && freqText(highpass) == QString::number(freq);
}

void CCFilter::onFilterParamsFromEnv(int chn, int index, int type, int freq, int oct)
{
    if (chn != m_chn)
        return;
    const bool highpass = index == 0;
    if (shows(highpass, type, freq, oct))
        return;
    qDebug() << "CCFilter::onFilterParamsFromEnv"
             << " ch: " << chn << " index: " << index << " type: " << type << " freq: " << freq << " oct: " << oct;
    // Shown as the record holds it, with the boxes silent: the window draws the curve from the
    // record, and a choice's own fallbacks (an odd slope under Linkwitz-Riley) would show other
    // than the unit holds.
    setTypeIndex(highpass, type, true);
    showOddSlopes(highpass, type != kLinkwitzRiley);
    setFreqText(highpass, QString::number(freq));
    setOctIndex(highpass, oct, true);
}

void CCFilter::onBridgeSync(int chn)
{
    if (chn != m_chn)
        return;
    qDebug() << "CCFilter::onBridgeSync"
             << " ch: " << chn;
    toSendFilterAllParam();
}

void CCFilter::onLinkSync(int chn)
{
    if (chn != m_chn)
        return;
    qDebug() << "CCFilter::onLinkSync"
             << " ch: " << chn;
    toSendFilterAllParam();
}

bool CCFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_hpFreq && watched != m_lpFreq)
        return QWidget::eventFilter(watched, event);
    const Section s = section(watched == m_hpFreq);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        s.freq->setFocus(Qt::MouseFocusReason);
        s.freq->selectAll();
        return true;
    case QEvent::Wheel: {
        if (!s.freq->hasFocus())
            return !s.highpass; // the low-pass edit swallows an unfocused wheel
        const auto* wheel = static_cast<QWheelEvent*>(event);
        stepFreq(s, wheel->angleDelta().y() >= 1 ? 1 : -1);
        return !s.highpass;
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool keypad = key->modifiers() & Qt::KeypadModifier;
        switch (key->key()) {
        case Qt::Key_Up:
            stepFreq(s, 1);
            return true;
        case Qt::Key_Down:
            stepFreq(s, -1);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right: {
            // Left and Right both lead to the other field. The one losing focus emits
            // editingFinished, so its frequency is corrected and reported on the way.
            QLineEdit* other = s.highpass ? m_lpFreq : m_hpFreq;
            other->setFocus(Qt::OtherFocusReason);
            other->selectAll();
            return true;
        }
        case Qt::Key_Enter:
            // Keypad Enter works as Tab, and with Shift as Backtab.
            if (keypad && (key->modifiers() & Qt::ShiftModifier)) {
                QKeyEvent backtab(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
                QApplication::sendEvent(this, &backtab);
                return true;
            }
            if (keypad) {
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QApplication::sendEvent(this, &tab);
                return true;
            }
            break;
        case Qt::Key_Tab: {
            // Sent to the editor, not to the line edit: there this filter would catch the Tab and
            // send another without end. QWidget answers a Tab by moving the focus on.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(this, &tab);
            return true;
        }
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void CCFilter::enterEvent(QEvent* event)
{
    setCursor(Qt::ArrowCursor);
    event->accept();
}

// Draws the panel and its two titles and also places the child widgets, so a change of the row
// positions belongs here. Setting an unchanged geometry has no effect, so the repeated calls do
// not cause further repaints.
void CCFilter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const int w = width();
    const int h = height();
    const int half = w / 2;

    p.setPen(QPen(QColor(0x33, 0x33, 0x33), 1));
    p.setBrush(QColor(0x33, 0x33, 0x33));
    p.drawRoundedRect(QRectF(0, 0, w, h), 10, 10);

    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(12);
    p.setFont(font);
    const QFontMetrics fm(font);
    const QString titles[2] = {tr("高通滤波"), tr("低通滤波")};
    const QRect rects[2] = {QRect(10, 5, half - 16, 25), QRect(half + 1, 5, half - 16, 25)};
    for (int i = 0; i < 2; ++i) {
        const QRect& r = rects[i];
        p.setPen(QColor(0xCC, 0xCC, 0xCC));
        p.drawText(r, Qt::AlignCenter, titles[i]);
        // A bracket around the title.
        p.setPen(QPen(QColor(0x22, 0x22, 0x22), 1));
        p.setBrush(Qt::NoBrush);
        const int left = r.left();
        const int right = r.right();
        const int c = left + (right - left + 1) / 2;
        const int t = fm.horizontalAdvance(titles[i]);
        // Arc angles count in sixteenths of a degree, anticlockwise from three o'clock, so this
        // quarter is the top left corner and the one starting at 0 the top right.
        p.drawArc(QRect(left, 17, 12, 12), 90 * 16, 90 * 16);
        p.drawLine(left, 24, left, 29);
        // The line stops 5 pixels short of the text. With left 10, centre 102 and a text 48 pixels
        // wide it runs from 17 to 73, and its partner from 131 to 186.
        p.drawLine(left + 7, 17, c - t / 2 - 5, 17);
        p.drawArc(QRect(right - 12, 17, 12, 12), 0, 90 * 16);
        p.drawLine(right, 24, right, 29);
        p.drawLine(c + t / 2 + 5, 17, right - 7, 17);
    }

    // The height above 205 pixels is split into six shares of u. At a height of 265, u is 10 and
    // the rows reach their limits of 45 and 30; up to there they touch, and beyond it gaps open.
    // At 325, the type row spans 70 to 115 and the frequency caption starts at 125.
    const double u = (h - 205) / 6.0;
    const int b = int(std::min(u + 35, 45.0));
    const int k = int(std::min(u + 20, 30.0));
    m_typeCaption->setGeometry(0, 30, w, 20);
    m_hpType->setGeometry(0, int(u + 50), half, b);
    m_lpType->setGeometry(half, int(u + 50), half, b);
    m_freqCaption->setGeometry(0, int(2 * u + 85), w, k);
    m_hpFreq->setGeometry(0, int(3 * u + 105), half, b);
    m_lpFreq->setGeometry(half, int(3 * u + 105), half, b);
    m_octCaption->setGeometry(0, int(4 * u + 140), w, k);
    m_hpOct->setGeometry(0, int(5 * u + 160), half, b);
    m_lpOct->setGeometry(half, int(5 * u + 160), half, b);
}

void CCFilter::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && fieldsBuilt()) {
        translateTexts();
        // The two filter titles are painted, not held in labels, so they need a repaint to change
        // language.
        update();
    }
    QWidget::changeEvent(event);
}
