#include "controls/CCCombox.h"

#include <QListView>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>

CCCombox::CCCombox(QWidget* parent)
    : QComboBox(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void CCCombox::setListViewOnFirstPopup()
{
    m_listViewPending = true;
}

void CCCombox::showPopup()
{
    if (m_listViewPending) {
        m_listViewPending = false;
        setView(new QListView(this));
    }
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
    painter.drawControl(QStyle::CE_PushButtonLabel, label);
}
