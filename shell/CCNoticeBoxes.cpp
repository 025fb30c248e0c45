/*
 * Builds a family of small popups whose sizes and places come from a Shape record instead of a
 * layout. The base constructor makes the label and buttons from it, and paintEvent puts them in
 * place whenever the popup is painted. Most subclasses just supply a text and a Shape; the upgrade
 * box also adds a link, built from a settings value, and places its widgets itself.
 */
#include "shell/CCNoticeBoxes.h"

#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QUrl>

namespace {
QString noticeStyle(int fontPx)
{
    return QStringLiteral("QLabel{color:#999999;font:%1px \"Microsoft YaHei\";}"
                          "QPushButton{background-color:#333333;color:#999999;border-radius:5px;height:25px;"
                          "width:70px;font:%1px \"Microsoft YaHei\";}"
                          "QPushButton:pressed{background-color:#000000;color:#999999;border-radius:5px;}")
        .arg(fontPx);
}

const QColor kOutline(0x6C, 0x6C, 0x6C);
// Used as an outline, this colour makes the frame blend into the body.
const QColor kBody(0x22, 0x22, 0x22);
} // namespace

CCNoticePopup::CCNoticePopup(QWidget* parent, const QString& text, const Shape& shape)
    : CCPopupFrameless(parent)
    , m_shape(shape)
{
    resize(shape.width, titleBarHeight() + shape.extraHeight);
    setTitle(tr("提示"), true);
    setTitleBgColor(QColor(0x44, 0x44, 0x44));
    m_textLabel = new QLabel(text, this);
    // Without this QLabel would guess the format and might read markup in a caller's text.
    m_textLabel->setTextFormat(Qt::PlainText);
    m_okBtn = new QPushButton(tr("确定"), this);
    if (shape.withCancel)
        m_cancelBtn = new QPushButton(tr("取消"), this);
    setStyleSheet(noticeStyle(shape.fontPx));
    connect(m_okBtn, &QPushButton::clicked, this, &QDialog::accept);
    if (m_cancelBtn)
        connect(m_cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // The base's filter swallows mouse moves on these widgets, so they do not reach the popup's
    // dragging code. In popups with Cancel the label stays unfiltered.
    m_okBtn->installEventFilter(this);
    if (m_cancelBtn)
        m_cancelBtn->installEventFilter(this);
    else
        m_textLabel->installEventFilter(this);
}

void CCNoticePopup::paintBody(int labelY)
{
    const int h = titleBarHeight();
    QPainter painter(this);
    painter.setPen(m_shape.outline);
    painter.setBrush(kBody);
    painter.drawRect(QRect(QPoint(0, h), QPoint(width() - 1, height() - 1)));

    // A question longer than the popup is wrapped inside it rather than cut off at both ends.
    const int room = width() - 40;
    // Wrapping is switched on once; the wordWrap test skips the measuring on later paints. A popup
    // 480 wide leaves 440 for the text. No layout manages the label, so its height is set here as
    // well.
    if (!m_textLabel->wordWrap() && m_textLabel->sizeHint().width() > room) {
        m_textLabel->setWordWrap(true);
        m_textLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        m_textLabel->resize(room, m_textLabel->heightForWidth(room));
    }
    m_textLabel->move((width() - m_textLabel->width()) / 2, labelY);
}

void CCNoticePopup::paintEvent(QPaintEvent* event)
{
    paintBody(m_shape.labelY);
    const int h = titleBarHeight();
    m_okBtn->move(m_shape.okPos.x(), h + m_shape.okPos.y());
    if (m_cancelBtn)
        m_cancelBtn->move(m_shape.cancelPos.x(), h + m_shape.cancelPos.y());
    event->accept();
}

namespace {
CCNoticePopup::Shape questionShape(int width)
{
    // The values follow the field order of Shape. labelY counts from the popup's top, but the
    // button places count from below the title bar: with a 30 pixel bar the label is at 130 and
    // the buttons at 230.
    return {width, 244, 130, QPoint(220, 200), QPoint(330, 200), true, 12, kOutline};
}
CCNoticePopup::Shape noticeShape(const QColor& outline)
{
    return {440, 200, 90, QPoint(200, 160), QPoint(), false, 13, outline};
}
} // namespace

CCBridgeBox::CCBridgeBox(QString text, QWidget* parent)
    : CCNoticePopup(parent, text, questionShape(480))
{ }

CCLinkBox::CCLinkBox(QString text, QWidget* parent)
    : CCNoticePopup(parent, text, questionShape(520))
{ }

CCDelectFinishBox::CCDelectFinishBox(QWidget* parent)
    : CCNoticePopup(parent, tr("删除成功！"), noticeShape(kOutline))
{ }

CCSaveFinishBox::CCSaveFinishBox(QWidget* parent)
    : CCNoticePopup(parent, tr("恭喜，保存数据成功！"), noticeShape(kOutline))
{ }

CCFactoryGoingBox::CCFactoryGoingBox(QWidget* parent)
    : CCNoticePopup(parent, tr("恢复出厂设置进行中，请耐心等待......！"), noticeShape(kBody))
{ }

void CCFactoryGoingBox::resetEnded()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<CCFactoryGoingBox*>(w); box && box->isVisible())
            box->accept();
}

CCUpgradeSuggestionBox::CCUpgradeSuggestionBox(QWidget* parent)
    : CCNoticePopup(parent, QString(), {440, 200, 70, QPoint(), QPoint(24, 155), true, 13, kOutline})
    , m_linkLabel(new QLabel(this))
{
    // Cancel left of OK.
    m_textLabel->removeEventFilter(this);
    m_cancelBtn->removeEventFilter(this);
    m_textLabel->installEventFilter(this);

    const QString url = downloadPageUrl().toString(QUrl::FullyEncoded);
    // Without a download site the sentence that introduces its link is left out.
    m_textLabel->setText(url.isEmpty() ? tr("请先下载对应型号的最新固件后再进行升级。")
                                       : tr("请先下载对应型号的最新固件后再进行升级。固件下载地址："));
    // A style sheet's width and height do not size a push button; these do.
    m_cancelBtn->setFixedSize(190, 34);
    m_okBtn->setFixedSize(190, 34);
    m_linkLabel->setTextFormat(Qt::RichText);
    // Escaping keeps a quote or ampersand from breaking the markup, and one arg() call with both
    // values keeps a percent sequence in the address from being taken for a marker.
    m_linkLabel->setText(QStringLiteral("<style> a {text-decoration: underline; color: green;} </style>")
        + QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), tr("点击前往下载").toHtmlEscaped()));
    m_linkLabel->setOpenExternalLinks(true);
    m_linkLabel->setVisible(!url.isEmpty());
    // Replaces the sheet set by the base constructor as a whole, so the label's font is given
    // again.
    setStyleSheet(QStringLiteral("QLabel{color:#999999;font:13px \"Microsoft YaHei\";}"
                                 "QPushButton{color:#FFFFFF;background-color:rgba(255,255,255,10%);width:190px;"
                                 "height:34px;border-radius:5px;font:14px \"Microsoft YaHei\";}"
                                 "QPushButton:focus{background-color:rgba(255,255,255,30%);}"
                                 "QPushButton:pressed{background-color:rgba(255,255,255,40%);}"));
}

QString CCUpgradeSuggestionBox::downloadHostKey()
{
    return QStringLiteral("DownloadHost");
}

QString CCUpgradeSuggestionBox::defaultDownloadHost()
{
    // The maker's site is the installer's to configure; no address is built in.
    return QString();
}

QUrl CCUpgradeSuggestionBox::downloadPageUrl()
{
    QSettings settings(QStringLiteral("Veltro-Nuvo"), QStringLiteral("dsp-tuner"));
    QUrl base(settings.value(downloadHostKey()).toString().trimmed(), QUrl::StrictMode);
    // A host entered without a scheme parses as a path, so it has no host and is refused.
    const bool usable = base.isValid() && !base.host().isEmpty()
        && (base.scheme() == QLatin1String("https") || base.scheme() == QLatin1String("http"));
    if (!usable)
        base = QUrl(defaultDownloadHost());
    if (base.host().isEmpty())
        return QUrl();
    // Only scheme, host and port are taken over; a path, query or user name in the setting is
    // dropped. Without a port, port() is -1, which setPort takes as unset.
    QUrl page;
    page.setScheme(base.scheme());
    page.setHost(base.host());
    page.setPort(base.port());
    page.setPath(QStringLiteral("/en/downloads"));
    return page;
}

void CCUpgradeSuggestionBox::paintEvent(QPaintEvent* event)
{
    paintBody(70);
    // Comes after paintBody because the link hangs 10 pixels below the label, whose height and
    // place are settled there.
    m_linkLabel->move((width() - m_linkLabel->width()) / 2, m_textLabel->y() + m_textLabel->height() + 10);
    const int h = titleBarHeight();
    m_cancelBtn->move(24, h + 155);
    // 24 + 190 + 16 = 230, so OK ends at 420 in the 440 wide popup.
    m_okBtn->move(m_cancelBtn->x() + m_cancelBtn->width() + 16, h + 155);
    event->accept();
}
