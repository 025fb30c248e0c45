/*
 * Shows the software version, firmware version and serial number in a small frameless popup. The
 * constructor fills the values once from the version checks and the live device texts, then lays
 * out the rows; a language change renews the captions and repeats the layout. Either upgrade
 * button raises the same signal.
 */
#include "presets/CCAbout.h"

#include "presets/LatestVersions.h"
#include "presets/LiveDeviceTexts.h"
#include "presets/PopupBody.h"
#include "shell/SoftwareVersion.h"

#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

CCAbout::CCAbout(const QString& firmwareVersion, QWidget* parent)
    : CCPopupFrameless(parent)
    , m_btnSwUpgrade(new QPushButton(this))
    , m_btnFwUpgrade(new QPushButton(this))
    , m_fwCaption(new QLabel(this))
    , m_fwValue(new QLabel(this))
    , m_swCaption(new QLabel(this))
    , m_swValue(new QLabel(this))
    , m_snCaption(new QLabel(this))
    , m_snValue(new QLabel(this))
{
    setFixedSize(380, titleBarHeight() + 180);
    setTitle(tr("关于"), true);
    setTitleBgColor(QColor(0x44, 0x44, 0x44));
    setStyleSheet(
        QStringLiteral("QLabel{color:#999999;font-size:12px;font-family:'Microsoft YaHei';}"
                       "CCAbout > QPushButton{background-color:#EB661B;color:white;min-width:80px;min-height:23px;"
                       "border-radius:4px;}"
                       "CCAbout > QPushButton:pressed{background-color:#000000;}"));
    for (QPushButton* button : {m_btnSwUpgrade, m_btnFwUpgrade}) {
        button->setFixedSize(24, 24);
        // The button's own sheet outranks the popup's, whose 80-pixel minimum width would
        // otherwise stretch this 24-pixel icon.
        button->setStyleSheet(QStringLiteral("QPushButton{background:transparent;border:none;min-width:24px;"
                                             "min-height:24px;border-image:url(:/icons/title_tips_full.png);}"));
        button->setCursor(Qt::PointingHandCursor);
        button->installEventFilter(this);
        // Both buttons emit the same signal without an argument, so a receiver is not told which
        // one was clicked.
        connect(button, &QPushButton::clicked, this, [this] {
            qDebug() << "CCAbout::goUpgrade";
            emit goUpgrade();
        });
    }
    retranslateCaptions();

    // "Up to date" only after the service said so; without an answer the version stands alone.
    const QString software = softwareVersionText();
    // An empty latest version means that nothing is offered, so the button stays hidden.
    const bool swOffered = !LatestSoftwareVersion().isEmpty();
    m_btnSwUpgrade->setHidden(!swOffered);
    m_swValue->setText(!swOffered && SoftwareCheckAnswered() ? software + tr("（已最新版本）") : software);
    const bool fwOffered = !LatestFirmwareVersion().isEmpty();
    m_btnFwUpgrade->setHidden(!fwOffered);
    // The extra test on firmwareVersion keeps the "up to date" mark from standing alone when no
    // firmware version is known.
    m_fwValue->setText(!fwOffered && FirmwareCheckAnswered() && !firmwareVersion.isEmpty()
            ? firmwareVersion + tr("（已最新版本）")
            : firmwareVersion);
    m_snValue->setText(liveSerialNumberText());
    place();
}

void CCAbout::retranslateCaptions()
{
    m_swCaption->setText(tr("软件版本："));
    m_fwCaption->setText(tr("固件版本："));
    m_snCaption->setText(tr("设备序列号："));
}

// Lays each row out from left to right, so the labels must take their text's size first. A caption
// 60 wide puts its value at 10 + 60 + 5 = 75; a value 50 wide then puts the button at 75 + 50 + 9
// = 134. Call it again whenever a text changes.
void CCAbout::place()
{
    for (QLabel* label : {m_swCaption, m_swValue, m_fwCaption, m_fwValue, m_snCaption, m_snValue})
        label->adjustSize();
    m_swCaption->move(10, 60);
    m_swValue->move(m_swCaption->x() + m_swCaption->width() + 5, 60);
    m_btnSwUpgrade->move(m_swValue->x() + m_swValue->width() + 9, 55);
    m_fwCaption->move(10, 100);
    m_fwValue->move(m_fwCaption->x() + m_fwCaption->width() + 5, 100);
    m_btnFwUpgrade->move(m_fwValue->x() + m_fwValue->width() + 9, 95);
    m_snCaption->move(10, 140);
    m_snValue->move(m_snCaption->x() + m_snCaption->width() + 5, 140);
}

bool CCAbout::eventFilter(QObject* watched, QEvent* event)
{
    // Mouse moves over the upgrade buttons end here and reach neither the button nor the base
    // class's filter.
    if ((watched == m_btnSwUpgrade || watched == m_btnFwUpgrade) && event->type() == QEvent::MouseMove)
        return true;
    return CCPopupFrameless::eventFilter(watched, event);
}

void CCAbout::paintEvent(QPaintEvent*)
{
    paintPopupBody(this, QColor(0x22, 0x22, 0x22), titleBarHeight());
}

void CCAbout::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Captions change width with the language, so the values and buttons beside them have to
        // be placed again.
        retranslateCaptions();
        place();
    } else {
        CCPopupFrameless::changeEvent(event);
    }
    update();
}
