// Every model window registered with the factory, end to end against the virtual amplifier of
// its model on a real worker thread: the opening read, the reload, each change and what reaches
// the device, the presets and their files, the lock and the firmware upgrade. The cases come from
// the model's profile; a model's own cases are registered by tests/windows/cases_<model>.cpp. The
// tests themselves are declared in TestModelWindows.h, by concern in the files it names.
//
// Arguments: -model <Name> runs one model (the CTest entries do); without it every registered
// window runs. -skip <function> runs every test function but that one (a function given an entry of
// its own). Other arguments go to QtTest.

#include "RowWatchdog.h"
#include "TestModelWindows.h"
#include "WidgetTestSupport.h"
#include "WindowHarness.h"
#include "controls/CCTotalVolPanel.h"
#include "device/DeviceTables.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelWindow.h"
#include "shell/ModelWindowFactory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMetaMethod>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QThread>
#include <cstdio>
#include <vector>

namespace {

RowWatchdog* rowWatchdog = nullptr;

WindowModel describe(const VirtualModel& vm, const ModelProfile* profile)
{
    WindowModel m;
    m.name = QLatin1String(vm.name);
    m.bit = vm.bit;
    m.profile = profile;
    const ModelProfile& p = *profile;
    for (int k = 0; k < p.pairCount(); ++k) {
        if (p.pairBridgeable(k) && m.bridged < 0)
            m.bridged = k;
        if (!p.pairBridgeable(k) && 2 * k + 1 < p.outputs && m.fixedPair < 0)
            m.fixedPair = k;
    }
    for (int c = 0; c < p.outputs; ++c) {
        if (c / 2 != m.bridged && c / 2 != m.fixedPair)
            m.free << c;
    }
    return m;
}

} // namespace

TestModelWindows::TestModelWindows(const WindowModel& model)
{
    x.model = model;
}

TestModelWindows::~TestModelWindows() = default;

void TestModelWindows::initTestCase()
{
    rowWatchdog->begin();
    const auto done = qScopeGuard([] { rowWatchdog->end(); });
    std::fprintf(stderr, "model window under test: %s\n", qPrintable(x.model.name));
    start = distinctiveTuning(x.model);
    QVERIFY2(x.make(start), qPrintable(x.model.name));
    // This thread handles no event until the first piece is asked: the worker's own clock
    // opens the device and asks it at its step however busy the window is.
    QElapsedTimer busy;
    busy.start();
    while (!firstReadWhileBusy && busy.elapsed() < 30000) {
        QThread::msleep(5);
        firstReadWhileBusy = !x.pieceReads().isEmpty();
    }
    QVERIFY2(x.waitForOpening(), qPrintable(x.model.name));
    openingReads = x.pieceReads();
    x.unit->clearTrace();
}
void TestModelWindows::init()
{
    rowWatchdog->begin();
    // Each row at the test's step unless it asks for the profile's.
    x.useProfileCadence(false);
    x.unit->clearTrace();
}
void TestModelWindows::cleanup()
{
    // No waiter outlives its row: one left by a row that failed early would answer the next row.
    WidgetTest::dropModalWaiters();
    rowWatchdog->end();
}
void TestModelWindows::cleanupTestCase()
{
    rowWatchdog->begin();
    x.close();
    rowWatchdog->end();
    rowWatchdog->report();
}

void TestModelWindows::firstReadComesWhileTheWindowIsBusy()
{
    QVERIFY(firstReadWhileBusy);
}

void TestModelWindows::openingReadCoversTheModel()
{
    const ModelProfile& p = *x.model.profile;
    QSet<int> outs, ins;
    for (const QVector<int>& r : qAsConst(openingReads)) {
        if (r[0] != 0)
            continue; // the live tuning's reads only
        if (r[2] > 0)
            outs.insert(r[2]);
        if (r[1] > 0)
            ins.insert(r[1]);
    }
    QSet<int> wantOuts, wantIns;
    for (int c = 1; c <= p.outputs; ++c)
        wantOuts.insert(c);
    for (int j = 1; j <= p.inputs; ++j)
        wantIns.insert(j);
    QCOMPARE(outs, wantOuts);
    QCOMPARE(ins, wantIns);
}

// The bar counts every reply of the opening read that reports: 3 header pieces, 6 per output,
// 3 per input, the 7 preset names, the 3 mute thresholds and the version, which alone shows 100.
void TestModelWindows::openingProgressEndsWithTheRead()
{
    const ModelProfile& p = *x.model.profile;
    const QVector<int>& shown = x.openingProgress;
    QCOMPARE(shown.size(), 3 + 6 * p.outputs + 3 * p.inputs + 7 + 3 + 1);
    QCOMPARE(shown.last(), 100);
    int nines = 0;
    for (int i = 0; i + 1 < shown.size(); ++i) {
        QVERIFY2(shown[i] < 100 && (i == 0 || shown[i] >= shown[i - 1]), qPrintable(QString::number(i)));
        nines += shown[i] == 99 ? 1 : 0;
    }
    QVERIFY2(nines <= 1, qPrintable(QString::number(nines)));
    QVERIFY2(shown[shown.size() - 2] >= 98, qPrintable(QString::number(shown[shown.size() - 2])));
}

void TestModelWindows::openingShowsTheDevicesTuning()
{
    ModelWindow* w = x.window.get();
    const WindowModel& m = x.model;
    QCOMPARE(w->masterPanel()->getDb(), -15);
    QVERIFY(w->masterPanel()->muteButton()->isChecked());
    // The flags keep every stored bit; only the pairs the model can bridge are switched on.
    QCOMPARE(w->bridgeFlags() & int(w->profile().bridgeablePairs), m.bridged >= 0 ? 1 << m.bridged : 0);
    // The stored word stays as the device has it, bits of a pair without a switch included.
    QCOMPARE(int(LivePresetImage.header.bridges), int(start.live.header.bridges));
    if (m.bridged >= 0)
        QVERIFY(w->allChannelPanel()->pair(m.bridged)->bridgeButton()->isChecked());
    if (m.fixedPair >= 0) {
        QPushButton* fixed = w->allChannelPanel()->pair(m.fixedPair)->bridgeButton();
        QVERIFY(!fixed->isCheckable() && !fixed->isChecked());
    }
    if (m.free.size() >= 2) {
        const int a = m.free.first();
        QCOMPARE(int(LivePresetImage.out[a].muteVolume), 0x8000 | 95);
        QCOMPARE(int(LivePresetImage.out[m.free[1]].highPass.freq), 120);
        QCOMPARE(int(LivePresetImage.out[m.free.last()].eq[10].gainCode), 90);
        ModelChnStrip* strip = w->allChannelPanel()->strip(a);
        QVERIFY(strip);
    }
    for (int c = 0; c < m.profile->outputs; ++c)
        QVERIFY2(w->allChannelPanel()->strip(c), qPrintable(QString::number(c)));
    QVERIFY(!w->allChannelPanel()->strip(m.profile->outputs));
}

void TestModelWindows::reloadSendsNothing()
{
    x.window->onInitUsbReady();
    QVERIFY(x.settle());
    QCOMPARE(x.sent(), QStringLiteral("20"));
}

void TestModelWindows::modelScenarios_data()
{
    QTest::addColumn<WindowScenario>("row");
    int rows = 0;
    // The model's own scenarios first, then those registered for every model ("*").
    for (const bool everyModel : {false, true}) {
        for (const WindowCaseRegistry::Entry& e : WindowCaseRegistry::entries()) {
            const bool wanted
                = everyModel ? e.model == QLatin1String("*") : e.model.compare(x.model.name, Qt::CaseInsensitive) == 0;
            if (!e.scenarios || !wanted)
                continue;
            for (const WindowScenario& s : e.scenarios(x.model)) {
                QTest::newRow(qPrintable(rowName(s.name))) << s;
                ++rows;
            }
        }
    }
    if (rows == 0)
        QTest::newRow(qPrintable(rowName(QStringLiteral("none")))) << WindowScenario {};
}
void TestModelWindows::modelScenarios()
{
    QFETCH(WindowScenario, row);
    if (!row.run)
        QSKIP("the model registers no scenarios of its own");
    x.useProfileCadence(row.profileCadence);
    row.run(x);
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    RowWatchdog watchdog;
    rowWatchdog = &watchdog;
    // Each row has its limit; QtTest's own watchdog would time a whole table of rows as one, and
    // end a long table that runs well, naming whichever row runs then.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(24 * 3600 * 1000));
    QStringList only;
    QSet<QByteArray> skipped;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (QByteArray(argv[i]) == "-model" && i + 1 < argc) {
            only << QString::fromLocal8Bit(argv[++i]);
            continue;
        }
        if (QByteArray(argv[i]) == "-skip" && i + 1 < argc) {
            skipped << QByteArray(argv[++i]);
            continue;
        }
        rest.push_back(argv[i]);
    }
    // The functions to run instead, in their order.
    std::vector<QByteArray> kept;
    if (!skipped.isEmpty()) {
        const QMetaObject& tests = TestModelWindows::staticMetaObject;
        const QSet<QByteArray> fixtures {"initTestCase", "cleanupTestCase", "init", "cleanup"};
        for (int m = tests.methodOffset(); m < tests.methodCount(); ++m) {
            const QMetaMethod method = tests.method(m);
            const QByteArray name = method.name();
            if (method.methodType() == QMetaMethod::Slot && method.access() == QMetaMethod::Private
                && method.parameterCount() == 0 && !name.endsWith("_data") && !fixtures.contains(name)
                && !skipped.contains(name))
                kept.push_back(name);
        }
        for (QByteArray& name : kept)
            rest.push_back(name.data());
    }
    int failures = 0;
    int ran = 0;
    for (const VirtualModel& vm : VirtualAmplifier::models()) {
        const QString name = QLatin1String(vm.name);
        if (!only.isEmpty()) {
            // A model folder's entry runs the model of that name (smew and smewv2 each run one revision).
            bool wanted = false;
            for (const QString& o : qAsConst(only))
                wanted = wanted || o.compare(name, Qt::CaseInsensitive) == 0;
            if (!wanted)
                continue;
        }
        const ModelProfile* profile = profileForModel(vm.bit);
        if (!registeredModelWindow(vm.bit) || !profile)
            continue;
        TestModelWindows test(describe(vm, profile));
        failures += QTest::qExec(&test, int(rest.size()), rest.data());
        ++ran;
    }
    if (ran == 0)
        std::fprintf(stderr, "no registered model window matched\n");
    return failures == 0 ? 0 : 1;
}
