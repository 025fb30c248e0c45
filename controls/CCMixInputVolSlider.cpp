/*
 * Shows and edits one mix level as a number field beside a short horizontal fader. The ruler
 * counts attenuation, 0 and up, while the field and the cell's signals use dB, 0 and down, so the
 * sign flips where the two meet. A drag goes from the handle through the ruler's DbChange to the
 * field and out as voldBforUsb; typing and stepping change the field, move the ruler with setDB
 * and then emit voldBforUsb. setVolLevel updates both parts without emitting it.
 */
#include "controls/CCMixInputVolSlider.h"

#include "controls/LevelEntry.h"
#include "controls/NumericEntry.h"

#include <QDebug>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QWheelEvent>
#include <algorithm>

namespace {
const QColor kDisabledGrey(0x59, 0x56, 0x56);
constexpr int kLowestDb = int(LevelEntry::kMinDb);
} // namespace

CCMixSliderHandler::CCMixSliderHandler(QWidget* parent)
    : QWidget(parent)
{ }

void CCMixSliderHandler::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_enabled)
        return;
    // The position is global, because the handle moves under the pointer during the drag and local
    // positions would shift with it.
    m_pressPos = event->globalPos();
    m_pressed = true;
}

void CCMixSliderHandler::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || !m_enabled || !m_pressed)
        return;
    // This is the travel since the press, not since the last move; the ruler adds it to the place
    // where the drag began.
    emit mouseMoveSignal(static_cast<double>(event->globalPos().x() - m_pressPos.x()));
}

void CCMixSliderHandler::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    if (m_enabled)
        emit mouseMoveDone();
}

void CCMixSliderHandler::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), QPixmap(QStringLiteral(":/images/mix_handler_default.png")));
    event->accept();
}

CCMixSliderRuler::CCMixSliderRuler(QWidget* parent)
    : QWidget(parent)
    , m_handle(new CCMixSliderHandler(this))
{
    // Clicked, the fader takes the focus: where its window scrolls, the wheel moves a clicked fader only.
    setFocusPolicy(Qt::ClickFocus);
    m_handle->setGeometry(0, 0, 22, 22);
    m_handle->move(m_handlePos);
    connect(m_handle, &CCMixSliderHandler::mouseMoveSignal, this, &CCMixSliderRuler::onMouseMove);
    connect(m_handle, &CCMixSliderHandler::mouseMoveDone, this, &CCMixSliderRuler::onMouseMoveDone);
}

void CCMixSliderRuler::setEditable(bool on)
{
    m_editable = on;
    m_handle->setHandleEnabled(on);
    update();
}

void CCMixSliderRuler::onMouseMove(double distance)
{
    // The handle's centre sits 6 px right of its left edge: 1 px per dB from 0 to the lowest.
    const double x = std::clamp(m_handlePos.x() + distance, -6.0, kMaxAttenuation - 6.0);
    // From left edge 14, or -20 dB, a drag of 10 px to the left gives 4 and an attenuation of 10.
    m_handle->move(static_cast<int>(x), m_handlePos.y());
    m_attenuation = static_cast<int>(x + 6);
    qDebug() << "CCMixSliderRuler::onMouseMove"
             << " attenuation: " << m_attenuation;
    emit DbChange(m_attenuation);
    update();
}

void CCMixSliderRuler::onMouseMoveDone()
{
    // m_handlePos is the drag's origin; updating it at each step would add the same travel again.
    m_handlePos = m_handle->pos();
}

void CCMixSliderRuler::onSetDB(int db)
{
    qDebug() << "CCMixSliderRuler::onSetDB"
             << " db: " << db;
    m_attenuation = -db;
    // The handle is 22 px wide, so for -20 dB its left edge is at 14 and its middle at 25, on the
    // 20 dB tick.
    m_handle->move(-db - 6, m_handlePos.y());
    m_handlePos = m_handle->pos();
    update();
}

void CCMixSliderRuler::paintEvent(QPaintEvent* event)
{
    const int w = width();
    const int h = height();
    QPainter painter(this);
    const QColor fill = m_editable ? QColor(0x99, 0x99, 0x99) : kDisabledGrey;
    QPen outline(fill, 0);
    painter.setPen(outline);
    painter.setBrush(fill);
    painter.drawRect(rect());
    painter.setPen(QPen(Qt::black, 1));
    // The cell gives the ruler 73 px, which makes the step 5 px, or 5 dB; the longer ticks are 20
    // dB apart.
    const double step = (w - 8 - 5) / 12.0;
    for (int i = 0; i <= 12; ++i) {
        const int x = static_cast<int>(5 + i * step);
        const int len = (i % 4 == 0) ? 4 : 2;
        painter.drawLine(x, h / 3, x, h / 3 - len);
    }
    painter.setPen(QPen(Qt::black, 3));
    painter.drawLine(5, h / 2 + 2, w - 8, h / 2 + 2);
    painter.setPen(QPen(m_editable ? QColor(0xF9, 0x59, 0x01) : QColor(0x8C, 0x96, 0x96), 1));
    painter.drawLine(m_attenuation + 5, h / 2 + 2, w - 8, h / 2 + 2);
    event->accept();
}

CCMixInputVolSlider::CCMixInputVolSlider(QWidget* parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(this))
    , m_ruler(new CCMixSliderRuler(this))
{
    m_edit->setText(QStringLiteral("0"));
    m_edit->setAlignment(Qt::AlignCenter);
    m_edit->setStyleSheet(QStringLiteral(
        "background-color:#000000;color:#cccccc;border:0px;font:11px \"Microsoft YaHei\";height:16px;width:18px;"));
    m_edit->resize(18, 16);
    // The field is only 18 px wide: give "-60" the line edit's own 2 px side margins too.
    m_edit->setTextMargins(-2, 0, -2, 0);
    // The track is placed from the size a new child has, before the cell fixes its own.
    m_ruler->setGeometry(QRect(QPoint(20, 2), QPoint(100 - 8, 30 - 3)));
    setFixedSize(94, 30);
    connect(m_ruler, &CCMixSliderRuler::DbChange, this, &CCMixInputVolSlider::onDbChange);
    connect(this, &CCMixInputVolSlider::setDB, m_ruler, &CCMixSliderRuler::onSetDB);
    connect(m_edit, &QLineEdit::editingFinished, this, &CCMixInputVolSlider::leDbChange);
    // Both children's events pass through eventFilter first, which is where the wheel and the keys
    // become steps.
    m_edit->installEventFilter(this);
    m_ruler->installEventFilter(this);
}

CCMixInputVolSlider::~CCMixInputVolSlider()
{
    // Closing the widget takes the focus from the edit, which would finish its editing here.
    m_edit->disconnect(this);
    m_edit->removeEventFilter(this);
}

// Takes an attenuation: 20 shows "-20". QLineEdit's setText does not emit editingFinished, so
// nothing is sent.
void CCMixInputVolSlider::setVolLevel(int level)
{
    qDebug() << "CCMixInputVolSlider::setVolLevel"
             << " level: " << level;
    m_edit->setText(QString::number(-level));
    emit setDB(-level);
}

void CCMixInputVolSlider::setEditable(bool on)
{
    m_editable = on;
    m_edit->setReadOnly(!on);
    update();
    m_ruler->setEditable(on);
}

void CCMixInputVolSlider::onDbChange(int db)
{
    // The argument is the ruler's attenuation: 20 is shown and sent as -20.
    m_edit->setText(QString::number(-db));
    qDebug() << "CCMixInputVolSlider::onDbChange"
             << " dB: " << -db;
    emit voldBforUsb(-db);
}

void CCMixInputVolSlider::leDbChange()
{
    // A read-only cell only shows the device's value; leaving its edit sends nothing.
    if (!m_editable)
        return;
    bool ok = false;
    int v = m_edit->text().toInt(&ok);
    // Text that is no number, such as an empty field, and values above 0 become 0, so 5 is read as
    // 0, not as -5.
    if (!ok || v > 0) {
        v = 0;
        m_edit->setText(QStringLiteral("0"));
    } else if (v < kLowestDb) {
        v = kLowestDb;
        m_edit->setText(QString::number(v));
    }
    qDebug() << "CCMixInputVolSlider::leDbChange"
             << " dB: " << v;
    emit setDB(v);
    emit voldBforUsb(v);
}

void CCMixInputVolSlider::step(bool up)
{
    bool ok = false;
    int v = m_edit->text().toInt(&ok);
    if (!ok) {
        v = 0;
    } else {
        // From -20 a step up gives -19, and 0 stays 0; the value is sent even when the limit holds
        // it.
        v = std::clamp(up ? v + 1 : v - 1, kLowestDb, 0);
    }
    m_edit->setText(QString::number(v));
    qDebug() << "CCMixInputVolSlider::step"
             << " dB: " << v;
    emit setDB(v);
    emit voldBforUsb(v);
}

bool CCMixInputVolSlider::eventFilter(QObject* watched, QEvent* event)
{
    const bool readOnly = m_edit->isReadOnly();
    if (watched == m_edit) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // The press is consumed, as the edit's own handling would place the cursor and drop
            // the selection.
            if (!readOnly)
                m_edit->selectAll();
            return true;
        case QEvent::Wheel:
        case QEvent::KeyPress: {
            const int stepBy = NumericEntry::stepOf(event);
            // A key that is no step goes on to the edit for normal typing, and so does the wheel
            // while the edit lacks the focus.
            if (stepBy == 0 || (event->type() == QEvent::Wheel && !m_edit->hasFocus()))
                return false;
            // A read-only cell keeps its value whatever the wheel or the keys do.
            if (!readOnly) {
                step(stepBy > 0);
                // Setting the text dropped the selection; with it back, typed digits replace the
                // value.
                m_edit->selectAll();
            }
            event->accept();
            return true;
        }
        default:
            return false;
        }
    }
    if (watched == m_ruler && event->type() == QEvent::Wheel) {
        if (!readOnly)
            step(NumericEntry::stepOf(event) > 0);
        // The wheel is consumed for a read-only cell too, so it does not go on to the widgets
        // around it.
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CCMixInputVolSlider::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_editable) {
        painter.setPen(QPen(QColor(0xEC, 0x62, 0x21), 2));
        painter.setBrush(QColor(0x99, 0x99, 0x99));
    } else {
        painter.setPen(QPen(kDisabledGrey, 2));
        painter.setBrush(kDisabledGrey);
    }
    painter.drawRoundedRect(QRect(0, 0, 94, 30), 5, 5);
    // The field can get another height from its style sheet, so it is centred from its current
    // one; 16 px gives y = 7.
    m_edit->move(2, (30 - m_edit->height()) / 2);
    event->accept();
}
