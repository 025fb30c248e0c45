// The Wren window's own cases: its six link words, its 600-sample strips and its painted columns.

#include "WindowHarness.h"
#include "device/DeviceTables.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using S = VirtualAmplifierState;

// Each row plants a tie between two outputs in one link word, edits the first output, and passes
// only if the second keeps its values, both in the window's copy links and on the device. The
// model argument is not used, so the rows are the same whatever it describes.
QVector<WindowCase> wrenCases(const WindowModel&)
{
    QVector<WindowCase> rows;
    // A record with outputs 5 and 6 in a link word past the sixth, which no Wren strip shows or can undo.
    // A new value each row, so that each is sent.
    const QVector<QPair<int, int>> words = {{6, 190}, {9, 200}, {15, 210}};
    // One code drives both edits of a row: 190 gives a gain of (150 - 190) / 10 = -4.0 and a
    // high-pass frequency of 190. The lambdas capture it by value because they run after this loop
    // has ended.
    for (const auto& wc : words) {
        const int word = wc.first;
        const int code = wc.second;
        rows.append({QStringLiteral("EQ band: link word %1 ties nothing").arg(word + 1),
            [word, code](WindowFixture& f) {
                const uint16_t kept = LivePresetImage.header.linkGroups[word];
                // 0x0030 sets bits 4 and 5, the zero-based indexes of outputs 5 and 6.
                LivePresetImage.header.linkGroups[word] = 0x0030;
                f.window->onChannelChange(5);
                f.window->onEqChangeOf(4, 7, 0, 250, 1.0, (150 - code) / 10.0, false);
                f.window->onHighpassChange(4, 0, code, 2);
                // Asked while the planted word is still in place; after the restore the answer
                // would prove nothing.
                const bool routed = f.window->eqCopyLinks().has(4, 5) || f.window->filterCopyLinks().has(4, 5);
                // The word goes back before QVERIFY, which returns from the lambda on failure and
                // would leave the planted tie to later rows.
                LivePresetImage.header.linkGroups[word] = kept;
                f.window->onChannelChange(1);
                QVERIFY(!routed);
            },
            QStringLiteral("10"),
            [code](const S& s) {
                // Index 4 must hold the new code in both places, while index 5 keeps gain code
                // 150, which is zero gain by the formula above, and frequency 90.
                return s.live.out[4].eq[7].gainCode == code && s.live.out[4].highPass.freq == code
                    && s.live.out[5].eq[7].gainCode == 150 && s.live.out[5].highPass.freq == 90;
            }});
    }
    return rows;
}

QVector<WindowScenario> wrenScenarios(const WindowModel&)
{
    QVector<WindowScenario> rows;
    rows.append({QStringLiteral("strips hold at most 600 samples"), [](WindowFixture& f) {
                     ModelChnStrip* strip = f.window->allChannelPanel()->strip(4);
                     QVERIFY(strip);
                     strip->setDelay(700);
                     // 600 samples at 48 per millisecond are 12.5 ms; in unit 1 the same delay
                     // reads 425, or 34 for each millisecond. Changing the unit changes only the
                     // text.
                     QCOMPARE(strip->delay(), 600);
                     QCOMPARE(strip->delayEdit()->text(), QStringLiteral("12.500"));
                     strip->setUnit(1);
                     QCOMPARE(strip->delayEdit()->text(), QStringLiteral("425.000"));
                     // Back to milliseconds first, or the 13 typed below would be taken in the
                     // other unit.
                     strip->setUnit(0);
                     // A typed 13 ms (624 samples) stops at 600; from another delay, so that it is sent.
                     strip->setDelay(300);
                     strip->delayEdit()->setText(QStringLiteral("13"));
                     // QLineEdit::setText does not emit editingFinished, so the end of typing is
                     // signalled by hand.
                     emit strip->delayEdit()->editingFinished();
                     QCOMPARE(strip->delay(), 600);
                     QVERIFY(f.deviceReaches(
                         [](const VirtualAmplifierState& s) { return wordValue(s.live.out[4].phaseDelay) == 600; }));
                 }});
    rows.append({QStringLiteral("three painted columns of a third of the width"), [](WindowFixture& f) {
                     ModelAllChnPanel* a = f.window->allChannelPanel();
                     QVERIFY(!a->scrollArea());
                     // Shown, so that each resize reaches the panel at once.
                     f.window->show();
                     QCOMPARE(a->pairCount(), 3);
                     // 1000 / 3 truncates to 333, so the columns start at 0, 333 and 666 and one
                     // pixel is left over at the right. The height is 5 less than the panel's.
                     const QVector<QRect> columns = ModelAllChnPanel::pairColumns(a->profile(), 1000, 400);
                     QCOMPARE(columns.size(), 3);
                     for (int k = 0; k < 3; ++k)
                         QCOMPARE(columns[k], QRect(333 * k, 0, 333, 395));
                     a->resize(1500, 400);
                     for (int k = 0; k < 3; ++k)
                         QCOMPARE(a->pair(k)->geometry(), QRect(500 * k, 0, 500, 395));
                     a->resize(1280, 300);
                     ModelChnPanel* p = a->pair(0);
                     QCOMPARE(p->width(), 426);
                     QCOMPARE(p->bridgeButton()->size(), QSize(100, 20));
                     ModelDoubleChn* d = p->doubleChn();
                     // Each strip is centred in its half of the column: 426 / 2 = 213, and (213 -
                     // 160) / 2 truncates to 26, so the right strip starts at 213 + 26 = 239.
                     QCOMPARE(d->leftStrip()->geometry().x(), 26);
                     QCOMPARE(d->leftStrip()->width(), 160);
                     QCOMPARE(d->rightStrip()->geometry().x(), 239);
                     QVERIFY(!a->pair(2)->bridgeButton()->isCheckable());
                     QCOMPARE(f.window->minimumSize(), QSize(1366, 792));
                     f.window->hide();
                 }});
    return rows;
}

} // namespace

DSP_WINDOW_CASES(Wren, "Wren", wrenCases)
DSP_WINDOW_SCENARIOS(Wren, "Wren", wrenScenarios)
