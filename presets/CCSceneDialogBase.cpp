/*
 * Supplies what the preset dialogs have in common: row texts, style sheets, factories for the list
 * and the buttons, and the painting and raising of the window. The text and style functions are
 * static and only return strings, so a dialog has to apply the sheets itself. The factories parent
 * their widgets to the dialog, which owns them and whose direct children the button rules address.
 */
#include "presets/CCSceneDialogBase.h"

#include "presets/PopupBody.h"

#include <QListWidget>
#include <QPushButton>

CCSceneDialogBase::CCSceneDialogBase(QWidget* parent)
    : CCPopupFrameless(parent)
{
    setTitleBgColor(QColor(0x44, 0x44, 0x44));
}

QString CCSceneDialogBase::rowName(int n, const QString& name)
{
    return name.isEmpty() ? tr("预设 %1").arg(n) : name;
}

QString CCSceneDialogBase::rowText(int n, const QString& name)
{
    // The name is filled in last, so a percent sign in it is not taken for a place marker. Preset
    // 3 without a name reads "3: 预设 3" when untranslated.
    return QStringLiteral("%1: %2").arg(n).arg(rowName(n, name));
}

QString CCSceneDialogBase::dialogStyle()
{
    // The type selector also matches derived dialogs, and the child selector leaves buttons nested
    // deeper, as in a row widget, unstyled.
    return QStringLiteral(
        "QLabel{color:white;font-size:14px;font-family:'Microsoft YaHei';min-height:20px;background:transparent;}"
        "QLabel#inputTip{color:#EB661B;font-size:11px;background:transparent;}"
        "CCSceneDialogBase > "
        "QPushButton{color:white;background-color:rgba(255,255,255,10%);min-width:200px;max-width:200px;"
        "min-height:34px;max-height:34px;border-radius:5px;font-size:14px;font-family:'Microsoft YaHei';"
        "border:none;}"
        "CCSceneDialogBase > QPushButton:focus{background-color:rgba(255,255,255,30%);}"
        "CCSceneDialogBase > QPushButton:pressed{background-color:rgba(255,255,255,40%);}"
        "QCheckBox{color:white;font-size:18px;font-family:'Microsoft YaHei';}"
        "QCheckBox::indicator{width:18px;height:18px;}"
        "QCheckBox::indicator:unchecked{image:url(':/images/popup_check box_off.png');}"
        "QCheckBox::indicator:checked{image:url(':/images/popup_check box_on.png');}");
}

QString CCSceneDialogBase::listStyle(const QString& rowMark, bool selectedRow)
{
    // One arg call fills both markers: "radio box" gives "popup_radio box_on.png" and "popup_radio
    // box_off.png". The 10% values stay, since no digit follows their percent sign.
    QString style
        = QStringLiteral("QListWidget{background:transparent;border:none;outline:none;padding-left:0px;}"
                         "QListWidget::item{height:40px;color:white;border-bottom:1px solid rgba(255,255,255,10%);"
                         "font-size:14px;font-family:'Microsoft YaHei';}"
                         "QListWidget::item:hover{background-color:rgba(255,255,255,10%);}"
                         "QListWidget::indicator{width:18px;height:18px;}"
                         "QListWidget::indicator:checked{image:url(':/images/popup_%1_on.png');}"
                         "QListWidget::indicator:unchecked{image:url(':/images/popup_%1_off.png');}")
              .arg(rowMark);
    if (selectedRow)
        style += QStringLiteral("QListWidget::item:selected{background-color:rgba(255,255,255,10%);}");
    else
        style += QStringLiteral("QListWidget::item:selected{background:transparent;}");
    return style;
}

QListWidget* CCSceneDialogBase::makeSceneList()
{
    auto* list = new QListWidget(this);
    list->setFixedSize(417, 270);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

QPushButton* CCSceneDialogBase::makeButton(const QString& text)
{
    return new QPushButton(text, this);
}

void CCSceneDialogBase::paintEvent(QPaintEvent*)
{
    paintPopupBody(this, QColor(0x2C, 0x2C, 0x2C));
}

void CCSceneDialogBase::showEvent(QShowEvent* event)
{
    CCPopupFrameless::showEvent(event);
    activateWindow();
    raise();
    // Focus goes to the dialog itself, so that no button opens with the lighter :focus background.
    setFocus();
}
