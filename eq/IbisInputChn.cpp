/*
 * Binds the controls of one channel strip to a single set of values: level in dB, delay in
 * samples, unit and active state. Panel pushes come in through the setters, which store the value
 * and redraw the controls. User edits from boxes, wheel, keys, fader and buttons end in handlers
 * that store the value, refresh the display and emit a signal with the channel number. The event
 * filter turns wheel and key input into single steps before the boxes see it. Set the channel
 * before pushing mute or phase masks, because it selects the bit that is read.
 */
#include "eq/IbisInputChn.h"

#include "controls/CCChnBtn.h"
#include "controls/CCChnVolSlider.h"
#include "controls/CCDelayUnitBtn.h"
#include "controls/ChannelTables.h"
#include "controls/DelayUnits.h"
#include "controls/LevelEntry.h"

#include <QDebug>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QWheelEvent>
#include <cmath>

namespace {
const char* const kBoxStyle = "background-color:rgb(31,31,31);color:#ffffff;font:10px \"Microsoft YaHei\";border:0px;";
const char* const kMuteOff = "border-radius:4px;border:1px solid rgb(0,0,0);background-color:rgb(77,73,73);"
                             "width:16px;height:16px;image:url(:/images/chn_mute_default.png);";
const char* const kMuteOn = "border-radius:4px;border:1px solid rgb(0,0,0);background-color:#FF5A00;width:16px;"
                            "height:16px;image:url(:/images/chn_mute_active.png);";
QString phaseStyle(bool inverted, int fontPx)
{
    // The two-string arg call fills %1 and %2 in one pass, and the second call then fills %3, the
    // lowest marker left.
    return QStringLiteral("QPushButton{border-radius:3px;border:1px solid rgb(0,0,0);background-color:%1;color:%2;"
                          "font:%3px \"Microsoft YaHei\";}\n")
        .arg(inverted ? QStringLiteral("#222222") : QStringLiteral("#4D4949"),
            inverted ? QStringLiteral("#0060FF") : QStringLiteral("#999999"))
        .arg(fontPx);
}
constexpr double kMinDb = LevelEntry::kMinDb;
} // namespace

IbisInputChn::IbisInputChn(QWidget* parent)
    : QWidget(parent)
{
    m_dB = new QLineEdit(this);
    m_delayln = new QLineEdit(this);
    m_chnBtn = new CCChnBtn(this);
    m_slider = new CCChnVolSlider(this);
    m_muteBtn = new QPushButton(this);
    m_phaseBtn = new QPushButton(this);
    m_delayUnits = new CCDelayUnitBtn(this);

    m_dB->setText(QStringLiteral("0.0dB"));
    m_dB->setAlignment(Qt::AlignCenter);
    m_dB->setStyleSheet(QLatin1String(kBoxStyle));
    m_muteBtn->setStyleSheet(QLatin1String(kMuteOff));
    m_muteBtn->setCheckable(true);
    m_phaseBtn->setText(tr("正相"));
    m_phaseBtn->setStyleSheet(phaseStyle(false, 11));
    m_phaseBtn->setCheckable(true);
    m_phaseBtn->setChecked(false);
    m_delayln->setText(QStringLiteral("0.000"));
    m_delayln->setAlignment(Qt::AlignCenter);
    m_delayln->setStyleSheet(QLatin1String(kBoxStyle));

    connect(m_chnBtn, &CCChnBtn::checkChange, this, &IbisInputChn::onChannelSelect);
    connect(m_muteBtn, &QPushButton::clicked, this, &IbisInputChn::onMuteBtnClicked);
    connect(m_phaseBtn, &QPushButton::clicked, this, &IbisInputChn::onBtnPhaseClick);
    // The fader reports through scaleAdjusted and is driven through dBchange, so onScaleAdjusted
    // must not emit dBchange or the fader would be moved by its own report.
    connect(m_slider, &CCChnVolSlider::scaleAdjusted, this, &IbisInputChn::onScaleAdjusted);
    connect(this, &IbisInputChn::chnBtnDisActive, m_chnBtn, &CCChnBtn::onDisActive);
    // The button's choice is only relayed here. m_unit and the delay text change when setUnit is
    // called.
    connect(m_delayUnits, &CCDelayUnitBtn::unitChange, this, &IbisInputChn::unitChange);
    connect(m_dB, &QLineEdit::editingFinished, this, &IbisInputChn::onChangeDb);
    connect(m_delayln, &QLineEdit::editingFinished, this, &IbisInputChn::onDelayChange);
    connect(this, &IbisInputChn::dBchange, m_slider, &CCChnVolSlider::dBchange);
    connect(m_chnBtn, &CCChnBtn::changeChnNameSig, this, &IbisInputChn::chNameEdit);
    // The filters let this strip see wheel, mouse and key events before the boxes and the fader
    // handle them.
    m_dB->installEventFilter(this);
    m_slider->installEventFilter(this);
    m_delayln->installEventFilter(this);
}

// A focused box reports the end of its editing while it is destroyed; by then the strip is gone.
IbisInputChn::~IbisInputChn()
{
    // Drops the connections from the box to this strip, so a late editingFinished cannot run a
    // handler that reads members already destroyed.
    m_dB->disconnect(this);
    m_delayln->disconnect(this);
}

void IbisInputChn::setChannel(int ch)
{
    m_chn = ch;
    m_chnBtn->setChannel(ch);
}

void IbisInputChn::setChnName(QString name)
{
    m_chnBtn->setName(name);
}

void IbisInputChn::setActived()
{
    m_actived = true;
    m_chnBtn->setActived();
    update();
}

void IbisInputChn::showDb()
{
    m_dB->setText(LevelEntry::text(m_dBValue, tr("OFF")));
}

void IbisInputChn::setDb(double dB)
{
    m_dBValue = dB;
    m_dB->setText(LevelEntry::text(dB, QStringLiteral("OFF")));
    // Moves the fader along. ChdBchangeForUsb is left out, since this value was pushed in and is
    // not a user edit.
    emit dBchange(dB);
}

void IbisInputChn::showDelay()
{
    m_delayln->setText(DelayUnits::samplesToText(m_delay, m_unit));
}

void IbisInputChn::setDelay(int samples)
{
    // The delay is held in samples whatever unit is shown, so changing the unit alters the text
    // and never the stored value.
    m_delay = qBound(0, samples, kMaxDelay);
    showDelay();
}

void IbisInputChn::setUnit(int unit)
{
    m_delayUnits->onUnitChange(unit);
    // Must be stored before showDelay, which converts with m_unit.
    m_unit = unit;
    showDelay();
}

void IbisInputChn::setChnMute(int mask)
{
    // The mask has one bit per channel: channel 2 tests the value 4, so a mask of 5 mutes channels
    // 0 and 2.
    const bool on = mask & (1 << m_chn);
    // setChecked does not emit clicked, so a pushed state does not come back as muteChange.
    m_muteBtn->setChecked(on);
    m_muteBtn->setStyleSheet(QLatin1String(on ? kMuteOn : kMuteOff));
}

void IbisInputChn::setChnPhase(int mask)
{
    const bool on = mask & (1 << m_chn);
    m_phaseBtn->setChecked(on);
    m_phaseBtn->setText(on ? tr("反相") : tr("正相"));
    m_phaseBtn->setStyleSheet(phaseStyle(on, 11));
}

// Text that cannot be parsed leaves the level as it was, and showDb then puts the old value back
// in the box. A parsed level is first held between kMinDb and 0, so an entry of 5 becomes 0 dB.
void IbisInputChn::onChangeDb()
{
    const double before = m_dBValue;
    double v = 0;
    if (LevelEntry::parse(m_dB->text(), &v))
        m_dBValue = LevelEntry::sentLevel(qBound(kMinDb, v, 0.0));
    showDb();
    // Return and the focus leaving both finish an edit: the level the unit holds is not sent again.
    if (LevelEntry::code(m_dBValue) == LevelEntry::code(before))
        return;
    qDebug() << "IbisInputChn::onChangeDb"
             << " ch: " << m_chn << " dB: " << m_dBValue;
    emit dBchange(m_dBValue);
    emit ChdBchangeForUsb(m_chn, m_dBValue);
}

void IbisInputChn::stepDb(bool up, bool selectAfter)
{
    // The step starts from the text in the box, so a number typed but not yet confirmed is its
    // starting point. The new level is stored at once, so the editingFinished that follows finds
    // the same code and sends nothing.
    LevelEntry::step(m_dB->text(), up, tr("OFF"), &m_dBValue);
    showDb();
    emit dBchange(m_dBValue);
    emit ChdBchangeForUsb(m_chn, m_dBValue);
    if (selectAfter)
        m_dB->selectAll();
}

// The scale runs downwards from the top of the fader: 0 is 0 dB, 0.25 is -15 dB before sentLevel,
// and 1 or more is exactly kMinDb.
void IbisInputChn::onScaleAdjusted(double scale)
{
    m_dBValue = scale >= 1.0 ? kMinDb : LevelEntry::sentLevel(kMinDb * scale);
    showDb();
    qDebug() << "IbisInputChn::onScaleAdjusted"
             << " ch: " << m_chn << " dB: " << m_dBValue;
    emit ChdBchangeForUsb(m_chn, m_dBValue);
}

void IbisInputChn::onDelayChange()
{
    const int old = m_delay;
    bool ok = false;
    const double v = m_delayln->text().trimmed().toDouble(&ok);
    int samples = 0;
    // Unlike the level box, an unreadable or non-finite entry does not restore the old delay but
    // sets it to 0.
    if (ok && std::isfinite(v) && DelayUnits::valueToSamples(v, m_unit, &samples))
        m_delay = qBound(0, samples, kMaxDelay);
    else
        m_delay = 0;
    showDelay();
    if (m_delayln->hasFocus())
        m_delayln->selectAll();
    // Return and the focus leaving both finish an edit: the delay the unit holds is not sent again.
    if (m_delay == old)
        return;
    qDebug() << "IbisInputChn::onDelayChange"
             << " ch: " << m_chn << " samples: " << m_delay;
    // The third argument is the signed change: going from 40 to 55 samples sends 15.
    emit delayChangeForUsb(m_chn, m_delay, m_delay - old);
}

// Moves by samples, not by the unit on show. At a limit the value stays put and the signal still
// goes out with a change of 0.
void IbisInputChn::stepDelay(int step)
{
    const int old = m_delay;
    m_delay = qBound(0, m_delay + step, kMaxDelay);
    showDelay();
    emit delayChangeForUsb(m_chn, m_delay, m_delay - old);
    m_delayln->selectAll();
}

void IbisInputChn::onMuteBtnClicked(bool checked)
{
    m_muteBtn->setStyleSheet(QLatin1String(checked ? kMuteOn : kMuteOff));
    qDebug() << "IbisInputChn::onMuteBtnClicked"
             << " ch: " << m_chn << " mute: " << checked;
    emit muteChange(m_chn, checked ? 1 : 0);
}

void IbisInputChn::onBtnPhaseClick(bool)
{
    // A checkable button flips its state before it emits clicked, so isChecked already gives the
    // new phase.
    const bool on = m_phaseBtn->isChecked();
    m_phaseBtn->setText(on ? tr("反相") : tr("正相"));
    m_phaseBtn->setStyleSheet(phaseStyle(on, 10));
    qDebug() << "IbisInputChn::onBtnPhaseClick"
             << " ch: " << m_chn << " phase: " << on;
    emit phaseChange(m_chn, on ? 1 : 0);
}

void IbisInputChn::onChannelSelect(bool check)
{
    m_actived = check;
    emit channelChangeActive(m_chn);
    update();
}

void IbisInputChn::onOtherChnActive(int chnNum)
{
    // The strip that has just become active may hear its own number and must keep its highlight.
    if (chnNum == m_chn)
        return;
    m_actived = false;
    update();
    emit chnBtnDisActive();
}

bool IbisInputChn::eventFilter(QObject* watched, QEvent* event)
{
    // The fader takes wheel steps without needing focus, while the boxes below do.
    if (watched == m_slider) {
        if (event->type() == QEvent::Wheel) {
            stepDb(static_cast<QWheelEvent*>(event)->angleDelta().y() >= 1, false);
            event->accept();
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (watched != m_dB && watched != m_delayln)
        return QWidget::eventFilter(watched, event);
    auto* box = static_cast<QLineEdit*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Selects the whole value so that typing replaces it. The press is consumed, otherwise the
        // box would place its caret and lose the selection.
        box->selectAll();
        return true;
    case QEvent::Wheel: {
        // A box without focus swallows the wheel, so scrolling across the strip cannot change its
        // value.
        if (!box->hasFocus())
            return true;
        const bool up = static_cast<QWheelEvent*>(event)->angleDelta().y() >= 1;
        if (box == m_dB) {
            stepDb(up, true);
            event->accept();
            return true;
        }
        stepDelay(up ? 1 : -1);
        return false; // passed on after the step
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (box == m_dB)
                stepDb(key->key() == Qt::Key_Up, true);
            else
                stepDelay(key->key() == Qt::Key_Up ? 1 : -1);
            return true;
        case Qt::Key_Comma:
            box->insert(QStringLiteral("."));
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
            // Returning true keeps the box from moving its caret, and ignore is what lets Qt offer
            // the key to the parent.
            key->ignore(); // travels up to the panel, which moves between the strips
            return true;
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

void IbisInputChn::changeEvent(QEvent* event)
{
    // The phase label is set from code, so it has to be translated again here according to the
    // button's state.
    if (event->type() == QEvent::LanguageChange)
        m_phaseBtn->setText(m_phaseBtn->isChecked() ? tr("反相") : tr("正相"));
    else
        QWidget::changeEvent(event);
    update();
}

// Also lays out the children, so their places follow the strip's size at each repaint. Each row is
// positioned from the actual geometry of the one above, which fixes the order of these calls.
void IbisInputChn::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = width();
    const int h = height();
    const QColor outline = m_actived ? chnPaintColors[m_chn % kChannelColorCount] : QColor(0x33, 0x33, 0x33);
    p.setPen(QPen(outline, 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.setBrush(QColor(0x33, 0x33, 0x33));
    p.drawRoundedRect(rect(), 10, 10);

    m_chnBtn->setGeometry(0, 0, w, std::min(h / 8 + 2, 28));
    const int t = m_chnBtn->height() + 3;
    // Eight units share the height left: one for the level box, five for the fader, one each for
    // the mute and delay rows. The 9 is three gaps of 3 and the other 3 the bottom margin. A
    // height of 240 gives t = 31 and u = 197 / 8 = 24.625.
    const double u = (h - 3 - t - 9) / 8.0;
    m_dB->setFixedSize(w - 16, int(u));
    m_dB->move(8, t);
    // QRect::bottom() is the last row inside the rectangle, so the 1 steps past it and the 3 is
    // the gap.
    m_slider->setGeometry(8, m_dB->geometry().bottom() + 1 + 3, w - 16, int(5 * u));
    m_muteBtn->setGeometry(8, m_slider->geometry().bottom() + 1 + 3, int(1.3 * u), int(u));
    m_phaseBtn->setFixedSize(int(w - 16 - 1.3 * u), int(u));
    m_phaseBtn->move(m_muteBtn->geometry().right() + 1 + 2, m_muteBtn->y());
    m_delayUnits->setGeometry(7, m_muteBtn->geometry().bottom() + 1 + 3, int(1.3 * u + 2), int(u));
    m_delayln->setFixedSize(int(w - 16 - 1.3 * u), int(u));
    // Mute width plus 10 is the left margin of 8 and the gap of 2, which lines this box up under
    // the phase button.
    m_delayln->move(m_muteBtn->width() + 10, m_delayUnits->y());
}
