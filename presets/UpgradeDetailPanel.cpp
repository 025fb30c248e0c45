/*
 * Offers software and firmware upgrades in a popup, each with a version and notes, and emits
 * startUpdate with a number for the chosen combination; it installs nothing itself. setupUi builds
 * two like sections and hides both; the setters then fill and show them, with isFirmware picking
 * the section. m_swShown and m_fwShown record which are on offer and decide the number emitted. A
 * language change sets the fixed texts again and leaves versions and notes alone.
 */
#include "presets/UpgradeDetailPanel.h"

#include "presets/LiveDeviceTexts.h"
#include "presets/UpgradeTextBrowser.h"
#include "presets/VersionCompare.h"

#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// %1 takes the font size in pixels. The percent sign of 60% is followed by a bracket, so arg does
// not take it for a place marker.
const char kTextStyle[] = "color:rgba(255,255,255,60%);font-size:%1px;font-family:'Microsoft YaHei';";
const char kBoxStyle[] = "border-radius:14px;border:1px solid rgba(255,255,255,10%);";

// Firmware older than this loses its presets on an upgrade.
const char kSafeFirmware[] = "V4.2.5";

// Carries the widgets of one section from makeSection to setupUi, which copies the pointers into
// members. The widgets belong to their Qt parents, so the struct frees nothing.
struct Section
{
    QLabel* caption;
    QFrame* frame;
    QLabel* versionCaption;
    QLabel* version;
    UpgradeTextBrowser* notes;
};

// Stacks a caption over a bordered frame with the version row, a thin line and the notes. index
// affects nothing but the object names of the layouts and the line: 0 gives the first set, another
// value the second.
Section makeSection(QWidget* parent, QVBoxLayout* into, const QString& name, int versionFont, int index)
{
    Section s {};
    s.caption = new QLabel(parent);
    s.caption->setStyleSheet(QStringLiteral("color:white;font-size:18px;font-family:'Microsoft YaHei';"));
    s.frame = new QFrame(parent);
    s.frame->setObjectName(name + QStringLiteral("Widget"));
    // The #name selector keeps the border on this frame; a rule without a selector would also
    // apply to the widgets inside. It depends on the object name set just before.
    s.frame->setStyleSheet(QStringLiteral("#%1{%2}").arg(s.frame->objectName(), QLatin1String(kBoxStyle)));
    auto* frameLayout = new QVBoxLayout(s.frame);
    frameLayout->setObjectName(index == 0 ? QStringLiteral("verticalLayout_2") : QStringLiteral("verticalLayout_5"));
    frameLayout->setSpacing(10);
    auto* row = new QHBoxLayout;
    row->setObjectName(index == 0 ? QStringLiteral("horizontalLayout") : QStringLiteral("horizontalLayout_2"));
    s.versionCaption = new QLabel(s.frame);
    s.version = new QLabel(s.frame);
    for (QLabel* label : {s.versionCaption, s.version})
        label->setStyleSheet(QString::fromLatin1(kTextStyle).arg(versionFont) + QStringLiteral("border:none;"));
    row->addWidget(s.versionCaption);
    row->addWidget(s.version);
    row->addStretch();
    auto* line = new QFrame(s.frame);
    line->setObjectName(index == 0 ? QStringLiteral("line_1") : QStringLiteral("line_2"));
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color:rgba(255, 255, 255, 10%);border:none;"));
    s.notes = new UpgradeTextBrowser(s.frame);
    // Both texts go in with one arg call, so nothing inside the first can be mistaken for the
    // place of the second.
    s.notes->setStyleSheet(QStringLiteral("QTextBrowser{%1%2background:transparent;padding:4px 10px;}")
                               .arg(QString::fromLatin1(kTextStyle).arg(14), QLatin1String(kBoxStyle)));
    frameLayout->addLayout(row);
    frameLayout->addWidget(line);
    frameLayout->addWidget(s.notes);
    auto* column = new QVBoxLayout;
    column->setObjectName(index == 0 ? QStringLiteral("verticalLayout_3") : QStringLiteral("verticalLayout_4"));
    column->addWidget(s.caption);
    column->addWidget(s.frame);
    into->addLayout(column);
    return s;
}

} // namespace

UpgradeDetailPanel::UpgradeDetailPanel(QWidget* parent)
    : CCPopupFrameless(parent)
{
    setTitleBgColor(QColor(0x44, 0x44, 0x44));
    setupUi();
}

// Returns the frame alone. The caption stands outside it and has to be shown or hidden separately.
QWidget* UpgradeDetailPanel::section(bool isFirmware) const
{
    return isFirmware ? fwWidget : swWidget;
}

void UpgradeDetailPanel::setupUi()
{
    // The title is placed by hand and is in no layout; the top margin of 30 below keeps the
    // contents clear of it, as it reaches from y 1 to 21.
    m_titleLabel = new QLabel(this);
    m_titleLabel->setStyleSheet(
        QStringLiteral("background-color:rgb(68, 68, 68);color:white;font-size:14px;font-family:'Microsoft YaHei';"));
    m_titleLabel->setFixedHeight(20);
    m_titleLabel->move(10, 1);

    setObjectName(QStringLiteral("UpgradeDetailPanel"));
    resize(571, 348);
    setStyleSheet(
        QStringLiteral("#UpgradeDetailPanel{background-color: #2C2C2C;border: 1px solid rgb(108, 108, 108);}"));
    setAttribute(Qt::WA_StyledBackground);

    auto* main = new QVBoxLayout(this);
    main->setObjectName(QStringLiteral("verticalLayout"));
    main->setContentsMargins(6, 30, 6, 6);

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    // Lets the contents take the width of the viewport instead of keeping a size of their own.
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setStyleSheet(QStringLiteral("QScrollArea,#scrollAreaWidgetContents{background-color:#2C2C2C;}"));
    m_scrollArea->verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical{background:transparent;width:8px;border:none;}"
                       "QScrollBar::handle:vertical{border-radius:4px;background:rgba(255,255,255,40%);}"
                       "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}"
                       "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:transparent;}"));
    // Created without a parent, since setWidget below makes the scroll area its owner.
    auto* contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto* contentLayout = new QVBoxLayout(contents);
    contentLayout->setObjectName(QStringLiteral("verticalLayout_6"));
    const Section sw = makeSection(contents, contentLayout, QStringLiteral("sw"), 14, 0);
    const Section fw = makeSection(contents, contentLayout, QStringLiteral("fw"), 16, 1);
    // Takes up the spare height, so that the sections stay at the top when one or both are hidden.
    contentLayout->addStretch();
    m_scrollArea->setWidget(contents);
    labelSw = sw.caption;
    swWidget = sw.frame;
    label_3 = sw.versionCaption;
    labelSwVersion = sw.version;
    swTextBrowser = sw.notes;
    labelFw = fw.caption;
    fwWidget = fw.frame;
    label_5 = fw.versionCaption;
    labelFwVersion = fw.version;
    fwTextBrowser = fw.notes;
    swTextBrowser->setFixedHeight(60);
    fwTextBrowser->setFixedHeight(60);
    main->addWidget(m_scrollArea);

    m_warningLabel = new QLabel(this);
    m_warningLabel->setStyleSheet(
        QStringLiteral("background:transparent;color:#EB661B;font-size:14px;font-family:'Microsoft YaHei';"));
    m_warningLabel->setAlignment(Qt::AlignCenter);
    // Read once, while the panel is built, so a device connected later does not change the
    // warning. An empty version gives no warning, and retranslateUi relies on the label then being
    // empty.
    const QString deviceVersion = liveFirmwareVersionText();
    if (!deviceVersion.isEmpty() && VersionCompare::firmwareOlderThan(deviceVersion, QLatin1String(kSafeFirmware)))
        m_warningLabel->setText(tr("固件升级前，请将场景文件保存到电脑"));
    main->addWidget(m_warningLabel);

    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout_3"));
    buttons->setContentsMargins(24, 10, 24, 10);
    buttons->setSpacing(10);
    btnCancel = new QPushButton(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setMinimumSize(130, 36);
    btnCancel->setStyleSheet(QStringLiteral("QPushButton{background-color:rgba(255, 255, 255, 20%);color:white;"
                                            "font-size:16px;border-radius:4px;border:none;}"));
    btnUpdateAll = new QPushButton(this);
    btnUpdateAll->setObjectName(QStringLiteral("btnUpdateAll"));
    btnUpdateAll->setMinimumSize(130, 36);
    btnUpdateAll->setStyleSheet(QStringLiteral(
        "QPushButton{background-color:#EB661B;color:white;font-size:16px;border-radius:4px;border:none;}"));
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnUpdateAll);
    main->addLayout(buttons);

    // Must come after the labels and buttons are created, because it writes to them without
    // checking the pointers.
    retranslateUi();
    // The first argument picks the section, false for software and true for firmware. Both stay
    // hidden until an offer is shown.
    setUpgradeVisible(false, false);
    setUpgradeVisible(true, false);
    connect(btnCancel, &QPushButton::clicked, this, &UpgradeDetailPanel::onBtnCancelClicked);
    connect(btnUpdateAll, &QPushButton::clicked, this, &UpgradeDetailPanel::onBtnUpdateClicked);
}

QString UpgradeDetailPanel::updateButtonText() const
{
    // The first wording belongs to mode 2 of onBtnUpdateClicked; the second covers one section as
    // well as none.
    return m_swShown && m_fwShown ? tr("更新所有") : tr("立即更新");
}

void UpgradeDetailPanel::retranslateUi()
{
    m_titleLabel->setText(tr("升级"));
    // Without a layout the label does not grow with a longer translation by itself. Its fixed
    // height of 20 stays, so only the width changes.
    m_titleLabel->adjustSize();
    labelSw->setText(tr("软件"));
    labelFw->setText(tr("固件"));
    label_3->setText(tr("可更新版本："));
    label_5->setText(tr("可更新版本："));
    // The old text serves as the mark that setupUi found a reason to warn; an empty label must
    // stay empty.
    if (m_fwShown && !m_warningLabel->text().isEmpty())
        m_warningLabel->setText(tr("固件升级前，请将场景文件保存到电脑"));
    btnCancel->setText(tr("取消"));
    btnUpdateAll->setText(updateButtonText());
}

// The flags hold the state because isVisible() cannot: it is false for a child as long as the
// panel itself is not on the screen.
void UpgradeDetailPanel::setUpgradeVisible(bool isFirmware, bool visible)
{
    qDebug() << "UpgradeDetailPanel::setUpgradeVisible"
             << " isFirmware: " << isFirmware << " visible: " << visible;
    (isFirmware ? m_fwShown : m_swShown) = visible;
    (isFirmware ? labelFw : labelSw)->setVisible(visible);
    section(isFirmware)->setVisible(visible);
    if (m_swShown && m_fwShown)
        btnUpdateAll->setText(tr("更新所有"));
}

void UpgradeDetailPanel::setUpgradeVersion(bool isFirmware, const QString& fileName)
{
    qDebug() << "UpgradeDetailPanel::setUpgradeVersion"
             << " isFirmware: " << isFirmware << " fileName: " << fileName;
    // Cuts the last four characters, the length of an ending such as .exe: app_1.2.exe is shown as
    // app_1.2. A shorter name is shown whole, and one of exactly four characters leaves the label
    // empty.
    versionLabel(isFirmware)->setText(fileName.size() < 4 ? fileName : fileName.left(fileName.size() - 4));
}

void UpgradeDetailPanel::setUpgradeInfo(bool isFirmware, const QStringList& info)
{
    qDebug() << "UpgradeDetailPanel::setUpgradeInfo"
             << " isFirmware: " << isFirmware << " lines: " << info.size();
    // Notes from the network are plain text, one paragraph a line, never markup.
    QTextDocument* document = textBrowser(isFirmware)->document();
    QTextCursor cursor(document);
    // Starting at the end makes a second call add to the notes already there; nothing here clears
    // them.
    cursor.movePosition(QTextCursor::End);
    for (const QString& line : info) {
        // The break goes before a line and not after it, so the notes neither begin nor end with
        // an extra paragraph: two lines of text make two blocks. Empty lines at the very start
        // vanish, since the document is still empty after them.
        if (!document->isEmpty())
            cursor.insertBlock();
        cursor.insertText(line);
    }
}

void UpgradeDetailPanel::onBtnCancelClicked()
{
    qDebug() << "UpgradeDetailPanel::onBtnCancelClicked";
    // Closes the panel as rejected without emitting startUpdate.
    reject();
}

void UpgradeDetailPanel::onBtnUpdateClicked()
{
    // 2 stands for both, 0 for software alone, 1 for firmware alone and -1 for neither. The test
    // for both has to come first, as the software test would be true then too.
    const int mode = m_swShown && m_fwShown ? 2 : m_swShown ? 0 : m_fwShown ? 1 : -1;
    qDebug() << "UpgradeDetailPanel::onBtnUpdateClicked"
             << " mode: " << mode;
    // With nothing on offer the click has no effect. Emitting does not close the panel, so the
    // receiver has to do that if it is wanted.
    if (mode >= 0)
        emit startUpdate(mode);
}

void UpgradeDetailPanel::changeEvent(QEvent* event)
{
    // Qt sends this event when a translator is installed or removed, as LanguageSwitch::install
    // does, so an open panel changes its language at once. The base class gets the event in either
    // case.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    CCPopupFrameless::changeEvent(event);
}
