// Shows the curve editors with a few bands and filters set and saves what the screen shows:
// eq_screenshots <folder> [desktop font in points] writes base-editor.png, input-editor.png and
// input-panel.png. Run under Xvfb.
#include "device/DeviceTables.h"
#include "device/EqBandCodes.h"
#include "device/ModelFlags.h"
#include "eq/CCSPlineEqPanel.h"
#include "eq/HighInputPanel.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cstring>

namespace {
// The picture is taken from the screen and not rendered from the widget, so the window must be
// shown, on top and painted first. No event loop runs in this program; the processEvents calls do
// that work.
void grab(QWidget* w, const QString& path)
{
    w->show();
    w->raise();
    QApplication::processEvents();
    QTimer::singleShot(300, w, [] {});
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    w->update();
    QApplication::processEvents();
    const QPixmap shot = w->screen()->grabWindow(w->winId());
    shot.save(path);
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Fonts can be registered only once the application object exists.
    QFontDatabase::addApplicationFont(QStringLiteral(":/Roboto-Regular.ttf"));
    // The folder has to exist already, since nothing here creates it.
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    if (argc > 2) {
        QFont desktop = QApplication::font();
        desktop.setPointSizeF(QString::fromLocal8Bit(argv[2]).toDouble());
        // The font is set before any editor is built, so they all start out with it.
        QApplication::setFont(desktop);
    }

    CCSPlineEqPanel base;
    base.resize(1366, 300);
    base.show();
    // The editor's own signal is emitted to set a band, with channel and band counted from 0.
    emit base.eqChange(0, 4, Peaking, 50, 2.0, 9.0, false);
    emit base.eqChange(0, 17, Peaking, 1000, 4.0, -8.0, false);
    emit base.eqChange(0, 26, HighShelf, 8000, 0.7, 5.0, false);
    base.onHighpassChange(0, Butterworth, 30, 2);
    base.onLowpassChange(0, LinkwitzRiley, 15000, 4);
    emit base.eqChange(1, 10, LowShelf, 200, 0.7, 6.0, false);
    emit base.eqChange(1, 30, Peaking, 20000, 4.32, 0.0, false);
    // The argument is a mask of channels: 0b10 is channel 1, and 0b100 further down is channel 2.
    base.setSplineActivedChn(0b10);
    emit base.eqChange(0, 17, Peaking, 1000, 4.0, -8.0, false); // select band 18 for the Q handles
    base.leftQButton()->show();
    base.rightQButton()->show();
    grab(&base, dir + QStringLiteral("/base-editor.png"));

    CCSPlineEqPanel_input10 input(12);
    input.resize(1366, 300);
    input.show();
    emit input.eqChange(0, 1, LowShelf, 80, 0.8, 6.0, false);
    emit input.eqChange(0, 6, Peaking, 2500, 3.0, -6.0, false);
    emit input.eqChange(2, 3, Peaking, 315, 2.0, 9.0, false);
    emit input.eqChange(2, 9, Peaking, 20000, 4.32, 0.0, false);
    input.setSplineActivedChn(0b100);
    grab(&input, dir + QStringLiteral("/input-editor.png"));

    // The input panel of a Kite (8 inputs) showing a record with a few inputs set.
    ModelFlags = ModelKite;
    // Zeroed records leave the inputs not filled in below without a name, level or delay.
    InputChannelRecord in[8] = {};
    in[0].eq[1] = toEqBandRecord({LowShelf, 80, 0.8, 6.0, false});
    in[0].eq[6] = toEqBandRecord({Peaking, 2500, 3.0, -6.0, false});
    in[1].eq[3] = toEqBandRecord({Peaking, 315, 2.0, 9.0, false});
    // Bit 15 is a flag beside the value, so this stores 0x8078. Input 3 leaves the bit clear,
    // which puts both forms in the picture.
    in[1].muteVolume = 0x8000 | 120;
    in[2].phaseDelay = 0x8000 | 96;
    in[3].muteVolume = 600;
    const QByteArray name = QString::fromUtf8("左前高音").toUtf8();
    // Each of these characters takes three bytes in UTF-8, so nine bytes copy three whole
    // characters and split none.
    std::memcpy(in[0].name, name.constData(), 9);
    // The panel is declared after the records and so is destroyed before them.
    HighInputPanel panel(8);
    panel.showInputs(in, 8, 0x2);
    panel.loadEq();
    grab(&panel, dir + QStringLiteral("/input-panel.png"));
    return 0;
}
