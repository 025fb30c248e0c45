#include "presets/CCWindowMask.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QChildEvent>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTimer>

CCWindowMask::CCWindowMask(QWidget* parent, int mode)
    : QWidget(parent)
    , m_maskMode(mode)
{
    QPalette pal = palette();
    const QColor background = (mode == 0 || mode == 1) ? QColor(0, 0, 0, 0) : QColor(0, 0, 0, 150);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::Window, background);
    setPalette(pal);
    setAutoFillBackground(true);

    auto* toast = new QWidget(this);
    toast->setObjectName(QStringLiteral("toastWidget"));
    toast->setFixedSize(372, 50);
    toast->setAttribute(Qt::WA_StyledBackground);
    toast->setStyleSheet(
        QStringLiteral("#toastWidget{background-color:rgba(255,0,0,12%);border-radius:16px;border:0px;}"));

    m_iconLabel = new QLabel(toast);
    m_iconLabel->setFixedSize(24, 24);
    m_iconLabel->setPixmap(QPixmap(QStringLiteral(":/images/popup_lock_on.png")));
    m_iconLabel->setScaledContents(true);
    m_msgLabel = new QLabel(toast);
    m_msgLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_msgLabel->setWordWrap(true);
    m_msgLabel->setStyleSheet(QStringLiteral("color: #FFFFFF; font-size: 16px;"));
    m_btnUnlock = new QPushButton(toast);
    m_btnUnlock->setFixedSize(86, 28);
    m_btnUnlock->setStyleSheet(
        QStringLiteral("QPushButton{background-color:#EB661B;color:#FFFFFF;border-radius:12px;border:none;}"));

    auto* row = new QHBoxLayout(toast);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(8);
    row->addWidget(m_iconLabel, 0, Qt::AlignVCenter);
    row->addWidget(m_msgLabel, 1);
    row->addWidget(m_btnUnlock);
    row->addStretch();

    m_notice = toast;

    retranslate();
    connect(m_btnUnlock, &QPushButton::clicked, this, &CCWindowMask::clicked);
    if (parent)
        watch(parent);
}

void CCWindowMask::watch(QWidget* w)
{
    if (w == this || isAncestorOf(w))
        return;
    w->installEventFilter(this);
    for (QObject* o : w->children())
        if (o->isWidgetType())
            watch(static_cast<QWidget*>(o));
}

bool CCWindowMask::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
            watch(static_cast<QWidget*>(child));
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::LayoutRequest: // a text that changed its size
        schedulePlacement();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// A window places its panels (and they their children) many at a time: the notice follows once
// they are done.
void CCWindowMask::schedulePlacement()
{
    if (m_placementDue || !isVisible())
        return;
    m_placementDue = true;
    QTimer::singleShot(0, this, [this] {
        m_placementDue = false;
        if (isVisible())
            placeNotice();
    });
}

void CCWindowMask::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (isVisible())
        placeNotice();
}

void CCWindowMask::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    placeNotice();
}

void CCWindowMask::retranslate()
{
    m_msgLabel->setText(tr("此场景已加密，无法进行调音"));
    m_btnUnlock->setText(tr("点击解锁"));
}

void CCWindowMask::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

namespace {

// A text, a picture or a control: the notice is never drawn over it.
bool isShown(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return !label->text().trimmed().isEmpty() || !label->pixmap(Qt::ReturnByValue).isNull();
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSlider*>(w)
        || qobject_cast<const QAbstractSpinBox*>(w);
}

// A widget of the program's own that draws itself and holds no other: a meter, a value, a chart.
// One large enough to hold the whole notice is its backdrop, as a chart's grid is.
bool drawsItself(const QWidget* w)
{
    if (w->metaObject() == &QWidget::staticMetaObject || w->inherits("QFrame"))
        return false;
    for (const QObject* o : w->children())
        if (o->isWidgetType())
            return false;
    return true;
}

// The blank kept between the notice and what it stands beside, and the steps of the search.
constexpr int kClearance = 4;
constexpr int kStep = 4;

} // namespace

// The notice goes to the place nearest the top centre where it covers nothing of the window
// below; where there is none, it stays at the top centre.
void CCWindowMask::placeNotice()
{
    QWidget* window = parentWidget();
    const QSize room = size();
    const QSize notice = m_notice->size();
    const QPoint topCentre((room.width() - notice.width()) / 2, 9);
    struct Shown
    {
        QRect rect;
        bool backdrop; // may hold the notice whole
    };
    QVector<Shown> shown;
    if (window) {
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (w == this || isAncestorOf(w) || !w->isVisibleTo(window))
                continue;
            const bool own = drawsItself(w);
            if (!own && !isShown(w))
                continue;
            QRect r(w->mapTo(window, QPoint()), w->size());
            // Only the part in sight: a child scrolled or clipped out of its parents is not drawn.
            for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
                r &= QRect(p->mapTo(window, QPoint()), p->size());
            if (!r.isEmpty())
                shown.append({r.translated(-pos()).adjusted(-kClearance, -kClearance, kClearance, kClearance), own});
        }
    }
    const auto free = [&](const QPoint& at) {
        const QRect r(at, notice);
        for (const Shown& s : qAsConst(shown))
            if (s.rect.intersects(r)
                && !(s.backdrop && s.rect.adjusted(kClearance, kClearance, -kClearance, -kClearance).contains(r)))
                return false;
        return true;
    };
    QPoint best = topCentre;
    bool found = false;
    for (int y = topCentre.y(); !found && y + notice.height() <= room.height(); y += kStep) {
        for (int dx = 0; !found && topCentre.x() - dx >= 0; dx += kStep) {
            for (int x : {topCentre.x() - dx, topCentre.x() + dx}) {
                if (!found && free(QPoint(x, y))) {
                    best = QPoint(x, y);
                    found = true;
                }
            }
        }
    }
    if (m_notice->pos() != best)
        m_notice->move(best);
}
