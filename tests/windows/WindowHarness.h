#pragma once

// The end-to-end harness of the model windows: every window registered with the factory, against
// the virtual amplifier of its model on a real worker thread, with the trace of every frame.
//
// The generic cases are derived from the model's profile, so a newly registered window is covered
// without a line here. A model's own cases live in tests/windows/cases_<model>.cpp:
//
//   DSP_WINDOW_CASES(Wren, "Wren", [](const WindowModel& m) {
//       QVector<WindowCase> rows;
//       rows.append({"delay clamps", [](WindowFixture& f) { ... }, "22", [](const VirtualAmplifierState& s) { ... }});
//       return rows;
//   })
//   DSP_WINDOW_SCENARIOS(Wren, "Wren", [](const WindowModel& m) { ... QVector<WindowScenario> ... })
//
// Scenarios registered under "*" run for every model, after the model's own.

#include "device/VirtualAmplifier.h"
#include "models/common/ModelProfile.h"

#include <QScopeGuard>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>
#include <functional>
#include <memory>

class CCTimePanel;
class ModelWindow;
class UpdateServiceStandIn;

using DeviceCheck = std::function<bool(const VirtualAmplifierState&)>;

// What the harness knows of one model under test.
struct WindowModel
{
    QString name; // the virtual amplifier's model name, such as "Kite"
    uint32_t bit = 0;
    const ModelProfile* profile = nullptr;
    // Outputs of the tuning the unit starts with (see distinctiveTuning()).
    int bridged = -1; // first bridgeable pair, bridged
    int fixedPair = -1; // first pair of two outputs that cannot be bridged, with its bits stored set (-1 none)
    QVector<int> free; // the outputs of neither pair, ascending
    int limit() const; // most samples of delay a group member is shifted to (see modelFacts())
    int stripLimit() const; // most samples of delay an output holds (see modelFacts())
};

// What each model is known to do, written out rather than taken from its profile, so that a wrong
// profile value fails the rows that read it.
struct ModelFacts
{
    const char* model;
    QVector<int> sourceCodes; // the device's source code of each entry of the title bar's source box
    int stripDelay; // most samples of delay a strip holds
    const char* stripDelayMs; // the text of that delay in milliseconds
    int groupShift; // most samples a delay-group member is shifted to along with the edited output
    int delayGroupWords; // the delay-group words the model keeps, one a group: the last is the highest
};
// The facts of the model of that name; an empty row (no entries, limits -1, no delay-group words)
// for an unknown model.
const ModelFacts& modelFacts(const QString& model);

// The worker's step in ms the harness runs a window at, unless a row asks for its profile's: the
// virtual unit answers at once, so a sequence of edits costs milliseconds instead of seconds.
constexpr int kTestPollMs = 1;

// The running window and its unit, handed to each case.
struct WindowFixture
{
    WindowModel model;
    std::shared_ptr<VirtualAmplifier> unit;
    std::unique_ptr<ModelWindow> window;
    // Each value the progress bar of the opening read showed, in order (filled by open()).
    QVector<int> openingProgress;
    // The window's worker steps at its profile's interval (a request given up after as many
    // seconds as the program takes) instead of kTestPollMs; a window made later takes it too.
    // Set by a row that checks the cadence itself; every row begins with the test's step.
    void useProfileCadence(bool on = true);
    bool profileCadence() const { return m_profileCadence; }

    // Waits (30 s at most) until the unit's state satisfies check.
    bool deviceReaches(const DeviceCheck& check, int timeoutMs = 30000) const;
    // Command bytes (upper-case hex) of the writes in the trace since the last clear.
    QStringList sentCommands() const;
    // The same, joined by spaces (for messages and comparisons).
    QString sent() const;
    // Read requests of preset pieces since the last clear: (preset, input, output, piece).
    QVector<QVector<int>> pieceReads() const;
    // Waits until every frame sent before it was answered: a level write of a known value is sent
    // and awaited; the writes in between are those the trace then shows before it.
    bool settle();
    // Opens the window on a fresh unit holding state; false when the opening read did not finish.
    bool open(const VirtualAmplifierState& state);
    // The two halves of open(): the window made on a fresh unit, then its opening read awaited.
    bool make(const VirtualAmplifierState& state);
    bool waitForOpening();
    void close();

private:
    bool m_profileCadence = false;
};

// One change and what it must bring about on the unit. An empty command means that nothing
// may be sent (checked after a settle()).
struct WindowCase
{
    QString name;
    std::function<void(WindowFixture&)> change;
    QString command;
    DeviceCheck check;
    bool profileCadence = false; // see WindowFixture::useProfileCadence
};

// A whole test of its own; fails through QVERIFY/QCOMPARE inside run.
struct WindowScenario
{
    QString name;
    std::function<void(WindowFixture&)> run;
    bool profileCadence = false; // see WindowFixture::useProfileCadence
};

using CaseMaker = std::function<QVector<WindowCase>(const WindowModel&)>;
using ScenarioMaker = std::function<QVector<WindowScenario>(const WindowModel&)>;

struct WindowCaseRegistry
{
    struct Entry
    {
        QString model;
        CaseMaker cases;
        ScenarioMaker scenarios;
    };
    static QVector<Entry>& entries()
    {
        static QVector<Entry> list;
        return list;
    }
    static bool add(const QString& model, CaseMaker cases, ScenarioMaker scenarios)
    {
        entries().append({model, std::move(cases), std::move(scenarios)});
        return true;
    }
};

#define DSP_WINDOW_CASES(Tag, model, fn)                                                                               \
    namespace {                                                                                                        \
    const bool dspWindowCases##Tag = WindowCaseRegistry::add(QStringLiteral(model), (fn), {});                         \
    }
#define DSP_WINDOW_SCENARIOS(Tag, model, fn)                                                                           \
    namespace {                                                                                                        \
    const bool dspWindowScenarios##Tag = WindowCaseRegistry::add(QStringLiteral(model), {}, (fn));                     \
    }

// The one stand-in update service of the process, started and trusted, and named by the
// UpdateServiceBaseUrl setting (a second service in one process fails its TLS handshake).
UpdateServiceStandIn& sharedUpdateService();

// The unit's factory settings with a tuning no default has (see WindowModel for its outputs).
VirtualAmplifierState distinctiveTuning(const WindowModel& model);
// One firmware query: the device's version text and the did and ver the query names (both empty
// when the version is not older than the offer's and nothing is named).
struct FirmwareQueryRow
{
    const char* version;
    const char* did;
    const char* ver;
};
// Gives the window each row's version in turn, sends the firmware query to the shared stand-in
// service (which offers nothing) and compares its did and ver; the version read is put back.
void checkFirmwareQueries(WindowFixture& f, const QVector<FirmwareQueryRow>& rows);
// A read-only recall of preset 3 (its first free output stored apart) shows the reset tuning,
// nothing of the preset, and leaves the scene uneditable; the window is given back afterwards.
// The unit's live tuning is the preset's then: a model registers it after the scenarios it feeds.
WindowScenario readOnlyRecallShowsTheResetTuning();
// The device's source code of an entry of the window's music-source box (-1 past the model's entries).
int expectedSourceCode(const WindowModel& model, int entry);
// The window made anew on the same unit, as the program started again; true once it has read it.
bool restartOnTheSameUnit(WindowFixture& f);

// At the end of the scope that holds it, the fixture's window opens again on a unit holding kept,
// whatever the row did to either.
inline auto reopenedAs(WindowFixture& f, const VirtualAmplifierState& kept)
{
    return qScopeGuard([&f, kept] {
        f.close();
        f.open(kept);
    });
}
// The same, on the unit as it was when this was made.
inline auto reopenedAsItWas(WindowFixture& f)
{
    return reopenedAs(f, f.unit->state());
}
// Runs act on the open delay-time popup of the window, then closes the popup.
void inTimePopup(WindowFixture& f, const std::function<void(CCTimePanel*)>& act);
// Runs what ends the link in an event loop of its own, which the window's restart ends, and gives
// the code it ended with (1 when nothing ended it within a minute).
int untilTheRestart(const std::function<void()>& start);
// Closes whatever modal popup is still open after ms, so that a stuck popup fails the test
// instead of hanging it; stopped when it goes out of scope.
struct ModalCloser
{
    QTimer timer;
    explicit ModalCloser(int ms);
};
