/*
 * Builds the widgets, styling and painting that the password dialogs are assembled from. A
 * subclass calls the make functions while it is being constructed, keeps the returned pointers and
 * places the widgets itself, since nothing here does any layout. An entry field and its eye box
 * are tied by parentage alone, which is how a later toggle finds the field to reveal. The
 * validator limits what can be typed but lets short input through, so the length is left to the
 * code that reads the field.
 */
#include "presets/CCPwdBoxBase.h"

#include "controls/TextFit.h"
#include "presets/PopupBody.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// %1 stands here twice, and a single arg() call fills both, keeping the indicator square.
const char kEyeStyle[] = "QCheckBox{background:transparent;border:none;}"
                         "QCheckBox::indicator{width:%1px;height:%1px;border:none;}"
                         "QCheckBox::indicator:checked{image:url(:/images/popup_eye_off.png);}"
                         "QCheckBox::indicator:unchecked{image:url(:/images/popup_eye_on.png);}";

// Room left of a button's width beside its text, and the smallest font a long text takes.
constexpr int kButtonPadding = 8;
constexpr int kLeastButtonFontPx = 9;

} // namespace

CCPwdBoxBase::CCPwdBoxBase(QWidget* parent)
    : CCPopupFrameless(parent)
{
    setTitleBgColor(QColor(0x44, 0x44, 0x44));
    setStyleSheet(QStringLiteral(
        "QLabel{color:#dddddd;font-size:12px;font-family:'Microsoft YaHei';background:transparent;}"
        "QLabel#inputTip{color:#EB661B;font-size:11px;}"
        "CCPwdBoxBase > QPushButton{color:#dddddd;background-color:rgba(255,255,255,10%);height:25px;border-radius:5px;"
        "font-size:12px;font-family:'Microsoft YaHei';border:none;}"
        "CCPwdBoxBase > QPushButton:pressed{background-color:rgba(255,255,255,40%);}"
        "QLineEdit{background:transparent;color:#999999;border:none;"
        "border-bottom:1px solid rgba(255,255,255,10%);font-size:14px;font-family:'Microsoft YaHei';}"
        "QLineEdit:focus{border-bottom:1px solid rgba(255,255,255,40%);}"));
}

// The lower bound of 1 makes a partly typed number acceptable: with digits = 6 the pattern is
// ^[0-9]{1,6}$, so "12" passes and a seventh digit is refused.
QString CCPwdBoxBase::passwordPattern(int digits)
{
    return QStringLiteral("^[0-9]{1,%1}$").arg(digits);
}

QLineEdit* CCPwdBoxBase::makePasswordEdit(
    const QString& placeholder, int width, int eyeSize, QCheckBox** eye, int digits)
{
    auto* edit = new QLineEdit(this);
    edit->setFixedSize(width, 30);
    edit->setPlaceholderText(placeholder);
    edit->setEchoMode(QLineEdit::Password);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(passwordPattern(digits)), edit));
    // Keeps the text clear of the eye box: an 18 px eye reserves 24 px, its own width, the 2 px
    // gap at the edge and 4 px more.
    edit->setTextMargins(0, 0, eyeSize + 6, 0);
    edit->installEventFilter(this);

    auto* box = new QCheckBox(edit);
    box->setFixedSize(eyeSize, eyeSize);
    box->setStyleSheet(QString::fromLatin1(kEyeStyle).arg(eyeSize));
    // Ticked matches the Password echo set above. No slot is connected yet, so the two starting
    // states have to agree by themselves.
    box->setChecked(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setCursor(Qt::PointingHandCursor);
    box->move(width - eyeSize - 2, (30 - eyeSize) / 2);
    *eye = box;
    return edit;
}

QLabel* CCPwdBoxBase::makeLabel(const QString& text)
{
    auto* label = new QLabel(text, this);
    label->adjustSize();
    return label;
}

QLabel* CCPwdBoxBase::makeHintLine(int width, int height)
{
    auto* hint = new QLabel(this);
    hint->setObjectName(QStringLiteral("inputTip"));
    hint->setFixedSize(width, height);
    hint->setAlignment(Qt::AlignCenter);
    hint->hide();
    return hint;
}

QPushButton* CCPwdBoxBase::makeButton(const QString& text, int width)
{
    auto* button = new QPushButton(this);
    button->setFixedSize(width, 25);
    // A long translation takes a smaller font, so it is not cut at both ends.
    setFittedText(button, text, width - kButtonPadding, kLeastButtonFontPx);
    button->installEventFilter(this);
    return button;
}

// Works in two passes, first finding the smallest size and then refitting each text at it: fonts
// of 12 and 10 px both become 10. The buttons must already have their final width.
void CCPwdBoxBase::shareButtonFont(const QList<QPushButton*>& buttons)
{
    int pixelSize = 0;
    for (QPushButton* button : buttons) {
        const int size = button->font().pixelSize();
        // pixelSize() is -1 for a font set in points, so such a button has no say in the minimum.
        if (size > 0 && (pixelSize == 0 || size < pixelSize))
            pixelSize = size;
    }
    if (pixelSize == 0)
        return;
    for (QPushButton* button : buttons) {
        // An elided text keeps the whole one in its tool tip.
        const QString text = button->toolTip().isEmpty() ? button->text() : button->toolTip();
        setFittedText(button, text, button->width() - kButtonPadding, kLeastButtonFontPx,
            QStringLiteral("font-size:%1px;").arg(pixelSize));
    }
}

void CCPwdBoxBase::showHint(QLabel* hint, const QString& text)
{
    hint->setText(text);
    hint->show();
}

// Does nothing when eye is null or does not sit inside a line edit.
void CCPwdBoxBase::applyEye(QCheckBox* eye, bool checked)
{
    if (auto* edit = qobject_cast<QLineEdit*>(eye ? eye->parentWidget() : nullptr))
        edit->setEchoMode(checked ? QLineEdit::Password : QLineEdit::Normal);
}

void CCPwdBoxBase::paintEvent(QPaintEvent*)
{
    paintPopupBody(this, QColor(0x22, 0x22, 0x22));
}

void CCPwdBoxBase::showEvent(QShowEvent* event)
{
    CCPopupFrameless::showEvent(event);
    activateWindow();
    raise();
    setFocus();
}

void CCPwdBoxBase::resizeEvent(QResizeEvent* event)
{
    CCPopupFrameless::resizeEvent(event);
    // The base's title bar is a child too; the box's own title label stays above it.
    for (QLabel* label : findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        label->raise();
}
