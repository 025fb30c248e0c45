#include "controls/CCCombox.h"

#include "shell/DropDownList.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QListView>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {
// The blank a face keeps beside its text, and the least size it draws a long name in.
constexpr int kFaceMargin = 3;
constexpr int kSmallestFacePixels = 9;

// The changes QComboBox hands its popup, in the order they are caught up.
constexpr QEvent::Type kPopupChanges[] = {QEvent::StyleChange, QEvent::FontChange, QEvent::PaletteChange};

int changeBit(QEvent::Type type)
{
    for (int i = 0; i < 3; ++i)
        if (kPopupChanges[i] == type)
            return 1 << i;
    return 0;
}
} // namespace

CCCombox::CCCombox(QWidget* parent)
    : QComboBox(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void CCCombox::setListViewOnFirstPopup()
{
    m_listViewPending = true;
    m_popupDeferred = !popupMade();
}

bool CCCombox::popupMade() const
{
    // QComboBox makes its popup's container, a child of the box, on the first call that needs it.
    for (const QObject* child : children())
        if (qstrcmp(child->metaObject()->className(), "QComboBoxPrivateContainer") == 0)
            return true;
    return false;
}

void CCCombox::catchUp() const
{
    if (m_pendingChanges == 0)
        return;
    const int pending = m_pendingChanges;
    m_pendingChanges = 0;
    auto* self = const_cast<CCCombox*>(this);
    self->m_popupDeferred = false;
    view(); // makes the popup
    for (QEvent::Type type : kPopupChanges) {
        if (pending & changeBit(type)) {
            QEvent change(type);
            self->QComboBox::changeEvent(&change);
        }
    }
}

void CCCombox::changeEvent(QEvent* event)
{
    const int bit = changeBit(event->type());
    if (bit && m_popupDeferred) {
        if (!popupMade()) {
            // QComboBox would make the popup now only to restyle it.
            m_pendingChanges |= bit;
            QWidget::changeEvent(event);
            return;
        }
        catchUp();
        m_popupDeferred = false;
    }
    QComboBox::changeEvent(event);
}

QSize CCCombox::sizeHint() const
{
    catchUp();
    return QComboBox::sizeHint();
}

QSize CCCombox::minimumSizeHint() const
{
    catchUp();
    return QComboBox::minimumSizeHint();
}

void CCCombox::showPopup()
{
    catchUp();
    m_popupDeferred = false;
    if (m_listViewPending) {
        m_listViewPending = false;
        setView(new QListView(this));
    }
    DropDownList::apply(this);
    QComboBox::showPopup();
}

void CCCombox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (isEditable()) {
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
        return;
    }
    QStyleOptionButton label;
    label.initFrom(this);
    label.rect = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    label.text = currentText();
    label.icon = itemIcon(currentIndex());
    label.iconSize = iconSize();
    // A name wider than the face, less a margin on each side, is drawn whole in a smaller size.
    const QRect room = label.rect.adjusted(kFaceMargin, 0, -kFaceMargin, 0);
    if (label.icon.isNull() && !label.text.isEmpty() && fontMetrics().horizontalAdvance(label.text) > room.width()) {
        QFont smaller = font();
        const int size = smaller.pixelSize() > 0 ? smaller.pixelSize() : QFontInfo(smaller).pixelSize();
        for (int px = size - 1; px >= kSmallestFacePixels; --px) {
            smaller.setPixelSize(px);
            if (QFontMetrics(smaller).horizontalAdvance(label.text) <= room.width())
                break;
        }
        painter.setFont(smaller);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(room, Qt::AlignCenter, label.text);
        return;
    }
    painter.drawControl(QStyle::CE_PushButtonLabel, label);
}
