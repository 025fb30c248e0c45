/*
 * Runs a real model window against a virtual amplifier and judges the outcome from the unit's
 * state and its trace of frames. A fixture's make() sets the process-wide ModelFlags,
 * DeviceModelText() and LivePresetImage, installs the unit and builds the window through the
 * factory; waitForOpening() then follows the opening read. Cases change something through the
 * window, call settle() so that earlier frames have been answered, and only then compare state or
 * trace. Those globals and the installed unit are shared, so fixtures must be open one after
 * another. The remaining functions serve cases with a modal popup, a firmware query or a restart.
 */
#include "WindowHarness.h"

#include "EventLoopWait.h"
#include "UpdateServiceStandIn.h"
#include "presets/AppSettings.h"

#include "controls/CCSceneAndMiscPanel.h"
#include "controls/CCTimePanel.h"
#include "device/DeviceTables.h"
#include "device/ModelFlags.h"
#include "device/PresetImage.h"
#include "device/RequestFrames.h"
#include "models/common/ModelWindow.h"
#include "shell/CCFrameless.h"
#include "shell/CCTitleBar.h"
#include "shell/DeviceModelText.h"
#include "shell/ModelWindowFactory.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <algorithm>

// The name is matched without regard to case. Delays are counted in samples at 48 to the
// millisecond, so the number and its text must be changed together: 600 / 48 = 12.500, 1000 / 48 =
// 20.833, 500 / 48 = 10.417.
const ModelFacts& modelFacts(const QString& model)
{
    // Source codes in the order of the box's entries: high (or high/low) level 0, Aux 1, optical 3,
    // Bluetooth 2, low level 4, coaxial 5. Wren's third entry is Bluetooth, yet the device gets 3 for
    // it; Puffin's second entry is Bluetooth (2).
    static const QVector<ModelFacts> table = {
        {"Wren", {0, 1, 3}, 600, "12.500", 1000, 8},
        {"Lark", {0, 1, 3, 2}, 1000, "20.833", 1000, 8},
        {"Ibis", {0, 1, 3, 2}, 1000, "20.833", 1000, 8},
        {"Kite", {0, 1, 3, 2}, 1000, "20.833", 1000, 10},
        {"Stilt", {0, 1, 3, 2}, 1000, "20.833", 1000, 8},
        {"Osprey", {0, 1, 3, 2, 4, 5}, 1000, "20.833", 1000, 12},
        {"Egret", {0, 1, 3, 2}, 1000, "20.833", 250, 10},
        {"Ruff", {0, 1, 3, 2}, 1000, "20.833", 1000, 16},
        {"Dove", {0, 1, 3, 2}, 1000, "20.833", 1000, 12},
        {"Smew", {0, 1, 3, 2}, 1000, "20.833", 1000, 14},
        {"SmewV2", {0, 1, 3, 2, 5}, 1000, "20.833", 1000, 14},
        {"Skua", {0, 1, 3, 2}, 1000, "20.833", 1000, 9},
        {"Puffin", {0, 2}, 500, "10.417", 500, 8},
    };
    // Static like the table, because the caller gets a reference that has to outlive this call.
    static const ModelFacts unknown {"", {}, -1, "", -1, 0};
    for (const ModelFacts& row : table) {
        if (model.compare(QLatin1String(row.model), Qt::CaseInsensitive) == 0)
            return row;
    }
    return unknown;
}

int WindowModel::limit() const
{
    // A member never holds more than its strip shows: a Wren member stops at 600, not 1000.
    const ModelFacts& facts = modelFacts(name);
    // Egret gives min(250, 1000) = 250, Wren min(1000, 600) = 600, and an unknown model -1.
    return std::min(facts.groupShift, facts.stripDelay);
}

int WindowModel::stripLimit() const
{
    return modelFacts(name).stripDelay;
}

namespace {
QStringList traceBytes(const QString& line)
{
    // Drops the two-character direction mark, so index 0 is the first frame byte (A5), 4 the
    // direction byte, 5 the command and 6 the first byte after it.
    return line.mid(2).split(QLatin1Char(' '));
}
} // namespace

bool WindowFixture::deviceReaches(const DeviceCheck& check, int timeoutMs) const
{
    // Every 10 ms: each look copies the unit's whole state.
    return waitFor([&] { return check(unit->state()); }, timeoutMs, 10);
}

QStringList WindowFixture::sentCommands() const
{
    QStringList cmds;
    for (const QString& line : unit->traceLines()) {
        // "> A5 5A LL LL DD CC ...": DD the direction, CC the command.
        const QStringList bytes = traceBytes(line);
        // The size is tested before bytes 4 and 5 are read, so a short line is skipped instead of
        // being indexed past its end.
        if (line.startsWith(QLatin1String("> ")) && bytes.size() > 5 && bytes[4] == QLatin1String("02"))
            cmds << bytes[5];
    }
    return cmds;
}

QString WindowFixture::sent() const
{
    return sentCommands().join(QLatin1Char(' '));
}

QVector<QVector<int>> WindowFixture::pieceReads() const
{
    QVector<QVector<int>> reads;
    for (const QString& line : unit->traceLines()) {
        const QStringList bytes = traceBytes(line);
        if (!line.startsWith(QLatin1String("> ")) || bytes.size() < 10 || bytes[4] != QLatin1String("01")
            || bytes[5] != QLatin1String("80"))
            continue;
        QVector<int> r;
        // The four bytes after the command, read as hex: "> A5 5A LL LL 01 80 03 00 01 02" gives
        // {3, 0, 1, 2}.
        for (int i = 6; i < 10; ++i)
            r << bytes[i].toInt(nullptr, 16);
        reads << r;
    }
    return reads;
}

bool WindowFixture::settle()
{
    // The master level: no case of the harness depends on it. A value that neither the window
    // nor the unit holds (they differ after a read-only recall), so it is sent and awaited.
    const uint16_t shown = wordValue(LivePresetImage.header.masterLevel);
    const uint16_t held = wordValue(unit->state().live.header.masterLevel);
    int dB = -31;
    // Levels are stored as tenths of a dB without the sign. -31 dB is 310; if one side holds 310,
    // -32 dB (320) is tried, and as only two values are barred, the loop ends after two steps at
    // most.
    while (uint16_t(-dB * 10) == shown || uint16_t(-dB * 10) == held)
        --dB;
    // This write is itself traced as command 20, so a row that cleared the trace and expects
    // silence compares sent() with "20", not with an empty text.
    window->ondBChangeForUsbTVol(dB);
    return deviceReaches(
        [dB](const VirtualAmplifierState& s) { return wordValue(s.live.header.masterLevel) == uint16_t(-dB * 10); });
}

bool WindowFixture::open(const VirtualAmplifierState& state)
{
    return make(state) && waitForOpening();
}

bool WindowFixture::make(const VirtualAmplifierState& state)
{
    // The globals are set before the factory runs, so the new window starts from this model and
    // from an empty image, not from what the previous window left.
    ModelFlags = model.bit;
    DeviceModelText() = QString::fromLatin1(state.modelText);
    LivePresetImage = PresetImage {};
    unit = std::make_shared<VirtualAmplifier>(model.name);
    unit->setState(state);
    // Switched on before the window exists, so that the frames of the opening read are traced too.
    unit->setKeepTrace(true);
    VirtualAmplifier::install(unit);
    ModelWindowMaker make = registeredModelWindow(model.bit);
    if (!make)
        return false;
    CCFrameless* made = make();
    auto* w = qobject_cast<ModelWindow*>(made);
    if (!w) {
        // A window of another class is still owned here, as the factory handed over a bare
        // pointer.
        delete made;
        return false;
    }
    window.reset(w);
    if (!m_profileCadence)
        window->setPollInterval(kTestPollMs);
    return true;
}

void WindowFixture::useProfileCadence(bool on)
{
    m_profileCadence = on;
    // An interval of 0 stands for the profile's own, so a window that is already running can be
    // switched in both directions.
    if (window)
        window->setPollInterval(on ? 0 : kTestPollMs);
}

bool WindowFixture::waitForOpening()
{
    if (!window)
        return false;
    // The spy records only what is emitted from here on. If events ran between make() and this
    // call, a 100 could pass unseen and the wait would last its full 30 s.
    QSignalSpy progress(window.get(), &CCFrameless::loadingSceneProgess);
    if (!waitFor([&] { return !progress.isEmpty() && progress.last().at(0).toInt() == 100; }, 30000, 10))
        return false;
    openingProgress.clear();
    for (const QList<QVariant>& shown : qAsConst(progress))
        openingProgress << shown.at(0).toInt();
    // A full progress bar is not enough for success: the window must also hold the link at that
    // moment.
    return window->isUsbLinked();
}

void WindowFixture::close()
{
    // The window goes first, while its unit is still installed and held; the unit is released
    // last.
    window.reset();
    VirtualAmplifier::install(nullptr);
    unit.reset();
}

// Needs m.profile set. Free outputs are changed only when there are at least two; with exactly
// two, f[1] and f.last() are the same output and it gets both sets of values.
VirtualAmplifierState distinctiveTuning(const WindowModel& m)
{
    const ModelProfile& p = *m.profile;
    VirtualAmplifierState s = VirtualAmplifier::factoryState(m.name);
    PresetImage& live = s.live;
    live.header.masterLevel = 0x8000 | 150; // -15 dB, muted
    live.header.bridges = 0;
    if (m.bridged >= 0)
        live.header.bridges |= uint16_t(3u << (2 * m.bridged));
    if (m.fixedPair >= 0)
        live.header.bridges |= uint16_t(3u << (2 * m.fixedPair)); // stored, yet no switch can make it
    const QVector<int>& f = m.free;
    if (f.size() >= 2) {
        live.out[f[0]].muteVolume = 0x8000 | 95; // -9.5 dB, muted
        // 240 samples are 5 ms; the minimum keeps the stored delay within what the profile allows.
        live.out[f[1]].phaseDelay = uint16_t(0x8000 | std::min(240, p.maxDelaySamples));
        live.out[f[1]].highPass = PassFilterRecord {1, 120, 3};
        live.out[f.last()].eq[10] = EqBandRecord {0x02, 200, 90, 141};
        live.out[f[0]].mixer_switch = 0x5;
        // A word past the model's own: no strip shows it, so it must tie nothing.
        if (p.linkWords < 16)
            live.header.linkGroups[15] = uint16_t((1u << f.first()) | (1u << f.last()));
        live.header.subWooferValues = uint16_t(1u << f[1]);
    }
    if (m.fixedPair >= 0) {
        // The second output of the pair, so pair 2 gives output 5. The first output is left at its
        // factory values here.
        const int r = 2 * m.fixedPair + 1;
        live.out[r].eq[3] = EqBandRecord {0x02, 400, 100, 141};
        live.out[r].highPass = PassFilterRecord {1, 90, 2};
    }
    return s;
}

int expectedSourceCode(const WindowModel& model, int entry)
{
    // value() also covers an unknown model, whose list is empty: each entry then gives -1.
    return modelFacts(model.name).sourceCodes.value(entry, -1);
}

ModalCloser::ModalCloser(int ms)
{
    timer.setSingleShot(true);
    // The popup is looked up when the time is up, not when the closer is made, so the closer can
    // be set before the popup opens. It fires once and closes one popup.
    QObject::connect(&timer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    timer.start(ms);
}

WindowScenario readOnlyRecallShowsTheResetTuning()
{
    return {QStringLiteral("a read-only recall shows the reset tuning, nothing of the preset"), [](WindowFixture& f) {
                ModelWindow* w = f.window.get();
                const int a = f.model.free.first();
                VirtualAmplifierState s = f.unit->state();
                s.presets[3].out[a].muteVolume = 0x8000 | 333;
                f.unit->setState(s);
                // The second argument asks for the read-only recall. The window must then show 0
                // for this output, not the 333 stored in the preset just above.
                w->onLoadSingleSceneOnDsp(3, true);
                QVERIFY(f.deviceReaches([](const VirtualAmplifierState& st) { return st.currentPreset == 3; }));
                QVERIFY(f.settle());
                QCOMPARE(wordValue(LivePresetImage.out[a].muteVolume), 0);
                QVERIFY(!w->titleBar()->sceneEditable());
                w->onTrigleWindowMask(0, false);
                w->setSceneEditable(true);
                // On a loaded machine the recall may still be ending; the next case begins its own.
                QTRY_VERIFY_WITH_TIMEOUT(!w->transferRunning(), 30000);
            }};
}

UpdateServiceStandIn& sharedUpdateService()
{
    // Made on the first call, which therefore needs the application object: it becomes the parent
    // and ends the service with it.
    static UpdateServiceStandIn* service = [] {
        auto* s = new UpdateServiceStandIn(qApp);
        if (s->start())
            s->trustInThisProcess();
        return s;
    }();
    // Written on each call, not just the first, so a row that pointed the setting elsewhere does
    // not affect the next one.
    QSettings(AppSettings::organization(), AppSettings::application())
        .setValue(QStringLiteral("UpdateServiceBaseUrl"), service->baseUrl().toString());
    return *service;
}

void checkFirmwareQueries(WindowFixture& f, const QVector<FirmwareQueryRow>& rows)
{
    UpdateServiceStandIn& service = sharedUpdateService();
    service.setRoute(QStringLiteral("/fetch_upgrade"), UpdateServiceStandIn::noOffer(QStringLiteral("fw")));
    char* const field = LivePresetImage.info.deviceVersion;
    const int size = int(sizeof LivePresetImage.info.deviceVersion);
    const QByteArray kept = readNameField(field, size);
    // The window's own software query may come in between: only those of type fw count.
    const auto fwQueries = [&service] {
        QList<QUrlQuery> list;
        for (const StandInRequest& r : service.requests()) {
            if (r.query.queryItemValue(QStringLiteral("type")) == QLatin1String("fw"))
                list << r.query;
        }
        return list;
    };
    // The service keeps the requests of earlier rows and cases, so the count starts from what is
    // already there and each row waits for exactly one more.
    int n = fwQueries().size();
    for (const FirmwareQueryRow& r : rows) {
        writeNameField(field, size, QByteArray(r.version));
        f.window->sendUpgradeQuery(QStringLiteral("fw"));
        ++n;
        QTRY_COMPARE_WITH_TIMEOUT(fwQueries().size(), n, 20000);
        const QUrlQuery q = fwQueries().last();
        QCOMPARE(q.queryItemValue(QStringLiteral("did")), QLatin1String(r.did));
        QCOMPARE(q.queryItemValue(QStringLiteral("ver")), QLatin1String(r.ver));
    }
    writeNameField(field, size, kept);
}

bool restartOnTheSameUnit(WindowFixture& f)
{
    f.window.reset();
    // Emptied between the two windows, so that what the new one shows was read from the unit and
    // is no leftover of the old one.
    LivePresetImage = PresetImage {};
    f.window.reset(qobject_cast<ModelWindow*>(registeredModelWindow(f.model.bit)()));
    if (f.window && !f.profileCadence())
        f.window->setPollInterval(kTestPollMs);
    return f.window && f.waitForOpening();
}

void inTimePopup(WindowFixture& f, const std::function<void(CCTimePanel*)>& act)
{
    // If a popup of another class opened, the queued lambda leaves it alone; this closer then ends
    // it after a minute and the check of ran fails.
    ModalCloser closer(60000);
    bool ran = false;
    QObject scope; // the answer dies with this call when no popup came
    // Queued before the popup is opened, because opening it blocks: the lambda runs inside the
    // popup's own event loop.
    QTimer::singleShot(0, &scope, [&] {
        auto* panel = qobject_cast<CCTimePanel*>(QApplication::activeModalWidget());
        if (!panel)
            return;
        ran = true;
        // A failed check inside act returns from act alone, so the popup is still closed by the
        // next line.
        act(panel);
        panel->reject();
    });
    f.window->miscPanel()->onBtnDelaySetting();
    QVERIFY(ran);
}

int untilTheRestart(const std::function<void()>& start)
{
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, [&loop] { loop.exit(1); });
    // Queued, so that start runs while the loop is already executing and an exit it causes ends
    // that loop.
    QTimer::singleShot(0, &loop, start);
    guard.start(60000);
    const int code = loop.exec();
    // QCoreApplication::exit leaves every later event loop ending at once until the application's
    // own loop has run: what is still queued (the worker's later errors) is handled first, then
    // that loop runs for a moment.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // Queued before exec() for the same reason. Its code 0 is dropped; the caller gets the one
    // saved above.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    return code;
}
