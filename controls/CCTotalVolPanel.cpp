/*
 * Builds the master volume strip and keeps its edit and its fader on the same level. A level that
 * is set, typed or stepped is shown in the edit, then goes down by dBChange through the slider to
 * the ruler, which turns it into a scale and moves the handle. The ruler answers with
 * scaleAdjusted, as it does for a drag, and the panel then writes the edit again and emits
 * dBChangeForUsbTVol. So setDb() makes that signal fire too, and a listener that calls setDb()
 * from it must break the circle itself.
 */
#include "controls/CCTotalVolPanel.h"

#include "controls/LevelEntry.h"
#include "controls/NumericEntry.h"

#include <QDebug>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {
const QColor kPanelColor(0x22, 0x22, 0x22);
constexpr int kLowestDb = int(LevelEntry::kMinDb);

// The edit's text without its unit.
QString bareText(const QLineEdit* edit)
{
    // "-12dB" and a typed "-12" both give "-12", while "OFF" passes through unchanged for the
    // callers to compare.
    QString text = edit->text();
    text.remove(QStringLiteral("dB"));
    return text;
}
} // namespace

CCTotalVolSliderHandler::CCTotalVolSliderHandler(QWidget* parent)
    : CCSliderHandle(QStringLiteral(":/images/total_handler_default.png"),
        QStringLiteral(":/images/total_handler_select.png"), ReleaseOrder::SignalFirst, parent)
{ }

CCTotalVolSliderRuler::CCTotalVolSliderRuler(QWidget* parent)
    : CCFaderTrack(new CCTotalVolSliderHandler, CCTotalVolSliderHandler::kSize, Direction::OneAtTop, parent)
{
    connect(handle(), &CCTotalVolSliderHandler::mouseMoveSig, this, &CCTotalVolSliderRuler::onMouseMoveSlot);
    connect(handle(), &CCTotalVolSliderHandler::mouseMoveDoneSig, this, &CCTotalVolSliderRuler::onMouseMoveDoneSlot);
}

void CCTotalVolSliderRuler::onMouseMoveSlot(int distanceY)
{
    // The scale is read from the place dragHandle() returns, not from the raw mouse distance.
    const int y = dragHandle(distanceY);
    m_scale = scaleForY(y);
    // A drag also renews the stored scale, so a later OnResetScale(false) returns to the last
    // place chosen by hand.
    m_storedScale = m_scale;
    qDebug() << "CCTotalVolSliderRuler::onMouseMoveSlot"
             << " y: " << y << " scale: " << m_scale;
    emit scaleAdjusted(m_scale);
    update();
}

void CCTotalVolSliderRuler::onMouseMoveDoneSlot()
{
    qDebug() << "CCTotalVolSliderRuler::onMouseMoveDoneSlot"
             << " scale: " << m_scale;
    endDrag();
}

void CCTotalVolSliderRuler::OnResetScale(bool flg)
{
    qDebug() << "CCTotalVolSliderRuler::OnResetScale"
             << " flg: " << flg;
    // True parks the fader at the bottom and remembers where it was; false brings it back. From
    // 0.75, true stores 0.75 and goes to 0.0, and false returns to 0.75. Calls should alternate: a
    // second true stores 0.0 over the remembered place.
    if (flg) {
        m_storedScale = m_scale;
        m_scale = 0.0;
    } else {
        // A stored 0.0 would leave the fader at the bottom, so the way back then leads to the top,
        // 0 dB.
        m_scale = m_storedScale == 0.0 ? 1.0 : m_storedScale;
    }
    placeHandle();
    emit scaleAdjusted(m_scale);
    update();
}

void CCTotalVolSliderRuler::ondBchange(int db)
{
    qDebug() << "CCTotalVolSliderRuler::ondBchange"
             << " db: " << db;
    // Level to scale, linear over the 60 dB range: -15 gives 1 - 0.25 = 0.75, 0 gives 1.0 and -60
    // gives 0.0. The clamp keeps levels outside the range at the ends of the track.
    m_scale = std::clamp(1.0 - db / LevelEntry::kMinDb, 0.0, 1.0);
    m_storedScale = m_scale;
    placeHandle();
    // Sent for levels from outside as well as for drags; this is the echo that reaches
    // CCTotalVolPanel::onScaleAdjusted().
    emit scaleAdjusted(m_scale);
    update();
}

void CCTotalVolSliderRuler::paintEvent(QPaintEvent*)
{
    if (parentWidget())
        resize(CCTotalVolSliderHandler::kSize, parentWidget()->height());
    const int w = width();
    const int h = height();
    const int half = CCTotalVolSliderHandler::kSize / 2;
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 8));
    // The groove stops half a handle short of both ends, where the handle's centre lies at the
    // ends of its travel.
    painter.drawLine(w / 2, half, w / 2, h - half);
    painter.setPen(QPen(QColor(0xFF, 0x69, 0x00), 2));
    // The coloured part runs from the handle's centre down to the bottom and so grows with the
    // level.
    painter.drawLine(w / 2, m_handle->y() + half, w / 2, h - half);
}

CCTotalVolSlider::CCTotalVolSlider(QWidget* parent)
    : QWidget(parent)
    , m_ruler(new CCTotalVolSliderRuler(this))
{
    // Clicked, the fader takes the focus: where its window scrolls, the wheel moves a clicked fader only.
    setFocusPolicy(Qt::ClickFocus);
    // The slider does no arithmetic of its own: its slots emit signals, and these connections
    // carry them to the ruler and the ruler's scale back up.
    connect(this, &CCTotalVolSlider::resetScale, m_ruler, &CCTotalVolSliderRuler::OnResetScale);
    connect(m_ruler, &CCTotalVolSliderRuler::scaleAdjusted, this, &CCTotalVolSlider::onScaleAdjusted);
    connect(this, &CCTotalVolSlider::dBChange, m_ruler, &CCTotalVolSliderRuler::ondBchange);
}

void CCTotalVolSlider::onScaleAdjusted(double scale)
{
    emit scaleAdjusted(scale);
}

void CCTotalVolSlider::ondBchange(int db)
{
    emit dBChange(db);
}

void CCTotalVolSlider::resetScaleSlot(bool flg)
{
    emit resetScale(flg);
}

void CCTotalVolSlider::resizeEvent(QResizeEvent* event)
{
    m_ruler->resize(CCTotalVolSliderHandler::kSize, height());
    event->accept();
}

void CCTotalVolSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(kPanelColor);
    painter.setBrush(kPanelColor);
    painter.drawRect(0, 0, width(), height());
    painter.setPen(QPen(QColor(0x99, 0x99, 0x99), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setFamily(QStringLiteral("\"Microsoft YaHei\""));
    painter.setFont(font);
    // 34 is the handle's size, and the marks start at 17, half of it, so they line up with the
    // handle's centre.
    const double span = height() - 34;
    for (int i = 1; i <= 11; ++i) {
        // Twelfths are 5 dB apart; the fourth and the eighth fall on -20 and -40, which get the
        // longer labelled marks below.
        if (i == 4 || i == 8)
            continue;
        const int y = static_cast<int>(17 + i * span / 12);
        painter.drawLine(28, y, 32, y);
    }
    const char* const labels[] = {"0", "-20", "-40", "OFF"};
    for (int i = 0; i <= 3; ++i) {
        // With a height of 274 the span is 240, which puts the four labelled marks at 17, 97, 177
        // and 257.
        const int y = static_cast<int>(17 + i * span / 3);
        painter.drawLine(28, y, 36, y);
        painter.drawText(QPoint(40, static_cast<int>(17 + i * span / 3 + 5)), QString::fromLatin1(labels[i]));
    }
}

CCTotalVolPanel::CCTotalVolPanel(QWidget* parent)
    : QWidget(parent)
    , m_caption(new QLabel(tr("总音量"), this))
    , m_edit(new QLineEdit(QStringLiteral("0dB"), this))
    , m_slider(new CCTotalVolSlider(this))
    , m_muteBtn(new QPushButton(this))
{
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setFixedHeight(28);
    m_caption->setStyleSheet(QStringLiteral("background-color:#222222;color:#cccccc;font:12px \"Microsoft YaHei\";"));
    m_edit->setAlignment(Qt::AlignCenter);
    m_edit->setStyleSheet(QStringLiteral("background-color:#1f1f1f;color:#ffffff;border:0px solid "
                                         "rgba(31,31,31,0);font: 12px \"Microsoft YaHei\";"));
    // No layout manages the children, so the edit gets its height here; layoutChildren() changes
    // its width and reads that height.
    m_edit->resize(m_edit->sizeHint());
    m_muteBtn->setCheckable(true);
    m_muteBtn->setStyleSheet(QStringLiteral(
        "QPushButton{background-color:#333333;border-radius:5px;height:20;image:url(:/images/close_volume_white.png);}"
        "QPushButton::checked{background-color:#FF5A00;border-radius:5px;height:20;image:url(:/images/"
        "close_volume_black.png);};"));
    // clicked comes from the user, not from setChecked(), so setMuteChecked() does not send the
    // mute out again.
    connect(m_muteBtn, &QPushButton::clicked, this, &CCTotalVolPanel::onMuteBtnClicked);
    connect(m_slider, &CCTotalVolSlider::scaleAdjusted, this, &CCTotalVolPanel::onScaleAdjusted);
    // textEdited is not emitted by setText(), so the levels written by the panel itself do not
    // count as editing.
    connect(m_edit, &QLineEdit::textEdited, this, [this] { m_editing = true; });
    connect(m_edit, &QLineEdit::editingFinished, this, &CCTotalVolPanel::onLeDBEdit);
    connect(this, &CCTotalVolPanel::dBChange, m_slider, &CCTotalVolSlider::ondBchange);
    m_edit->installEventFilter(this);
    m_slider->installEventFilter(this);
    m_muteBtn->installEventFilter(this);
}

int CCTotalVolPanel::scaleToLevel(double scale)
{
    // The half step rounds to the nearest whole dB, as the cast cuts towards zero: 0.75 gives
    // -15.5 and then -15. It also keeps a level intact on its way through the scale and back,
    // where a result just above -20 would otherwise become -19.
    if (scale == 0.0)
        return kLowestDb;
    // The half step rounds to the nearest whole dB, as the cast cuts towards zero: 0.75 gives
    // -15.5 and then -15. It also keeps a level intact on its way to a scale and back, where a
    // result like -19.999 would otherwise become -19.
    return static_cast<int>((1.0 - scale) * LevelEntry::kMinDb - 0.5);
}

void CCTotalVolPanel::showLevel(int level)
{
    m_edit->setText(level <= kLowestDb ? QStringLiteral("OFF") : QString::number(level) + QStringLiteral("dB"));
}

CCTotalVolPanel::~CCTotalVolPanel()
{
    // Closing the widget takes the focus from the edit, which would finish its editing here.
    m_edit->disconnect(this);
    // The children are deleted later, by the QWidget destructor, so events of the edit must no
    // longer lead into this panel's filter either.
    m_edit->removeEventFilter(this);
}

void CCTotalVolPanel::setDb(int dB)
{
    // A level that arrives while the user types is dropped, not kept for later; what the user
    // enters then decides.
    if (m_editing)
        return;
    // The unit's word holds levels far below what the fader shows: shown at the fader's end, on
    // every path (the slider reports its place back as a level).
    dB = std::clamp(dB, kLowestDb, 0);
    showLevel(dB);
    emit dBChange(dB);
}

int CCTotalVolPanel::getDb() const
{
    const QString text = bareText(m_edit);
    if (text == QLatin1String("OFF"))
        return kLowestDb;
    // toInt() gives 0 for text that is not a whole number, so a half-typed "-" reads as 0.
    return text.toInt();
}

void CCTotalVolPanel::setMuteChecked(bool on)
{
    m_muteBtn->setChecked(on);
}

void CCTotalVolPanel::onScaleAdjusted(double scale)
{
    int level = 0;
    // A scale of exactly 0.0 reads OFF; this also rewrites the edit after each echo from the
    // ruler.
    if (scale == 0.0) {
        level = kLowestDb;
        m_edit->setText(tr("OFF"));
    } else {
        level = scaleToLevel(scale);
        m_edit->setText(QString::number(level) + QStringLiteral("dB"));
    }
    qDebug() << "CCTotalVolPanel::onScaleAdjusted"
             << " dB: " << level;
    emit dBChangeForUsbTVol(level);
}

void CCTotalVolPanel::onMuteBtnClicked(bool flg)
{
    qDebug() << "CCTotalVolPanel::onMuteBtnClicked"
             << " isMute: " << flg;
    emit TotalMuteForUsbTVol(flg);
}

void CCTotalVolPanel::onLeDBEdit()
{
    // Cleared before the signals go out, so a setDb() made in answer to them is not dropped.
    m_editing = false;
    const QString text = bareText(m_edit);
    double v = 0.0;
    int level = 0;
    // The number is clamped, then cut to whole dB: "-12.7dB" gives -12, "5" gives 0 and "-80"
    // gives -60, shown as OFF. Text that is neither a number nor OFF leaves the level at 0.
    if (NumericEntry::parseNumber(text, &v))
        level = static_cast<int>(std::clamp(v, LevelEntry::kMinDb, 0.0));
    else if (text == QLatin1String("OFF"))
        level = kLowestDb;
    showLevel(level);
    qDebug() << "CCTotalVolPanel::onLeDBEdit"
             << " dB: " << level;
    emit dBChange(level);
    emit dBChangeForUsbTVol(level);
    // After Return the edit still has the focus, and selecting the text lets the next typing
    // replace it; after a loss of focus nothing is selected.
    if (m_edit->hasFocus())
        m_edit->selectAll();
}

void CCTotalVolPanel::step(bool up)
{
    const QString text = bareText(m_edit);
    double v = 0.0;
    int level = 0;
    if (NumericEntry::parseNumber(text, &v)) {
        // The fraction is cut before the step, so "-12.7" goes up to -11. The limits are applied
        // while n is still a double, which keeps a huge typed number from overflowing the int.
        const double n = std::trunc(v) + (up ? 1 : -1);
        level = n < kLowestDb ? kLowestDb : static_cast<int>(std::min(0.0, n));
    } else if (text == QLatin1String("OFF")) {
        // OFF counts as -60: one step up gives -59, and a step down stays.
        level = up ? kLowestDb + 1 : kLowestDb;
    }
    showLevel(level);
    qDebug() << "CCTotalVolPanel::step"
             << " dB: " << level;
    emit dBChange(level);
    emit dBChangeForUsbTVol(level);
}

bool CCTotalVolPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_edit->selectAll();
            // The press stops here, as the edit's own handling would set the cursor and undo the
            // selection.
            return true;
        case QEvent::Wheel:
        case QEvent::KeyPress: {
            const int stepBy = NumericEntry::stepOf(event);
            // Keys that are no step go on to the edit as ordinary typing.
            if (stepBy == 0)
                break;
            step(stepBy > 0);
            m_edit->selectAll();
            event->accept();
            return true;
        }
        default:
            break;
        }
    } else if (watched == m_slider && event->type() == QEvent::Wheel) {
        qDebug() << "slider wheel";
        step(NumericEntry::stepOf(event) > 0);
        event->accept();
        return true;
    } else if (watched == m_muteBtn && event->type() == QEvent::MouseMove) {
        // A button lifts and sinks as a held pointer leaves and enters it; without the moves it
        // keeps its pressed look.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CCTotalVolPanel::layoutChildren()
{
    const int w = width();
    const int h = height();
    const int fixedWidth = std::max(w - 5, 0);
    m_caption->setFixedWidth(fixedWidth);
    m_edit->setFixedWidth(fixedWidth);
    m_slider->setFixedWidth(fixedWidth);
    m_muteBtn->setFixedWidth(fixedWidth);
    // A tenth of the height left under caption and edit, at most 30. With h 400, a caption of 28
    // and an edit of 22, that is 35, cut to 30; the slider then gets 310 and ends at 360, where
    // the button starts, with 10 left below it. The lower bound of 0 covers a panel too small for
    // its parts.
    const int muteHeight
        = std::max(0, static_cast<int>(std::min(30.0, (h - m_edit->height() - m_caption->height()) / 10.0)));
    m_muteBtn->setFixedHeight(muteHeight);
    m_caption->move(0, 0);
    m_edit->move(0, m_caption->height());
    m_slider->setFixedHeight(std::max(0, h - m_caption->height() - m_edit->height() - muteHeight - 10));
    m_slider->move(0, m_caption->height() + m_edit->height());
    m_muteBtn->move(0, h - muteHeight - 10);
}

void CCTotalVolPanel::resizeEvent(QResizeEvent* event)
{
    layoutChildren();
    event->accept();
}

void CCTotalVolPanel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setPen(kPanelColor);
    painter.setBrush(kPanelColor);
    painter.drawRect(0, 0, width(), height());
    // With nothing changed these calls move nothing, so painting does not set off further paints.
    layoutChildren();
    event->accept();
}

void CCTotalVolPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_caption->setText(tr("总音量"));
    QWidget::changeEvent(event);
    update();
}

void CCTotalVolPanel::enterEvent(QEvent* event)
{
    setCursor(Qt::ArrowCursor);
    QWidget::enterEvent(event);
}
