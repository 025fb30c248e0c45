/*
 * Offers the equalizer's mode, reset, bypass-all and import actions as four buttons and turns
 * their clicks into signals. The outer widget draws the frame and relays those signals to the
 * window; in return it passes the window's news about the gains down to the buttons. Two of the
 * buttons are toggles whose state lives in a dynamic property, 1 or 2, and in the caption that
 * belongs to it. The two must change together, since the click handlers read the caption while a
 * language change rebuilds it from the property.
 */
#include "eq/CCEquilibrium.h"

#include "shell/CCResetEq.h"
#include "shell/FileChooser.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QPainter>
#include <QPushButton>

CCEquilibriumBtns::CCEquilibriumBtns(QWidget* parent)
    : QWidget(parent)
{
    m_paramBtn = new QPushButton(this);
    m_resetBtn = new QPushButton(this);
    m_throughBtn = new QPushButton(this);
    m_importBtn = new QPushButton(this);
    // Both properties must exist before retranslate(), which picks the captions by them.
    m_paramBtn->setProperty("EqParam", 1);
    m_throughBtn->setProperty("EqThrough", 1);
    retranslate();

    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x33, 0x33, 0x33));
    setPalette(pal);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("QPushButton{background-color:#222222;color:#cccccc;border-radius:5px;height:25px;"
                                 "font:12px \"Microsoft YaHei\";}"
                                 "QPushButton:pressed{background-color:#000000;}"));

    connect(m_paramBtn, &QPushButton::clicked, this, &CCEquilibriumBtns::onBtnEqParam);
    connect(m_resetBtn, &QPushButton::clicked, this, &CCEquilibriumBtns::onBtnEqReset);
    connect(m_throughBtn, &QPushButton::clicked, this, &CCEquilibriumBtns::onBtnEqThrough);
    connect(m_importBtn, &QPushButton::clicked, this, &CCEquilibriumBtns::onBtnEqImport);
    for (QPushButton* b : {m_paramBtn, m_resetBtn, m_throughBtn})
        b->installEventFilter(this);
}

void CCEquilibriumBtns::retranslate()
{
    m_paramBtn->setText(m_paramBtn->property("EqParam").toInt() == 2 ? tr("图示均衡") : tr("参数均衡"));
    m_throughBtn->setText(m_throughBtn->property("EqThrough").toInt() == 2 ? tr("恢复均衡") : tr("直通均衡"));
    m_resetBtn->setText(tr("重置均衡"));
    m_importBtn->setText(tr("导入EQ"));
}

// Sets property and caption without emitting anything, so the button can be brought in line with a
// state changed elsewhere.
void CCEquilibriumBtns::setThroughState(int state)
{
    m_throughBtn->setProperty("EqThrough", state);
    m_throughBtn->setText(state == 2 ? tr("恢复均衡") : tr("直通均衡"));
}

void CCEquilibriumBtns::onBtnEqParam()
{
    // The caption is compared with the translation in force now, so it has to be in the current
    // language; retranslate() sees to that on a language change.
    if (m_paramBtn->text() == tr("图示均衡")) {
        m_paramBtn->setProperty("EqParam", 1);
        m_paramBtn->setText(tr("参数均衡"));
        qDebug() << "CCEquilibriumBtns::onBtnEqParam"
                 << " graphic: " << false;
        emit graphOrParamEq(false);
    } else {
        m_paramBtn->setProperty("EqParam", 2);
        m_paramBtn->setText(tr("图示均衡"));
        qDebug() << "CCEquilibriumBtns::onBtnEqParam"
                 << " graphic: " << true;
        emit graphOrParamEq(true);
    }
}

void CCEquilibriumBtns::onBtnEqThrough()
{
    if (m_throughBtn->text() == tr("恢复均衡")) {
        // The button changes before the signal goes out, so a receiver that sets the state in
        // response has the last word.
        setThroughState(1);
        qDebug() << "CCEquilibriumBtns::onBtnEqThrough"
                 << " restore";
        emit saveRestoreAllGain(true);
    } else {
        setThroughState(2);
        qDebug() << "CCEquilibriumBtns::onBtnEqThrough"
                 << " bypass all";
        emit saveRestoreAllGain(false);
    }
}

// Only false has an effect; with true the button stays as it is.
void CCEquilibriumBtns::onChnAllEqGain(bool flg)
{
    qDebug() << "CCEquilibriumBtns::onChnAllEqGain"
             << " flg: " << flg;
    // After a reset of every channel the button offers a restore only when a bypass-all is in force:
    // flipping into "restore" with nothing bypassed would make the next click restore stale flags.
    if (!flg)
        setThroughState(1);
}

void CCEquilibriumBtns::onBtnEqReset()
{
    auto* popup = new CCResetEq(nullptr);
    const int result = popup->exec();
    // The flags live in the popup, so they are read before it is deleted. Any result but 1 counts
    // as no flags, and nothing is sent.
    const int flags = result == 1 ? popup->resetFlags() : 0;
    delete popup;
    qDebug() << "CCEquilibriumBtns::onBtnEqReset"
             << " result: " << result << " flags: " << flags;
    if (flags != 0)
        emit resetChnEq(flags);
}

void CCEquilibriumBtns::onBtnEqImport()
{
    const QString path = FileChooser::openFile(
        QCoreApplication::translate("FileChooser", "打开文件"), QDir::homePath(), QStringLiteral("*.json"));
    const QFileInfo info(path);
    qDebug() << "CCEquilibriumBtns::onBtnEqImport"
             << " file: " << path;
    // A path without a file name, as after a cancelled choice or with a trailing slash, is not
    // passed on.
    if (!info.fileName().isEmpty())
        emit eqImport(info.absoluteFilePath());
}

bool CCEquilibriumBtns::eventFilter(QObject* watched, QEvent* event)
{
    // Mouse moves over these three buttons are swallowed before the buttons see them; the import
    // button has no filter.
    if (event->type() == QEvent::MouseMove
        && (watched == m_paramBtn || watched == m_resetBtn || watched == m_throughBtn))
        return true;
    return QWidget::eventFilter(watched, event);
}

void CCEquilibriumBtns::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int c = (height() - 10) / 3;
    // Buttons leave 5 pixels of their row free and stop growing at 35. At height 100, c is 30 and
    // b is 25, with rows at 10, 40 and 70; at 160, c is 50 and b is 35.
    const int b = c < 40 ? c - 5 : 35;
    const int half = (w - 14) / 2;
    m_paramBtn->setGeometry(5, 10, w - 10, b);
    m_resetBtn->setGeometry(5, c + 10, half, b);
    m_throughBtn->setGeometry(5 + half + 5, c + 10, half, b);
    m_importBtn->setGeometry(5, 2 * c + 10, w - 10, b);
}

void CCEquilibriumBtns::changeEvent(QEvent* event)
{
    // New captions are set here and the event ends here; other changes go to QWidget. Either way a
    // repaint follows, which also lays out the buttons.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else
        QWidget::changeEvent(event);
    update();
}

CCEquilibrium::CCEquilibrium(QWidget* parent)
    : QWidget(parent)
{
    m_btns = new CCEquilibriumBtns(this);
    // Only eqAllGainIsZero runs downwards, from the window to the buttons; the other connections
    // pass clicks up.
    connect(m_btns, &CCEquilibriumBtns::resetChnEq, this, &CCEquilibrium::resetChnEq);
    connect(this, &CCEquilibrium::eqAllGainIsZero, m_btns, &CCEquilibriumBtns::onChnAllEqGain);
    connect(m_btns, &CCEquilibriumBtns::saveRestoreAllGain, this, &CCEquilibrium::saveRestoreAllGain);
    connect(m_btns, &CCEquilibriumBtns::graphOrParamEq, this, &CCEquilibrium::graphOrParamEq);
    connect(m_btns, &CCEquilibriumBtns::eqImport, this, &CCEquilibrium::eqImport);
}

void CCEquilibrium::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(QFont(QStringLiteral("Microsoft YaHei")));
    p.setRenderHint(QPainter::Antialiasing);
    const int w = width();
    const int h = height();
    p.fillRect(rect(), QColor(0x33, 0x33, 0x33));
    // The buttons' block is placed during painting, 5 pixels inside the frame on each side.
    m_btns->setGeometry(5, 5, w - 10, h - 10);
    p.fillRect(QRect(w - 11, h - 11, 11, 11), QColor(38, 37, 37));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x33, 0x33, 0x33));
    // A sector of 100 degrees over the darker square leaves a rounded lower right corner.
    p.drawPie(QRect(w - 21, h - 21, 20, 20), 80, -1600);
}

void CCEquilibrium::changeEvent(QEvent* event)
{
    // The language change is not handed to QWidget here; the button block renews its own captions.
    if (event->type() != QEvent::LanguageChange)
        QWidget::changeEvent(event);
    update();
}
