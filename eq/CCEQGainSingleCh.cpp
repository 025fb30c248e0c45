#include "eq/CCEQGainSingleCh.h"

#include "controls/CCCombox.h"
#include "controls/CCEQVolSlider.h"
#include "eq/BandValueEdit.h"
#include "eq/EqImportFile.h"
#include "shell/DropDownList.h"

#include <QApplication>
#include <QDebug>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {
const char* const kBypassedStyle
    = "QRadioButton::indicator{background:rgb(255,255,255);border-radius:6px;border:4px solid rgb(182,169,25);}";
const char* const kZeroStyle = "QRadioButton::indicator{min-width:12px;min-height:12px;background:rgb(51,49,49);"
                               "border-radius:6px;border:2px solid rgb(0,0,0);}";
const char* const kGainStyle
    = "QRadioButton::indicator{background:rgb(239,97,0);border-radius:6px;border:2px solid rgb(0,0,0);}";

// A field's value is set in kEditPixels; one wider than its field, less the blank kept on each side,
// in kNarrowEditPixels (a five-digit frequency in a narrow band column).
constexpr int kEditPixels = 10;
constexpr int kNarrowEditPixels = 9;
// Inside its 1 px border a field keeps 2 px on each side; it centres a value with room for its
// cursor (1 px) and rounds towards its left side. The value keeps 1 px more on each side.
constexpr int kEditInside = 1 + 2;
constexpr int kEditCursor = 1;
constexpr int kEditClear = 1;
// Every field look's one-pixel border, which the fields also draw themselves.
const char* const kEditBorder = "#333333";

QString editStyle(bool readOnly, bool dimmed, bool narrow)
{
    return QStringLiteral("QLineEdit{background-color:%1;border:1px solid %4;font:%3px \"Microsoft YaHei\";"
                          "color:%2;}")
        .arg(dimmed ? QStringLiteral("rgba(31,31,31,120)") : QStringLiteral("rgb(31,31,31)"),
            readOnly ? QStringLiteral("rgb(128,128,128)") : QStringLiteral("rgb(221,221,221)"))
        .arg(narrow ? kNarrowEditPixels : kEditPixels)
        .arg(QLatin1String(kEditBorder));
}

QString labelStyle(bool highlighted)
{
    return QStringLiteral("QLabel{background-color:#333333;border:1px solid #333333;font:11px \"Microsoft YaHei\";"
                          "color:%1;}")
        .arg(highlighted ? QStringLiteral("#EB661B") : QStringLiteral("rgb(153,153,153)"));
}

const char* const kKindStyle
    = "QComboBox{background-color:rgb(31,31,31);border:1px solid #333333;font:10px \"Microsoft YaHei\";"
      "color:rgb(221,221,221);}"
      "QComboBox:hover{border:1px solid #EB6100;}"
      "QComboBox::drop-down{border:none;width:0px;}"
      "QComboBox::down-arrow{image:none;}";
const DropDownListLook kKindList {
    "border:1px solid #EB6100;background-color:rgb(38,37,37);color:#999999;selection-background-color:#EB6100;"
    "outline:0px;",
    "", ""};

// The rows share one style sheet, set on their table before it builds them: a sheet of its own on
// each field of 310 rows was parsed and polished widget by widget. A field's look is the value of
// its "bandLook" property; each look is a rule of its own holding the declarations the field's own
// sheet had, so that nothing merges differently.
const char* const kLook = "bandLook";
const char* const kSheetHolder = "bandRowSheet";

const char* editLook(bool readOnly, bool dimmed, bool narrow)
{
    if (narrow)
        return readOnly ? (dimmed ? "roDimN" : "roN") : (dimmed ? "rwDimN" : "rwN");
    return readOnly ? (dimmed ? "roDim" : "ro") : (dimmed ? "rwDim" : "rw");
}

// Whether edit's value, set in the field's usual size, is wider than the field leaves it.
bool tooWide(const QLineEdit* edit)
{
    if (edit->width() <= 0)
        return false;
    QFont font = edit->font();
    font.setPixelSize(kEditPixels);
    const int room = edit->width() - 2 * kEditInside;
    return QFontMetrics(font).horizontalAdvance(edit->text()) + kEditCursor + 2 * kEditClear > room;
}

// Whether text fits edit's field whole in the narrow size; true while the field has no width yet.
bool fitsNarrow(const QLineEdit* edit, const QString& text)
{
    if (edit->width() <= 0)
        return true;
    QFont font = edit->font();
    font.setPixelSize(kNarrowEditPixels);
    const int room = edit->width() - 2 * kEditInside;
    return QFontMetrics(font).horizontalAdvance(text) + kEditCursor + 2 * kEditClear <= room;
}

QString withLook(QString rules, const QString& type, const char* look)
{
    return rules.replace(type, type + QStringLiteral("[bandLook=\"%1\"]").arg(QLatin1String(look)));
}

const QString& rowSheet()
{
    static const QString sheet = [] {
        const QString edit = QStringLiteral("QLineEdit");
        const QString label = QStringLiteral("QLabel");
        const QString radio = QStringLiteral("QRadioButton");
        QString s;
        for (bool readOnly : {false, true})
            for (bool dimmed : {false, true})
                for (bool narrow : {false, true})
                    s += withLook(editStyle(readOnly, dimmed, narrow), edit, editLook(readOnly, dimmed, narrow));
        s += withLook(labelStyle(false), label, "plain");
        s += withLook(labelStyle(true), label, "lit");
        s += withLook(QLatin1String(kKindStyle), QStringLiteral("QComboBox"), "kind");
        s += withLook(QLatin1String(kBypassedStyle), radio, "bypassed");
        s += withLook(QLatin1String(kZeroStyle), radio, "zero");
        s += withLook(QLatin1String(kGainStyle), radio, "gain");
        return s;
    }();
    return sheet;
}

bool sheetFromAncestor(const QWidget* parent)
{
    for (const QWidget* w = parent; w; w = w->parentWidget())
        if (w->property(kSheetHolder).toBool())
            return true;
    return false;
}

// A new look once the widget is polished is what setting it a new sheet did: polish it again
// (the style drops the widget's cached rules) and tell it that its style changed.
void setLook(QWidget* w, const char* look)
{
    const QString value = QLatin1String(look);
    if (w->property(kLook).toString() == value)
        return;
    w->setProperty(kLook, value);
    if (!w->testAttribute(Qt::WA_WState_Polished))
        return;
    w->style()->polish(w);
    QEvent change(QEvent::StyleChange);
    QCoreApplication::sendEvent(w, &change);
}

// A number typed with the C locale's rules, after a comma has become a point.
double parseNumber(const QString& text, bool* ok)
{
    return text.trimmed().toDouble(ok);
}

// What the setters show and keep; a row and a band not built yet share them.
constexpr int kKinds = AllPass2 + 1;

QString freqText(int freq)
{
    return QString::number(freq);
}

QString qText(double q)
{
    return QString::number(q, 'f', 2);
}

QString gainText(double gain)
{
    return QString::number(gain, 'f', 1);
}

// What the unit or a file holds is shown as it stands, in the row's text and kept as it is sent:
// the editor's limits are for what is typed. Only what no record holds (a negative frequency or Q,
// not a number) takes the band's default.
int setterFreq(int freq)
{
    return std::clamp(freq, 0, 0xFFFF);
}

double setterQ(bool input, double q)
{
    Q_UNUSED(input);
    return std::isfinite(q) && q >= 0 && q <= codeToQ(0xFFFF) ? sentQ(q) : kDefaultQ;
}

double setterGain(double gain)
{
    return std::isfinite(gain) && gain <= codeToGain(-0x8000) && gain >= codeToGain(0x7FFF) ? sentGain(gain) : 0.0;
}

// A shelf holds its Q within its range: the Q shown (text) brought into it, or false when it is.
bool shelfQLimited(const QString& text, QString* limitedText, double* limitedQ)
{
    bool ok = false;
    const double q = parseNumber(text, &ok);
    if (ok && q > kShelfQMax) {
        *limitedText = QString::number(kShelfQMax, 'f', 2);
        *limitedQ = kShelfQMax;
        return true;
    }
    if (ok && q < kBandQMin) {
        *limitedText = QString::number(kBandQMin, 'f', 2);
        *limitedQ = kBandQMin;
        return true;
    }
    return false;
}

const char* rowClass(bool input)
{
    return input ? "CCEQGainSingleCh_input" : "CCEQGainSingleCh";
}
} // namespace

const char* CCEQGainRowBase::className() const
{
    return rowClass(m_input);
}

// ---- band of a table not built yet ----

void EqBandState::changeText(Field field, const QString& before, const QString& after)
{
    if (before != after)
        m_textChanged[field] = true;
}

void EqBandState::setKind(int kind)
{
    if (kind < 0 || kind >= kKinds) {
        qDebug() << (QByteArray(rowClass(m_input)) + "::setKind failed, invalid kind :").constData() << kind;
        return;
    }
    // A shelf the unit holds keeps its Q: the shelf's range is for what is typed.
    m_params.kind = kind;
}

void EqBandState::setFreq(int freq)
{
    freq = setterFreq(freq);
    changeText(FreqField, freqText(m_params.freq), freqText(freq));
    m_params.freq = freq;
}

void EqBandState::setQ(double q)
{
    q = setterQ(m_input, q);
    changeText(QField, qText(m_params.q), qText(q));
    m_params.q = q;
}

void EqBandState::setGain(double gain)
{
    gain = setterGain(gain);
    changeText(GainField, gainText(m_params.gain), gainText(gain));
    m_params.gain = gain;
    m_gainSet = true;
}

// ---- bypass indicator ----

CCEQGainShootThrough::CCEQGainShootThrough(QWidget* parent)
    : QWidget(parent)
{
    // Its paint fills it: what lies behind is not painted first (a fader step repaints around it).
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_btn = new QRadioButton(this);
    m_btn->setFixedSize(14, 14);
    m_btn->setChecked(false);
    m_btn->setAutoExclusive(false);
    m_btn->setFocusPolicy(Qt::NoFocus);
    connect(m_btn, &QRadioButton::clicked, this, &CCEQGainShootThrough::onBtnClicked);
    restyle();
}

void CCEQGainShootThrough::restyle()
{
    // Every fader step asks: a look looked up by name costs more than the step's own work.
    const char* look = m_bypass ? "bypassed" : (m_zeroGain ? "zero" : "gain");
    if (look == m_look)
        return;
    m_look = look;
    setLook(m_btn, look);
}

void CCEQGainShootThrough::onBtnClicked()
{
    m_bypass = !m_bypass;
    qDebug() << "CCEQGainShootThrough::onBtnClicked"
             << " bypass: " << m_bypass;
    restyle();
    emit eqBypass(m_bypass);
}

void CCEQGainShootThrough::onEqReset()
{
    m_bypass = false;
    m_zeroGain = true;
    restyle();
}

void CCEQGainShootThrough::onScaleChange(double scale)
{
    m_zeroGain = scale == 0.5;
    restyle();
}

void CCEQGainShootThrough::onGainChange(double gain)
{
    m_zeroGain = std::fabs(gain) < 0.05;
    restyle();
}

void CCEQGainShootThrough::onBypassChange(bool flg)
{
    m_bypass = flg;
    restyle();
}

void CCEQGainShootThrough::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0x33, 0x33, 0x33));
    m_btn->move((width() - m_btn->width()) / 2, 0);
}

// ---- shared row ----

CCEQGainRowBase::CCEQGainRowBase(bool input, QWidget* parent)
    : QWidget(parent)
    , m_input(input)
{
    // An output's row fills itself: a step of its fader does not paint the table and window behind.
    setAttribute(Qt::WA_OpaquePaintEvent, !input);
    if (!sheetFromAncestor(parent))
        setStyleSheet(rowSheet());
    m_slider = new CCEQVolSlider(this);
    m_bypassBtn = new CCEQGainShootThrough(this);
    if (!input)
        m_bypassBtn->setCursor(Qt::PointingHandCursor);
    for (QLineEdit** field : {&m_gainEdit, &m_qEdit, &m_freqEdit}) {
        auto* e = new BandValueEdit(this);
        *field = e;
        e->setBorderColor(QColor(kEditBorder));
        e->setAlignment(Qt::AlignCenter);
        e->setFocusPolicy(Qt::ClickFocus);
        // A value is digits, a point and a sign: laid out without the font's shaping tables, which
        // every fader step would read, it draws the same pixels. Only the strategy is the field's
        // own: the rest of its font still follows the program's.
        QFont unshaped;
        unshaped.setStyleStrategy(QFont::StyleStrategy(e->font().styleStrategy() | QFont::PreferNoShaping));
        e->setFont(unshaped);
        connect(e, &QLineEdit::textChanged, this, [this, e] { restyleEdit(e); });
    }
    m_kindBox = new CCCombox(this);
    m_kindBox->setObjectName(QStringLiteral("cb_kind"));
    m_kindBox->setFocusPolicy(Qt::NoFocus);
    m_kindBox->setCursor(Qt::PointingHandCursor);
    m_kindBox->setListViewOnFirstPopup();
    setLook(m_kindBox, "kind");
    DropDownList::keepLook(m_kindBox, kKindList);
    m_indexLabel = new QLabel(this);
    m_indexLabel->setAlignment(Qt::AlignCenter);
    setLook(m_indexLabel, "plain");

    m_freqEdit->setText(QStringLiteral("20"));
    m_qEdit->setText(QStringLiteral("4.32"));
    m_gainEdit->setText(QStringLiteral("0.0"));
    restyleEdits();

    // Where one signal has several receivers, they run in this order.
    connect(m_slider, &CCEQVolSlider::scaleChangedSend, m_bypassBtn, &CCEQGainShootThrough::onScaleChange);
    connect(m_slider, &CCEQVolSlider::scaleChangedSend, this, &CCEQGainRowBase::onScaleChange);
    connect(m_bypassBtn, &CCEQGainShootThrough::eqBypass, this, &CCEQGainRowBase::onByPassChanged);
    connect(this, &CCEQGainRowBase::eqReset, m_slider, &CCEQVolSlider::eqReset);
    connect(m_freqEdit, &QLineEdit::editingFinished, this, &CCEQGainRowBase::onLineEditFreqChange);
    connect(m_qEdit, &QLineEdit::editingFinished, this, &CCEQGainRowBase::onLineEditQchange);
    connect(m_gainEdit, &QLineEdit::editingFinished, this, &CCEQGainRowBase::onLineEditGainChange);
    connect(this, &CCEQGainRowBase::eqReset, m_bypassBtn, &CCEQGainShootThrough::onEqReset);
    connect(this, &CCEQGainRowBase::gainChange, m_bypassBtn, &CCEQGainShootThrough::onGainChange);
    connect(this, &CCEQGainRowBase::gainChange, m_slider, &CCEQVolSlider::onGainChange);
    connect(this, &CCEQGainRowBase::bypassChange, m_bypassBtn, &CCEQGainShootThrough::onBypassChange);
}

void CCEQGainRowBase::finishSetup(const QStringList& codes, const QStringList& names)
{
    auto* model = qobject_cast<QStandardItemModel*>(m_kindBox->model());
    for (int i = 0; i < codes.size(); ++i) {
        m_kindBox->addItem(codes[i], names[i]);
        if (model)
            model->item(i)->setTextAlignment(Qt::AlignCenter);
    }
    m_kindBox->setCurrentIndex(0);
    m_kindBox->setToolTip(names.value(0));
    connect(m_kindBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CCEQGainRowBase::onKindIndexChanged);
    for (QWidget* w : {static_cast<QWidget*>(m_freqEdit), static_cast<QWidget*>(m_qEdit),
             static_cast<QWidget*>(m_gainEdit), static_cast<QWidget*>(m_slider)})
        w->installEventFilter(this);
}

void CCEQGainRowBase::retranslateKinds(const QStringList& codes, const QStringList& names)
{
    for (int i = 0; i < codes.size() && i < m_kindBox->count(); ++i) {
        m_kindBox->setItemText(i, codes[i]);
        m_kindBox->setItemData(i, names[i]);
    }
    m_kindBox->setToolTip(m_kindBox->currentData().toString());
}

CCEQGainRowBase::~CCEQGainRowBase()
{
    detachEdits();
}

void CCEQGainRowBase::detachEdits()
{
    for (QLineEdit* e : {m_gainEdit, m_qEdit, m_freqEdit})
        e->disconnect(this);
}

int CCEQGainRowBase::defaultFreq() const
{
    if (m_input)
        return m_bandNo >= 1 && m_bandNo <= kInputBands ? InputBandCentres[m_bandNo - 1] : 20;
    return m_bandNo >= 1 && m_bandNo <= kOutputBands ? IsoBandFreqs[m_bandNo - 1] : 20;
}

void CCEQGainRowBase::emitEqChange()
{
    emit eqChange(m_eqParams.kind, double(m_eqParams.freq), m_eqParams.q, m_eqParams.gain, m_eqParams.bypass);
}

bool CCEQGainRowBase::writable(const QLineEdit* edit) const
{
    return !edit->isReadOnly();
}

void CCEQGainRowBase::shareStyleSheet(QWidget* table)
{
    table->setProperty(kSheetHolder, true);
    table->setStyleSheet(rowSheet());
}

void CCEQGainRowBase::restyleEdits()
{
    for (QLineEdit* e : {m_gainEdit, m_qEdit, m_freqEdit})
        restyleEdit(e);
}

void CCEQGainRowBase::restyleEdit(QLineEdit* edit)
{
    // Every fader step restyles the gain field: only a look that changes is set, and a text's
    // width is measured once.
    FieldFit& fit = fitOf(edit);
    const bool dimmed = edit != m_gainEdit && m_graphMode;
    const char* look = editLook(edit->isReadOnly(), dimmed, tooWideForField(edit));
    if (look == fit.look)
        return;
    fit.look = look;
    setLook(edit, look);
    // Every look but the dimmed one fills the whole field: nothing behind it is painted when its text
    // changes. Set after the look: its polish clears it for a ground the row shows through.
    edit->setAttribute(Qt::WA_OpaquePaintEvent, !dimmed);
}

CCEQGainRowBase::FieldFit& CCEQGainRowBase::fitOf(const QLineEdit* edit)
{
    return m_fits[edit == m_gainEdit ? 0 : edit == m_qEdit ? 1 : 2];
}

bool CCEQGainRowBase::tooWideForField(const QLineEdit* edit)
{
    FieldFit& fit = fitOf(edit);
    if (fit.width != edit->width() || fit.font != edit->font() || fit.tooWide.size() > 1024) {
        fit.tooWide.clear();
        fit.width = edit->width();
        fit.font = edit->font();
    }
    const QString text = edit->text();
    auto known = fit.tooWide.constFind(text);
    if (known == fit.tooWide.constEnd())
        known = fit.tooWide.insert(text, tooWide(edit));
    return known.value();
}

void CCEQGainRowBase::applyKindLimits(int kind, bool chosen)
{
    m_gainEdit->setReadOnly(false);
    m_qEdit->setReadOnly(false);
    m_freqEdit->setReadOnly(false);
    m_slider->setEnabled(true);
    if (kind == Notch || kind == AllPass2) {
        m_gainEdit->setReadOnly(true);
        m_slider->setEnabled(false);
    } else if (kind == AllPass1) {
        m_gainEdit->setReadOnly(true);
        m_qEdit->setReadOnly(true);
        m_slider->setEnabled(false);
    } else if (chosen && (kind == LowShelf || kind == HighShelf)) {
        // A shelf chosen in the box takes the shelf's Q range; one the unit holds keeps its Q.
        QString text;
        double q = 0;
        if (shelfQLimited(m_qEdit->text(), &text, &q)) {
            m_qEdit->setText(text);
            m_eqParams.q = q;
        }
    }
    restyleEdits();
}

void CCEQGainRowBase::onKindIndexChanged(int index)
{
    qDebug() << (QByteArray(className()) + "::onKindIndexChanged").constData() << " band: " << m_bandNo
             << " index: " << index;
    m_kindBox->setToolTip(m_kindBox->itemData(index).toString());
    applyKindLimits(index, true);
    m_eqParams.kind = index;
    emitEqChange();
    setTextHighlight(index != 0);
}

void CCEQGainRowBase::commitFreq(double value, bool parsed, bool fromStep)
{
    if (!parsed || value < kBandFreqMin)
        value = kBandFreqMin;
    else if (value > kBandFreqMax)
        value = kBandFreqMax;
    const bool changed = int(value) != m_eqParams.freq;
    m_eqParams.freq = int(value);
    m_freqEdit->setText(QString::number(m_eqParams.freq));
    // Return and the focus leaving both finish an edit: a band the unit holds is not sent again.
    if (changed || fromStep)
        emitEqChange();
    if (fromStep || m_freqEdit->hasFocus())
        m_freqEdit->selectAll();
    if (fromStep || takeMark(FreqField))
        setTextHighlight(m_freqEdit->text() != QString::number(double(defaultFreq()), 'g', 6));
}

void CCEQGainRowBase::commitQ(double value, bool parsed, bool fromStep)
{
    const double limit = (m_kindBox->currentIndex() == 1 || m_kindBox->currentIndex() == 2) ? kShelfQMax : kBandQMax;
    const int before = qToCode(m_eqParams.q);
    if (!parsed) {
        m_qEdit->setText(QStringLiteral("4.32"));
        m_eqParams.q = kDefaultQ;
    } else if (value > limit) {
        m_qEdit->setText(QString::number(limit, 'f', 2));
        m_eqParams.q = limit;
    } else if (value < kBandQMin) {
        m_qEdit->setText(QString::number(kBandQMin, 'f', 2));
        m_eqParams.q = kBandQMin;
    } else {
        m_eqParams.q = sentQ(value);
        m_qEdit->setText(qText(m_eqParams.q));
    }
    if (qToCode(m_eqParams.q) != before || fromStep)
        emitEqChange();
    if (fromStep || m_qEdit->hasFocus())
        m_qEdit->selectAll();
    if (fromStep || takeMark(QField))
        setTextHighlight(m_qEdit->text() != QLatin1String("4.32"));
}

void CCEQGainRowBase::commitGain(double value, bool parsed, bool fromStep, bool selectAfter)
{
    if (!parsed)
        value = 0.0;
    else if (value > kBandGainMax)
        value = kBandGainMax;
    else if (value < -kBandGainMax)
        value = -kBandGainMax;
    const bool changed = gainToCode(value) != gainToCode(m_eqParams.gain);
    m_eqParams.gain = sentGain(value);
    m_gainEdit->setText(gainText(m_eqParams.gain));
    if (changed || fromStep) {
        emitEqChange();
        emit gainChange(m_eqParams.gain);
    }
    if (selectAfter && (fromStep || m_gainEdit->hasFocus()))
        m_gainEdit->selectAll();
    if (fromStep || takeMark(GainField))
        setTextHighlight(m_gainEdit->text() != QLatin1String("0.0"));
}

void CCEQGainRowBase::onLineEditFreqChange()
{
    qDebug() << (QByteArray(className()) + "::onLineEditFreqChange").constData() << " band: " << m_bandNo
             << " text: " << m_freqEdit->text();
    bool ok = false;
    const double v = parseNumber(m_freqEdit->text(), &ok);
    commitFreq(v, ok, false);
}

void CCEQGainRowBase::onLineEditQchange()
{
    qDebug() << (QByteArray(className()) + "::onLineEditQchange").constData() << " band: " << m_bandNo
             << " text: " << m_qEdit->text();
    bool ok = false;
    const double v = parseNumber(m_qEdit->text(), &ok);
    commitQ(v, ok, false);
}

void CCEQGainRowBase::onLineEditGainChange()
{
    qDebug() << (QByteArray(className()) + "::onLineEditGainChange").constData() << " band: " << m_bandNo
             << " text: " << m_gainEdit->text();
    bool ok = false;
    const double v = parseNumber(m_gainEdit->text(), &ok);
    commitGain(v, ok, false, true);
}

void CCEQGainRowBase::onScaleChange(double scale)
{
    const double gain = sentGain(kBandGainMax - 2.0 * kBandGainMax * scale);
    qDebug() << (QByteArray(className()) + "::onScaleChange").constData() << " band: " << m_bandNo
             << " scale: " << scale;
    m_gainEdit->setText(gainText(gain));
    m_eqParams.gain = gain;
    emitEqChange();
    setTextHighlight(gain != 0.0);
}

void CCEQGainRowBase::onByPassChanged(bool flg)
{
    qDebug() << (QByteArray(className()) + "::onByPassChanged").constData() << " band: " << m_bandNo << " flg: " << flg;
    m_eqParams.bypass = flg;
    emitEqChange();
}

void CCEQGainRowBase::onEqReset(int)
{
    emit eqReset();
}

void CCEQGainRowBase::onGraphOrParamEq(bool flg)
{
    m_graphMode = flg;
    for (QLineEdit* e : {m_freqEdit, m_qEdit}) {
        e->setEnabled(!flg);
        e->setFocusPolicy(flg ? Qt::NoFocus : Qt::ClickFocus);
    }
    restyleEdits();
}

void CCEQGainRowBase::setKind(int kind)
{
    if (kind < 0 || kind >= m_kindBox->count()) {
        qDebug() << (QByteArray(className()) + "::setKind failed, invalid kind :").constData() << kind;
        return;
    }
    {
        const QSignalBlocker block(m_kindBox);
        m_kindBox->setCurrentIndex(kind);
    }
    m_kindBox->setToolTip(m_kindBox->itemData(kind).toString());
    applyKindLimits(kind, false);
    m_eqParams.kind = kind;
}

void CCEQGainRowBase::setFreq(int freq)
{
    freq = setterFreq(freq);
    m_freqEdit->setText(freqText(freq));
    m_eqParams.freq = freq;
}

void CCEQGainRowBase::setQ(double q)
{
    q = setterQ(m_input, q);
    m_qEdit->setText(qText(q));
    m_eqParams.q = q;
}

void CCEQGainRowBase::setGain(double gain)
{
    gain = setterGain(gain);
    m_eqParams.gain = gain;
    m_gainEdit->setText(shownGainText());
    emit gainChange(gain);
}

QString CCEQGainRowBase::shownGainText() const
{
    // A gain the unit or a file holds far past the band's range (-3261.7 dB) cannot be shown whole in a
    // narrow column: shown where the fader stands, at the range's end. The record keeps its value.
    const QString whole = gainText(m_eqParams.gain);
    // Within the range there is nothing shorter to show: no measuring on every step of a drag.
    if (m_eqParams.gain >= -kBandGainMax && m_eqParams.gain <= kBandGainMax)
        return whole;
    if (fitsNarrow(m_gainEdit, whole))
        return whole;
    return gainText(std::clamp(m_eqParams.gain, -kBandGainMax, kBandGainMax));
}

void CCEQGainRowBase::takeOver(const EqBandState& band)
{
    // The setters again, the kind first.
    const EqBandParam& p = band.params();
    if (p.kind != m_eqParams.kind)
        setKind(p.kind);
    setQ(p.q);
    setFreq(p.freq);
    if (band.gainSet())
        setGain(p.gain);
    if (p.bypass)
        setBypass(true);
    m_savedBypass = band.savedBypass();
    for (Field f : {FreqField, QField, GainField})
        putMark(f, band.textChanged(f));
}

void CCEQGainRowBase::setBypass(bool flg)
{
    m_eqParams.bypass = flg;
    emit bypassChange(flg);
}

void CCEQGainRowBase::setIndexText(const QString& text)
{
    m_indexLabel->setText(text);
}

bool CCEQGainRowBase::keyOrWheelOnEdit(QLineEdit* edit, Field field, QEvent* event)
{
    const bool focused = edit->hasFocus();
    // The input row steps Q and gain whenever the edit has the focus, read-only or not.
    const bool mayStep = field == FreqField || m_input ? focused : focused && writable(edit);
    auto step = [&](int direction) {
        bool ok = false;
        const double v = parseNumber(edit->text(), &ok);
        if (field == FreqField)
            commitFreq(ok ? v + direction : v, ok, true);
        else if (field == QField)
            commitQ(ok ? v + 0.01 * direction : v, ok, true);
        else
            commitGain(ok ? v + 0.1 * direction : v, ok, true, true);
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        edit->selectAll();
        return true;
    case QEvent::Wheel:
        if (mayStep)
            step(static_cast<QWheelEvent*>(event)->angleDelta().y() > 0 ? 1 : -1);
        event->accept();
        return true;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (field == FreqField || m_input || mayStep)
                step(key->key() == Qt::Key_Up ? 1 : -1);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
            // Travels up to the row, where the table moves to the next band.
            key->ignore();
            return true;
        case Qt::Key_Enter:
        case Qt::Key_Return:
            // Kept from the edit, whose own finish would come again when the focus leaves: the
            // value is applied here, once.
            if (field == FreqField)
                onLineEditFreqChange();
            else if (field == QField)
                onLineEditQchange();
            else
                onLineEditGainChange();
            key->accept();
            return true;
        case Qt::Key_Comma:
            if (field == FreqField)
                return false;
            edit->insert(QStringLiteral("."));
            return true;
        default:
            return false;
        }
    }
    default:
        return false;
    }
}

bool CCEQGainRowBase::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_freqEdit || watched == m_qEdit || watched == m_gainEdit) {
        auto* edit = static_cast<QLineEdit*>(watched);
        if (event->type() == QEvent::Resize)
            restyleEdit(edit);
        if (!m_input && !edit->isEnabled())
            return QWidget::eventFilter(watched, event);
        const Field field = edit == m_freqEdit ? FreqField : edit == m_qEdit ? QField : GainField;
        if (keyOrWheelOnEdit(edit, field, event))
            return true;
        return QWidget::eventFilter(watched, event);
    }
    if (watched == m_slider && event->type() == QEvent::Wheel) {
        if (m_input || writable(m_gainEdit)) {
            bool ok = false;
            const double v = parseNumber(m_gainEdit->text(), &ok);
            const int direction = static_cast<QWheelEvent*>(event)->angleDelta().y() > 0 ? 1 : -1;
            commitGain(ok ? v + 0.1 * direction : v, ok, true, false);
        }
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CCEQGainRowBase::paintEvent(QPaintEvent*)
{
    if (!m_input) {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x33, 0x33, 0x33));
    }
    layoutChildren();
    // A value set while its signals were blocked, or before its field had its width.
    restyleEdits();
}

void CCEQGainRowBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutChildren();
    // A gain set before the field had its width, or shown at the range's end in a narrower one.
    const QString shown = m_gainEdit->text();
    const QString wanted = shownGainText();
    if (!m_gainEdit->hasFocus() && shown != wanted
        && (shown == gainText(m_eqParams.gain)
            || shown == gainText(std::clamp(m_eqParams.gain, -kBandGainMax, kBandGainMax)))) {
        const QSignalBlocker quiet(m_gainEdit);
        m_gainEdit->setText(wanted);
    }
    restyleEdits();
}

// ---- output row ----

CCEQGainSingleCh::CCEQGainSingleCh(QWidget* parent)
    : CCEQGainRowBase(false, parent)
{
    setProperty("TextHL", false);
    connect(m_slider, &CCEQVolSlider::gainChange, this, [this](double gain) { setTextHighlight(gain != 0.0); });
    for (QLineEdit* e : {m_freqEdit, m_qEdit, m_gainEdit})
        connect(e, &QLineEdit::textChanged, this, &CCEQGainSingleCh::onLineEditTextChanged);
    finishSetup(kindCodes(), kindNames());
}

CCEQGainSingleCh::~CCEQGainSingleCh()
{
    detachEdits();
}

QStringList CCEQGainSingleCh::kindCodes()
{
    return {tr("PK"), tr("LS"), tr("HS"), tr("NF"), tr("AP1"), tr("AP2")};
}

QStringList CCEQGainSingleCh::kindNames()
{
    return {tr("Peaking"), tr("Low shelving"), tr("High shelving"), tr("Notch"), tr("1' Ord.allpass"),
        tr("2' Ord.allpass")};
}

void CCEQGainSingleCh::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateKinds(kindCodes(), kindNames());
    CCEQGainRowBase::changeEvent(event);
}

bool CCEQGainSingleCh::isHighlighted() const
{
    return m_textLit;
}

void CCEQGainSingleCh::setTextHighlight(bool on)
{
    if (m_textLit == on)
        return;
    m_textLit = on;
    setProperty("TextHL", on);
    setLook(m_indexLabel, on ? "lit" : "plain");
}

void CCEQGainSingleCh::setIndexText(const QString& text)
{
    m_indexLabel->setText(text);
    m_bandNo = text.toInt();
}

bool CCEQGainSingleCh::takeMark(Field field)
{
    const bool was = m_marks[field];
    m_marks[field] = false;
    return was;
}

void CCEQGainSingleCh::onLineEditTextChanged(QString)
{
    const QObject* s = sender();
    if (s == m_freqEdit)
        m_marks[FreqField] = true;
    else if (s == m_qEdit)
        m_marks[QField] = true;
    else if (s == m_gainEdit)
        m_marks[GainField] = true;
}

void CCEQGainSingleCh::onSaveRestoreAllGain(bool flg)
{
    if (!flg) {
        m_savedBypass = m_eqParams.bypass;
        setBypass(true);
    } else {
        setBypass(m_savedBypass);
    }
}

void CCEQGainSingleCh::layoutChildren()
{
    const int w = width();
    const int h = height();
    m_indexLabel->setGeometry(0, 0, w, 20);
    m_kindBox->setGeometry(0, 20, w, 21);
    m_freqEdit->setGeometry(0, 41, w, 21);
    m_qEdit->setGeometry(0, 62, w, 21);
    m_gainEdit->setGeometry(0, 83, w, 21);
    m_slider->setGeometry(0, 104, w, std::max(h - 114, 0));
    m_bypassBtn->setGeometry(0, h - 20, w, 20);
}

// ---- input row ----

CCEQGainSingleCh_input::CCEQGainSingleCh_input(QWidget* parent)
    : CCEQGainRowBase(true, parent)
{
    finishSetup(kindCodes(), kindNames());
}

CCEQGainSingleCh_input::~CCEQGainSingleCh_input()
{
    detachEdits();
}

QStringList CCEQGainSingleCh_input::kindCodes()
{
    return {tr("PK"), tr("LS"), tr("HS"), tr("NF"), tr("AP1"), tr("AP2")};
}

QStringList CCEQGainSingleCh_input::kindNames()
{
    return {tr("Peaking"), tr("Low shelving"), tr("High shelving"), tr("Notch"), tr("1' Ord.allpass"),
        tr("2' Ord.allpass")};
}

void CCEQGainSingleCh_input::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateKinds(kindCodes(), kindNames());
    CCEQGainRowBase::changeEvent(event);
}

void CCEQGainSingleCh_input::layoutChildren()
{
    const int w = width();
    const int h = height();
    const int d = h / 2;
    const int e = (d - 2) / 5;
    m_indexLabel->setGeometry(0, 0, w, 20);
    m_kindBox->setGeometry(0, e, w, 21);
    m_freqEdit->setGeometry(0, 2 * e, w, 21);
    m_qEdit->setGeometry(0, 3 * e, w, 21);
    m_gainEdit->setGeometry(0, 4 * e, w, 21);
    m_slider->setGeometry(0, d, w, std::max(d - 10, 0));
    m_bypassBtn->setGeometry(0, h - 15, w, 20);
}
