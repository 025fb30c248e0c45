// Shows one piece of the Kite interface with sample data, for a look under Xvfb:
//   models_gallery panel|strip|bass|mix|editor [desktop font in points] [language, such as sp]
#include "controls/ChannelTables.h"
#include "device/DeviceTables.h"
#include "models/common/ModelChnStrip.h"
#include "models/kite/CCSPlineEqPanel_kite.h"
#include "models/kite/KitePanels.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTranslator>
#include <QVector>
#include <cstring>

namespace {
// Writes straight into the global LivePresetImage. main calls it before building a view, because
// fill and the strip view read their names from that record.
void sampleTuning()
{
    const char* names[10]
        = {"前左高", "前右高", "前左中", "前右中", "后左", "后右", "Sub L", "Sub R", "Center", "Rear"};
    for (int i = 0; i < 10; ++i) {
        const QByteArray n(names[i]);
        writeNameField(LivePresetImage.out[i].name, int(sizeof LivePresetImage.out[i].name), n);
        // Outputs 0 to 3 each get their own bit pair plus bits 8 and 9: output 1 gives 0xC | 0x300
        // = 0x30C. Outputs 4 to 7 get 0xC01, and 8 and 9 get 0x3000.
        LivePresetImage.out[i].mixer_switch = i < 4 ? (0x3u << (2 * i)) | 0x300u : (i < 8 ? 0xC00u | 0x1u : 0x3000u);
        // The modulo keeps levels within 0 to 60 and varies them by cell: output 9, source 13
        // gives (63 + 39) % 61 = 41.
        for (int j = 0; j < 14; ++j)
            LivePresetImage.out[i].mixer_volume[j] = uint8_t((i * 7 + j * 3) % 61);
    }
}

// Feeds the panel through its own setters and slots. Names and source switches come from the live
// record, so sampleTuning must have run; the other values are set here.
void fill(ModelAllChnPanel& panel)
{
    for (int i = 0; i < 10; ++i)
        panel.setChnName(LivePresetImage.out[i].name, i);
    panel.onChnVol({0.0, -3.5, -12.0, -12.0, -20.5, -60.0, -6.0, -6.0, -1.0, -30.0});
    panel.onChnDelay({0, 48, 142, 142, 300, 1000, 20, 20, 0, 5});
    QVector<uint> src;
    for (int i = 0; i < 10; ++i) {
        const uint flags = LivePresetImage.out[i].mixer_switch; // a copy: the record is packed
        src.append(flags);
    }
    panel.onChnSrcSwFromEnv(src);
    // Bit 5 is the output given -60 dB above.
    panel.onChnMute(0x20);
    panel.onChnPhase(0x0A);
    QVector<quint16> links(10, 0);
    // Bits 2 and 3 link the two outputs that were given the same volume (-12 dB) and delay (142).
    links[2] = 0x0C;
    panel.onLinkFromEnvSlots(-1, links);
    // Bit 3 is the fourth pair, outputs 6 and 7, which also share volume and delay.
    panel.onBridgeFromEnvSlots(0x8);
    // The remaining 14 entries are zero, meaning no members. Entry 0 holds outputs 6 and 7, entry
    // 1 holds 0 and 1, entry 2 holds 4 and 5.
    int groups[17] = {0xC0, 0x3, 0x30};
    panel.onGroupsChange(groups);
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    sampleTuning();
    const QString what = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("panel");
    // The font is set before any widget exists, so the views are built and sized with it.
    if (argc > 2) {
        QFont font = QApplication::font();
        font.setPointSizeF(QString::fromLocal8Bit(argv[2]).toDouble());
        QApplication::setFont(font);
    }
    // Lives in main's scope because Qt keeps only a pointer to an installed translator. If loading
    // fails, the source texts stay.
    QTranslator translator;
    if (argc > 3 && translator.load(QStringLiteral(":/language/veltro_%1.qm").arg(QString::fromLocal8Bit(argv[3]))))
        QCoreApplication::installTranslator(&translator);
    QWidget* shown = nullptr;
    if (what == QLatin1String("strip")) {
        auto* host = new QWidget;
        host->setStyleSheet(QStringLiteral("background:#222222;"));
        auto* lay = new QHBoxLayout(host);
        // Two contrasting states side by side: index 2 is active and audible, index 5 is muted at
        // -60 dB.
        for (int ch : {2, 5}) {
            auto* s = new Kitechn(host);
            s->setChannel(ch);
            s->setChnName(QString::fromUtf8(LivePresetImage.out[ch].name));
            s->setDb(ch == 5 ? -60.0 : -12.0);
            s->setDelay(142);
            s->setUnit(1);
            s->setChnMute(ch == 5 ? 0x20 : 0);
            if (ch == 2)
                s->setActived();
            lay->addWidget(s);
        }
        host->resize(340, 560);
        shown = host;
    } else if (what == QLatin1String("bass")) {
        shown = new KiteBassSetting(0x00C0);
    } else if (what == QLatin1String("mix")) {
        auto* mix = new KiteInputVol(1);
        mix->setVolMatrix();
        shown = mix;
    } else if (what == QLatin1String("editor")) {
        auto* editor = new CCSPlineEqPanel_kite;
        // Channel 1: a bass lift and a notch, high-pass at 40 Hz; channel 3: a presence dip; channel 7:
        // a low-passed sub.
        emit editor->eqChange(0, 3, 0, 63, 1.5, 6.0, false);
        emit editor->eqChange(0, 20, 3, 2000, 4.0, 0.0, false);
        editor->onHighpassChange(0, 2, 40, 4);
        emit editor->eqChange(2, 22, 0, 3150, 2.0, -5.0, false);
        emit editor->eqChange(2, 30, 0, 20000, 4.32, 0.0, false);
        editor->onLowpassChange(6, 2, 120, 4);
        emit editor->eqChange(6, 30, 0, 20000, 4.32, 0.0, false);
        // 0x45 sets bits 0, 2 and 6, the three channels edited above.
        editor->setSplineActivedChn(0x45);
        // Repeats the first edit with the same values, so the curve does not change; only the
        // selection moves, as it follows the latest eqChange.
        emit editor->eqChange(0, 3, 0, 63, 1.5, 6.0, false); // leave band 4 selected
        editor->resize(1366, 330);
        shown = editor;
    } else {
        auto* panel = new KiteAllChnPanel;
        fill(*panel);
        // With a desktop font given, as low as the model window holds it.
        panel->resize(1366, argc > 2 ? 290 : 560);
        shown = panel;
    }
    shown->move(0, 0);
    shown->show();
    // By Qt's default the loop ends when the last window is closed.
    return app.exec();
}
