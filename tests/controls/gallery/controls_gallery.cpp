// Shows every tuning control, so a screenshot lets a person look at them.
//   controls_gallery [main|time|source] [cn|en|de|fr|it|sp|kr] [milliseconds before quitting]
// The main page sets Chinese names beside Latin ones, at the sizes the strips and dialogs use, so a
// taller fallback font or a shifted baseline shows.
#include "controls/CCChnBtn.h"
#include "controls/CCChnVolSlider.h"
#include "controls/CCCombox.h"
#include "controls/CCDelayUnitBtn.h"
#include "controls/CCEQVolSlider.h"
#include "controls/CCListItemWidget.h"
#include "controls/CCMixInputVolSlider.h"
#include "controls/CCSceneAndMiscPanel.h"
#include "controls/CCSourceInputSelectBox.h"
#include "controls/CCTimePanel.h"
#include "controls/CCTotalVolPanel.h"
#include "controls/ChannelTables.h"
#include "controls/DelayGroup.h"
#include "device/DeviceTables.h"
#include "device/ModelFlags.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>
#include <memory>

namespace {
// Wraps the control under a small grey caption; the stretch of 1 gives it the height the label
// leaves. The box has no parent until a layout takes it, and from then on the page owns it.
QWidget* captioned(const QString& caption, QWidget* control)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* label = new QLabel(caption);
    label->setStyleSheet(QStringLiteral("color:#999999;font:11px \"Microsoft YaHei\";"));
    layout->addWidget(label);
    layout->addWidget(control, 1);
    return box;
}

// Builds the page as a grid: the channel buttons across the top, the tall faders and mixer cells
// over the two rows below, the list rows and the scene panel at the bottom. The window has no
// parent, so the caller must delete it.
QWidget* mainPage()
{
    auto* window = new QWidget;
    window->setWindowTitle(QStringLiteral("Tuning controls"));
    window->setObjectName(QStringLiteral("gallery"));
    // The selector names this one object, so the dark ground does not cascade into the controls,
    // which keep their own styling.
    window->setStyleSheet(QStringLiteral("QWidget#gallery{background-color:#1A1A1A;}"));
    auto* grid = new QGridLayout(window);

    auto* buttons = new QWidget;
    auto* buttonLayout = new QHBoxLayout(buttons);
    // Four Latin names, then four Chinese ones. The states below repeat every four, so each state
    // appears once in either script: "Sub" at 2 and "超低音" at 6 both get the sub-woofer look.
    const QStringList names {QStringLiteral("CH1"), QStringLiteral("CH2"), QStringLiteral("Sub"), QStringLiteral("CH4"),
        QStringLiteral("前左高"), QStringLiteral("后右"), QStringLiteral("超低音"), QStringLiteral("中置")};
    for (int i = 0; i < names.size(); ++i) {
        auto* b = new CCChnBtn;
        // The strips' height.
        b->setFixedSize(80, 28);
        b->setChannel(i % 4);
        b->setName(names[i]);
        // Indexes 1 and 5 are selected; the others are explicitly put in the inactive state.
        if (i % 4 == 1)
            b->setActived();
        else
            b->onDisActive();
        b->setBassChFlg(i % 4 == 2);
        b->setHighlight(i % 4 == 3, false);
        buttonLayout->addWidget(b);
    }
    grid->addWidget(
        captioned(QStringLiteral("CCChnBtn: plain, selected, sub-woofer, highlighted"), buttons), 0, 0, 1, 3);

    auto* fader = new CCChnVolSlider;
    fader->setFixedSize(60, 260);
    // Sent through the control's own signal, which outside code may emit: what is connected to
    // dBchange receives -18.
    emit fader->dBchange(-18);
    grid->addWidget(captioned(QStringLiteral("CCChnVolSlider -18 dB"), fader), 1, 0, 2, 1);

    auto* eq = new CCEQVolSlider;
    eq->setFixedSize(40, 260);
    eq->onGainChange(6);
    grid->addWidget(captioned(QStringLiteral("CCEQVolSlider +6 dB"), eq), 1, 1, 2, 1);

    auto* total = new CCTotalVolPanel;
    total->setFixedSize(70, 320);
    total->setDb(-12);
    grid->addWidget(captioned(QStringLiteral("CCTotalVolPanel"), total), 1, 2, 2, 1);

    auto* mixers = new QWidget;
    auto* mixLayout = new QVBoxLayout(mixers);
    for (int level : {0, 20, 45, 60}) {
        auto* cell = new CCMixInputVolSlider;
        cell->setVolLevel(level);
        mixLayout->addWidget(cell);
    }
    // A fifth cell, given its level first and then made read-only, to compare with the four
    // editable ones.
    auto* greyed = new CCMixInputVolSlider;
    greyed->setVolLevel(30);
    greyed->setEditable(false);
    mixLayout->addWidget(greyed);
    grid->addWidget(captioned(QStringLiteral("CCMixInputVolSlider (last read-only)"), mixers), 0, 3, 2, 1);

    auto* small = new QWidget;
    auto* smallLayout = new QVBoxLayout(small);
    // Covers units 0, 1 and 2; only unit 1 gets a text colour of its own.
    for (int unit = 0; unit < 3; ++unit) {
        auto* button = new CCDelayUnitBtn;
        button->setFixedSize(44, 24);
        button->onUnitChange(unit);
        if (unit == 1)
            button->setTextColor(QColor(0xCF, 0xC4, 0x01));
        smallLayout->addWidget(button);
    }
    auto* combo = new CCCombox;
    combo->addItems({QStringLiteral("Butterworth"), QStringLiteral("Bessel")});
    combo->setStyleSheet(QStringLiteral("QComboBox{background-color:#333333;color:#cccccc;}"));
    smallLayout->addWidget(combo);
    grid->addWidget(captioned(QStringLiteral("CCDelayUnitBtn, CCCombox"), small), 0, 4, 2, 1);

    auto* rows = new QWidget;
    rows->setStyleSheet(QStringLiteral("QLabel{color:#ffffff;font:14px \"Microsoft YaHei\";}"));
    auto* rowLayout = new QVBoxLayout(rows);
    const QStringList rowNames {
        QStringLiteral("SCENE1"), QStringLiteral("场景二"), QStringLiteral("Rock 3"), QStringLiteral("我的预设")};
    // Rows count from 1 for the shown index, names from 0. Row 2 is the checked one and the only
    // one with a lock icon; row 4 is uncheckable.
    for (int i = 1; i <= 4; ++i) {
        auto* row = new CCListItemWidget;
        // The preset dialogs' row height.
        row->setFixedHeight(40);
        row->setIndex(QString::number(i));
        row->setName(rowNames[i - 1]);
        if (i <= 3)
            row->setLockState(i == 2 ? Qt::Checked : Qt::Unchecked, false);
        else
            row->setLockCheckable(false);
        row->setLockIconVisible(i == 2);
        rowLayout->addWidget(row);
    }
    grid->addWidget(captioned(QStringLiteral("CCListItemWidget"), rows), 2, 3);

    auto* misc = new CCSceneAndMiscPanel;
    misc->setFixedSize(180, 150);
    grid->addWidget(captioned(QStringLiteral("CCSceneAndMiscPanel"), misc), 2, 4);
    window->resize(1000, 540);
    return window;
}

// Fills the ten output records of the shared LivePresetImage with sample data. It must run before
// the time page hands those records to its panel.
void fillLivePreset()
{
    // Up to the ten bytes a device keeps: three Chinese characters, or ten Latin letters.
    const QStringList names {QStringLiteral("FL Tw"), QStringLiteral("FR Tw"), QStringLiteral("FL Mid"),
        QStringLiteral("FR Mid"), QStringLiteral("前左高"), QStringLiteral("后右"), QStringLiteral("Sub L"),
        QStringLiteral("Sub R"), QStringLiteral("Front Left"), QStringLiteral("Sub")};
    for (int ch = 0; ch < 10; ++ch) {
        OutputChannelRecord& rec = LivePresetImage.out[ch];
        writeNameField(rec.name, sizeof(rec.name), names[ch].toUtf8());
        // A flag and a value share one word, built from 0. Channel 3 gets the flag and 3 * 37 =
        // 111; the delays run from 0 to 333, so every channel shows a different one.
        rec.phaseDelay = withWordValue(withWordFlag(0, ch == 3), ch * 37);
        rec.muteVolume = withWordFlag(0, ch == 5);
    }
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    // The page always comes first: with "en" alone, "en" is taken as the page, matches none and
    // shows the main page in the default language.
    const QString page = args.value(1, QStringLiteral("main"));
    QString lang = QStringLiteral("cn");
    // Below 0 means no timer, so the window stays until it is closed; 0 quits as soon as the loop
    // runs.
    int quitAfterMs = -1;
    // After the page, language and time may come in either order: what converts to a number is the
    // time, all else the language. The last of each kind wins.
    for (const QString& arg : args.mid(2)) {
        bool number = false;
        const int ms = arg.toInt(&number);
        if (number)
            quitAfterMs = ms;
        else
            lang = arg;
    }
    // Installed before any page is built, so texts translated in a constructor already come out in
    // the chosen language. If no file loads, the source texts stay.
    QTranslator translator;
    if (translator.load(QStringLiteral(":/language/veltro_%1.qm").arg(lang)))
        QApplication::installTranslator(&translator);
    // Declared after the application object and so destroyed before it, as widgets must be.
    std::unique_ptr<QWidget> window;
    if (page == QLatin1String("time")) {
        // The model and the preset are globals; both are set before the panel is made, so it finds
        // them in place.
        ModelFlags = ModelKite;
        fillLivePreset();
        auto* time = new CCTimePanel(10);
        time->showOutputs(LivePresetImage.out, kMaxOutputs);
        time->setDelayUnit(1);
        // Bits 0 and 1 are set in the first mask, 2 and 3 in the second, and bit 9, the index of
        // the last filled output, in the eighth. The other thirteen masks are zero.
        int masks[16] = {0b11, 0b1100, 0, 0, 0, 0, 0, 0b1000000000};
        time->setDelayGroups(masks);
        // 1 << 1 sets bit 1 alone, counting from 0.
        time->setSoloChannels(1 << 1);
        window.reset(time);
    } else if (page == QLatin1String("source")) {
        SourceNameLists lists;
        lists.highLevel = QStringList {"1", "2", "3", "4", "5", "6", "7", "8"};
        lists.aux = QStringList {"L", "R"};
        lists.optical = QStringList {"Opt"};
        lists.bluetooth = QStringList {"左", "右"};
        window.reset(new CCSourceInputSelectBox(0b101000101, QStringLiteral("CH3"), &lists, true));
    } else {
        // Also reached by any page name not matched above.
        window.reset(mainPage());
    }
    window->show();
    if (quitAfterMs >= 0)
        QTimer::singleShot(quitAfterMs, &app, &QApplication::quit);
    return app.exec();
}
