// The Osprey window's own cases (the six music sources are the harness's own rows): the input mix
// under each source (low-level and coaxial rows included), and no bridge partner anywhere while
// the stored bridges word is kept.

#include "WindowHarness.h"
#include "controls/CCMixInputVolSlider.h"
#include "device/DeviceTables.h"
#include "device/PresetJson.h"
#include "models/common/ModelWindow.h"
#include "models/osprey/OspreyPanels.h"
#include "shell/CCTitleBar.h"

#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

namespace {
using S = VirtualAmplifierState;

// One cell of the input mix as the popup built under a music source sends it.
void mixCell(WindowFixture& f, int source, int out, int row, int dB)
{
    OspreyInputVol popup(source);
    QObject::connect(&popup, &ModelInputVol::inputVol, f.window.get(), &ModelWindow::onInputVolForUsb);
    popup.setVolMatrix();
    emit popup.cell(out, row)->voldBforUsb(dB);
}

QVector<WindowCase> ospreyCases(const WindowModel&)
{
    QVector<WindowCase> rows;
    // (source entry, output, row, input the row stands for there)
    struct Cell
    {
        const char* name;
        int source, out, row, input;
    };
    const Cell cells[] = {{"high row 4", 0, 3, 3, 3}, {"aux row 9", 1, 7, 8, 8}, {"optical row 11", 2, 9, 10, 10},
        {"bluetooth row 14", 3, 11, 13, 13}, {"low row 1", 4, 1, 0, 14}, {"low row 3", 4, 0, 2, 16},
        {"low row 6", 4, 10, 5, 19}, {"low source, row 7 stays high 7", 4, 6, 6, 6}, {"coaxial left", 5, 8, 10, 20},
        {"coaxial right", 5, 4, 11, 21}, {"coaxial source, row 1 stays high 1", 5, 5, 0, 0}};
    int dB = -3;
    for (const Cell& c : cells) {
        const int level = dB--;
        rows.append({QStringLiteral("mixer cell, %1").arg(QLatin1String(c.name)),
            [c, level](WindowFixture& f) { mixCell(f, c.source, c.out, c.row, level); }, QStringLiteral("20"),
            [c, level](const S& s) { return s.live.out[c.out].mixer_volume[c.input] == uint8_t(-level); }});
    }
    // CH11 and CH12 are addressed as such.
    rows.append({QStringLiteral("CH12 level"), [](WindowFixture& f) { f.window->onChdBchangeForUsb(11, -33.0); },
        QStringLiteral("20"),
        [](const S& s) {
            return wordValue(s.live.out[11].muteVolume) == 330 && wordValue(s.live.out[10].muteVolume) != 330;
        }});
    rows.append({QStringLiteral("level edit keeps the mute bit"),
        [](WindowFixture& f) {
            f.window->onMuteChangeForUsb(9, 1);
            f.window->onChdBchangeForUsb(9, -8.0);
        },
        QStringLiteral("20"), [](const S& s) { return s.live.out[9].muteVolume == (0x8000 | 80); }});
    return rows;
}

QVector<WindowScenario> ospreyScenarios(const WindowModel& m)
{
    QVector<WindowScenario> rows;
    // CH11 and CH12 addressed as such: a phase flip of one leaves the other as it was.
    rows.append(
        {QStringLiteral("CH11 and CH12 phase addressed as such"), [](WindowFixture& f) {
             for (int ch : {10, 11}) {
                 const S before = f.unit->state();
                 const bool on = !wordFlag(before.live.out[ch].phaseDelay);
                 f.window->onPhaseChangeForUsb(ch, on);
                 QVERIFY(f.settle());
                 const S after = f.unit->state();
                 QCOMPARE(wordFlag(after.live.out[ch].phaseDelay), on);
                 QCOMPARE(wordFlag(after.live.out[21 - ch].phaseDelay), wordFlag(before.live.out[21 - ch].phaseDelay));
             }
         }});
    // The unit starts with a bridges word marking CH1/CH2: every edit of CH1 stays on CH1, and
    // the word is neither changed on the device nor in a file saved from the window.
    rows.append({QStringLiteral("no bridge partner, stored word kept"), [m](WindowFixture& f) {
                     QVERIFY(m.fixedPair == 0);
                     const uint16_t word = f.unit->state().live.header.bridges;
                     QVERIFY(word & 0x3);
                     QCOMPARE(f.window->ties().bridgePartner(0), -1);
                     const OutputChannelRecord before = f.unit->state().live.out[1];
                     f.window->onChdBchangeForUsb(0, -17.0);
                     f.window->onMuteChangeForUsb(0, 1);
                     f.window->onPhaseChangeForUsb(0, 1);
                     f.window->ondelayChangeForUsb(0, 77, 77);
                     f.window->onSrcChangeForUsb(0, 0x00C0);
                     f.window->onHighpassChange(0, 2, 333, 6);
                     f.window->onEqChangeOf(0, 7, 1, 80, 0.9, 6.0, false);
                     QVERIFY(f.settle());
                     const S s = f.unit->state();
                     QCOMPARE(int(wordValue(s.live.out[0].muteVolume)), 170);
                     QCOMPARE(int(s.live.out[0].highPass.freq), 333);
                     QCOMPARE(int(s.live.out[0].eq[7].gainCode), 90);
                     QVERIFY(std::memcmp(&s.live.out[1], &before, sizeof before) == 0);
                     QCOMPARE(int(s.live.header.bridges), int(word));
                     QVERIFY(!f.sentCommands().contains(QStringLiteral("AA")));

                     QTemporaryDir dir;
                     const QString path = dir.filePath(QStringLiteral("one.txt"));
                     f.window->onSaveSingleSceneToPc(path);
                     QFile file(path);
                     QVERIFY(file.open(QIODevice::ReadOnly));
                     const QJsonObject prefs
                         = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("prefs")).toObject();
                     QCOMPARE(int(jsonToAppVar(prefs).header.bridges), int(word));
                 }});
    // Each of the six sources reaches the live record and a file saved from it as the device's
    // code (optical 3, Bluetooth 2), and the device's code brings its own entry back to the box.
    rows.append(
        {QStringLiteral("each source stored as the device's code"), [](WindowFixture& f) {
             const int codes[6] = {0, 1, 3, 2, 4, 5};
             for (int entry = 5; entry >= 0; --entry) {
                 const int code = codes[entry];
                 f.window->onMusicSrcChange(entry);
                 QVERIFY2(f.deviceReaches([code](const S& s) { return s.live.header.inputSource == code; }),
                     qPrintable(QString::number(entry)));
                 QTRY_COMPARE_WITH_TIMEOUT(int(LivePresetImage.header.inputSource), code, 30000);
                 QTemporaryDir dir;
                 const QString path = dir.filePath(QStringLiteral("one.txt"));
                 f.window->onSaveSingleSceneToPc(path);
                 QFile file(path);
                 QVERIFY(file.open(QIODevice::ReadOnly));
                 const QJsonObject prefs
                     = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("prefs")).toObject();
                 QCOMPARE(int(jsonToAppVar(prefs).header.inputSource), code);
             }
             QComboBox* box = f.window->titleBar()->srcCombo();
             QVERIFY(box);
             for (int entry = 0; entry < 6; ++entry) {
                 S st = f.unit->state();
                 st.live.header.inputSource = uint8_t(codes[entry]);
                 f.unit->setState(st);
                 QTRY_COMPARE_WITH_TIMEOUT(box->currentIndex(), entry, 30000);
             }
         }});
    return rows;
}
} // namespace

DSP_WINDOW_CASES(Osprey, "Osprey", ospreyCases)
DSP_WINDOW_SCENARIOS(Osprey, "Osprey", ospreyScenarios)
