/*
 * Shows the progress of a transfer or a download in a popup that closes itself as accepted once
 * the work is done. The owner feeds numbers to onProgress, which hands them to setProgress; that
 * moves the bar and calls accept at the end value, 99 for one class and 100 for the other. Each
 * paintEvent draws the body below the title bar and also places the child widgets, so no layout
 * object is involved. The builders in the unnamed namespace give both popups the same look.
 */
#include "shell/CCProgressPopups.h"

#include "shell/CCMessageBox.h"

#include <QDebug>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

namespace {
const char* const kSharedStyle = "QPushButton{\nwidth: 188; height: 30;color: rgb(255,255,255);border-radius:5px;"
                                 "background-color: rgba(255,255,255,20%);font: 16px \"Microsoft YaHei\";}\n"
                                 "QPushButton:pressed{\nbackground-color:rgba(255,255,255,40%);}\n"
                                 "QLabel{color:rgb(255,255,255);}";
// %1 is the border of the filled part, put in by makeBar: a grey 1px line for the loading popup,
// 0px for the download popup.
const char* const kBarStyle = "QProgressBar{border:1px solid rgb(51,51,51);padding:0px;margin:0px;"
                              "background-color:rgb(28,28,28);}QProgressBar::chunk{border:%1;margin:0px;"
                              "background-color:#EB661B;}";

// Starts at titleHeight and leaves the strip above it to the title bar widget, which paints
// itself.
void paintProgressBody(QWidget* popup, int titleHeight)
{
    QPainter painter(popup);
    painter.setPen(QPen(QColor(0x6C, 0x6C, 0x6C), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(QColor(0x22, 0x22, 0x22));
    painter.drawRect(QRect(QPoint(0, titleHeight), QPoint(popup->width() - 1, popup->height() - 1)));
}

void centre(QWidget* popup, QWidget* child, int y)
{
    // In a 480 px wide popup the 260 px bar lands at 240 - 130 = 110.
    child->move(popup->width() / 2 - child->width() / 2, y);
}

QProgressBar* makeBar(QWidget* parent, int maximum, const char* chunkBorder)
{
    auto* bar = new QProgressBar(parent);
    bar->setOrientation(Qt::Horizontal);
    bar->setRange(0, maximum);
    // A value of 1 shows a thin strip of fill before the first report arrives.
    bar->setValue(1);
    bar->resize(260, 30);
    bar->setTextVisible(false);
    bar->setStyleSheet(QString::fromLatin1(kBarStyle).arg(QLatin1String(chunkBorder)));
    return bar;
}

QLabel* makeLabel(QWidget* parent, const QString& text, int fontPx)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font:%1px \"Microsoft YaHei\";").arg(fontPx));
    return label;
}
} // namespace

CCUsbLoading::CCUsbLoading(QWidget* parent)
    : CCPopupFrameless(parent)
{
    CCPopupFrameless::setTitle(tr("加载"), true);
    resize(480, 239);
    setStyleSheet(QString::fromLatin1(kSharedStyle));
    m_textLabel = makeLabel(this, tr("正在加载,请不要断开连接或者关闭DSP电源"), 15);
    m_waitLabel = makeLabel(this, tr("请等待，谢谢！"), 15);
    m_progressBar = makeBar(this, 99, "1px solid rgb(51,51,51)");
}

void CCUsbLoading::setMode(int mode)
{
    // Other modes are ignored and do not undo firmware mode. The unique connection below keeps a
    // repeated call from asking the question twice.
    if (mode != FirmwareMode)
        return;
    setAutoClose(false);
    connect(this, &CCPopupFrameless::closePop, this, &CCUsbLoading::onClosePopup, Qt::UniqueConnection);
}

void CCUsbLoading::setTitle(QString title)
{
    CCPopupFrameless::setTitle(title, true);
}

void CCUsbLoading::setText(QString text)
{
    m_textLabel->setText(text);
    m_textLabel->adjustSize();
}

void CCUsbLoading::onProgress(int value)
{
    setProgress(value);
    update();
}

void CCUsbLoading::setProgress(int value)
{
    // QProgressBar ignores a value above its maximum of 99, so 100 leaves the bar where it was but
    // still closes the popup.
    m_progressBar->setValue(value);
    if (value > 98) {
        qDebug() << "CCUsbLoading::setProgress"
                 << " done: " << value;
        accept();
    }
}

void CCUsbLoading::onClosePopup()
{
    qDebug() << "CCUsbLoading::onClosePopup";
    // Closing a visible QDialog ends in reject(), so a confirmed abort reports Rejected, unlike
    // the accept() of a finished run. With another answer the popup stays open.
    const int answer = CCMessageBox::showWarning(
        nullptr, tr("提示"), tr("若中止升级，下次连接设备时需手动完成固件升级。是否确认中止？"), 0x404000, 1);
    if (answer == CCMessageBox::Confirmed)
        close();
}

void CCUsbLoading::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    paintProgressBody(this, titleBarHeight());
    centre(this, m_textLabel, 60);
    centre(this, m_waitLabel, 90);
    centre(this, m_progressBar, 140);
}

CCDownLoading::CCDownLoading(QWidget* parent)
    : CCPopupFrameless(parent)
{
    setTitle(tr("加载"), true);
    // 40 px taller than the loading popup, so the speed line clears the Cancel button below it.
    resize(480, 279);
    setStyleSheet(QString::fromLatin1(kSharedStyle));
    m_textLabel = makeLabel(this, tr("文件下载中,请不要断开连接或者关闭DSP电源"), 15);
    m_textLabel->setWordWrap(true);
    m_textLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Gives the word wrap its line length and leaves 32 px on either side of the 480 px popup.
    m_textLabel->setFixedWidth(416);
    m_waitLabel = makeLabel(this, tr("请等待，谢谢！"), 15);
    m_progressBar = makeBar(this, 100, "0px solid #EB661B");
    m_speedCaption = makeLabel(this, tr("下载速度："), 12);
    m_speedCaption->setFixedHeight(20);
    m_speedValue = makeLabel(this, QString(), 12);
    // Sized by hand because the label starts empty and setSpeed does not resize it.
    m_speedValue->resize(100, 20);
    m_cancelBtn = new QPushButton(tr("取消"), this);
    m_cancelBtn->resize(416, 48);
    connect(m_cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    m_cancelBtn->installEventFilter(this);
}

void CCDownLoading::onProgress(int value)
{
    setProgress(value);
    update();
}

void CCDownLoading::setProgress(int value)
{
    m_progressBar->setValue(value);
    if (value >= 100) {
        qDebug() << "CCDownLoading::setProgress"
                 << " done: " << value;
        // Emptied first, so a popup shown again starts from the beginning.
        m_progressBar->setValue(0);
        accept();
    }
}

void CCDownLoading::setSpeed(QString text)
{
    m_speedValue->setText(text);
}

void CCDownLoading::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    paintProgressBody(this, titleBarHeight());
    centre(this, m_textLabel, 50);
    centre(this, m_waitLabel, 90);
    centre(this, m_progressBar, 130);
    m_speedCaption->move(m_progressBar->x(), m_progressBar->y() + 40);
    m_speedValue->move(m_speedCaption->x() + m_speedCaption->width(), m_speedCaption->y());
    // The button starts at 279 - 48 - 24 = 207, below the speed line at 170 to 190. In a 239 px
    // popup it would start at 167 and cover that line.
    centre(this, m_cancelBtn, height() - m_cancelBtn->height() - 24);
}
