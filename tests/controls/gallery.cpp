// Shows every tuning control in one window, so a screenshot lets a person look at them.
#include "controls/CCChnVolSlider.h"
#include "controls/CCCombox.h"
#include "controls/CCDelayUnitBtn.h"
#include "controls/CCEQVolSlider.h"
#include "controls/CCListItemWidget.h"
#include "controls/CCMixInputVolSlider.h"
#include "controls/CCTotalVolPanel.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Stacks the caption above the control, which takes the spare height. The box returns without a
// parent; the layout it is added to hands it to the window, and Qt then deletes it with everything
// inside.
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
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Tuning controls"));
    // The QWidget selector matches descendants too, so controls that set no background of their
    // own turn dark as well.
    window.setStyleSheet(QStringLiteral("QWidget{background-color:#1A1A1A;}"));
    auto* grid = new QGridLayout(&window);

    auto* fader = new CCChnVolSlider;
    fader->setFixedSize(60, 260);
    // Qt's signals are public members, so the value can be sent in from outside: whatever is
    // connected to dBchange receives -18.
    emit fader->dBchange(-18);
    // Row 0, column 0, two rows high: the tall faders stand beside both the mixer cells and the
    // list rows below those.
    grid->addWidget(captioned(QStringLiteral("CCChnVolSlider -18 dB"), fader), 0, 0, 2, 1);

    auto* eq = new CCEQVolSlider;
    eq->setFixedSize(40, 260);
    eq->onGainChange(6);
    grid->addWidget(captioned(QStringLiteral("CCEQVolSlider +6 dB"), eq), 0, 1, 2, 1);

    auto* total = new CCTotalVolPanel;
    total->setFixedSize(70, 320);
    total->setDb(-12);
    grid->addWidget(captioned(QStringLiteral("CCTotalVolPanel"), total), 0, 2, 2, 1);

    auto* mixers = new QWidget;
    auto* mixLayout = new QVBoxLayout(mixers);
    for (int level : {0, 20, 45}) {
        auto* cell = new CCMixInputVolSlider;
        cell->setVolLevel(level);
        mixLayout->addWidget(cell);
    }
    auto* greyed = new CCMixInputVolSlider;
    // The level goes in before editing is switched off, so this cell shows a value in its
    // read-only state.
    greyed->setVolLevel(30);
    greyed->setEditable(false);
    mixLayout->addWidget(greyed);
    grid->addWidget(captioned(QStringLiteral("CCMixInputVolSlider"), mixers), 0, 3);

    auto* small = new QWidget;
    auto* smallLayout = new QVBoxLayout(small);
    // One button for each unit 0, 1 and 2; the middle one also gets its own text colour, to
    // compare with the default.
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
    grid->addWidget(captioned(QStringLiteral("CCDelayUnitBtn, CCCombox"), small), 0, 4);

    auto* rows = new QWidget;
    rows->setStyleSheet(QStringLiteral("QLabel{color:#ffffff;font:14px \"Microsoft YaHei\";}"));
    auto* rowLayout = new QVBoxLayout(rows);
    // Rows 1 to 3 take a lock state, checked on row 2 only; row 4 is made uncheckable instead. The
    // lock icon shows on row 2 alone.
    for (int i = 1; i <= 4; ++i) {
        auto* row = new CCListItemWidget;
        row->setIndex(QString::number(i));
        row->setName(QStringLiteral("SCENE%1").arg(i));
        if (i <= 3)
            row->setLockState(i == 2 ? Qt::Checked : Qt::Unchecked, false);
        else
            row->setLockCheckable(false);
        row->setLockIconVisible(i == 2);
        rowLayout->addWidget(row);
    }
    grid->addWidget(captioned(QStringLiteral("CCListItemWidget"), rows), 1, 3, 1, 2);

    window.resize(900, 420);
    window.show();
    // With an argument, close after that many milliseconds (for screenshots).
    if (argc > 1)
        QTimer::singleShot(QString::fromLocal8Bit(argv[1]).toInt(), &app, &QApplication::quit);
    // An argument that is no number converts to 0, which ends the loop as soon as it runs.
    return app.exec();
}
