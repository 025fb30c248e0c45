// A solo is the window's view, never what the unit keeps: whatever makes the unit keep its state
// (the window's end, a store, a factory reset, a lost link) leaves it the installer's own mutes,
// and every view of an output's mute, phase and solo shows a change on the output clicked and on
// those that follow it.

#include "MessageCatcher.h"
#include "WindowHarness.h"
#include "controls/CCTimePanel.h"
#include "controls/DelayGroup.h"
#include "device/DeviceTables.h"
#include "device/PresetImage.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelWindow.h"
#include "models/common/SoloState.h"
#include "presets/UpdateService.h"
#include "shell/CCButton.h"
#include "shell/CCNoticeBoxes.h"
#include "shell/CCTitleBar.h"
#include "shell/Startup.h"

#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

namespace {

using S = VirtualAmplifierState;

// The profile's output count, capped at kMaxOutputs. The masks and strip loops below all use this
// count, so a unit mask and a strip mask cover the same outputs.
int outs(const WindowFixture& f)
{
    return std::min(f.model.profile->outputs, kMaxOutputs);
}

uint32_t everyOutput(const WindowFixture& f)
{
    // Shifting a 32-bit value by 32 is undefined, so 32 outputs or more take the all-ones mask
    // directly. With 8 outputs the shift gives 0x100 - 1 = 0xff.
    return outs(f) >= 32 ? ~0u : (1u << outs(f)) - 1;
}

// Bit c of the result is output c's mute. The mute shares its word with the level, so wordFlag
// takes the flag alone and a level change never alters the mask. n must not exceed 32, the width
// of the mask.
uint32_t mutesOf(const PresetImage& rec, int n)
{
    uint32_t bits = 0;
    for (int c = 0; c < n; ++c) {
        if (wordFlag(rec.out[c].muteVolume))
            bits |= 1u << c;
    }
    return bits;
}

// Read from the simulated unit's own live record, not from the window's LivePresetImage: during a
// solo the two differ, and that difference is what these cases test.
uint32_t unitMutes(const WindowFixture& f)
{
    return mutesOf(f.unit->state().live, outs(f));
}

// Bit c: what output c's strip shows (a mute button, or a solo button).
uint32_t stripsShow(const WindowFixture& f, QPushButton* (ModelChnStrip::*button)() const)
{
    uint32_t bits = 0;
    for (int c = 0; c < outs(f); ++c) {
        // The button is passed as a pointer to a member function, so one loop serves both mutes
        // and solos. The strip is used without a null test: one must exist for every output
        // counted by outs.
        if ((f.window->allChannelPanel()->strip(c)->*button)()->isChecked())
            bits |= 1u << c;
    }
    return bits;
}

// Masks are compared as text so that a failed QCOMPARE prints them in hex, where each digit stands
// for four outputs. Equal masks give equal text, since no padding is added.
QString hex(uint32_t bits)
{
    return QString::number(bits, 16);
}

// The kept mutes of every unit in the program's settings.
QStringList keptSolos()
{
    // The group is read whole, not for the connected unit alone, so an entry left behind by
    // another unit would also fail the checks that nothing is kept.
    QSettings settings(UpdateService::settingsOrganization(), UpdateService::settingsApplication());
    settings.beginGroup(QStringLiteral("SoloMutes"));
    return settings.childKeys();
}

// Two outputs outside any bridged pair: one to solo (unmuted), one muted by the installer.
struct SoloSetup
{
    // -1 means that no such output was found; SOLO_SETUP then skips the case before either index
    // is used in a shift or a strip lookup.
    int solo = -1;
    int muted = -1;
    uint32_t installer = 0; // the installer's mutes once muted is muted
};

SoloSetup prepare(WindowFixture& f)
{
    SoloSetup s;
    const TiedChannels t = f.window->ties();
    for (int c = 0; c < outs(f); ++c) {
        // A solo or mute on a bridged half reaches its partner too, and the cases expect the solo
        // to be the single bit 1u << s.solo.
        if (t.bridgePartner(c) >= 0)
            continue;
        // The first unmuted output becomes the solo and the first other one the muted output,
        // whatever its mute was. If output 0 is muted and 1 is not, then muted = 0 and solo = 1.
        // If every output is muted, solo stays -1.
        if (s.solo < 0 && !wordFlag(LivePresetImage.out[c].muteVolume))
            s.solo = c;
        else if (s.muted < 0)
            s.muted = c;
    }
    if (s.solo < 0 || s.muted < 0)
        return s;
    ModelChnStrip* strip = f.window->allChannelPanel()->strip(s.muted);
    // The click toggles, so an output already muted is left alone; clicking it would unmute it.
    if (!strip->muteBtn()->isChecked())
        strip->muteBtn()->click();
    // Taken after the click, so it holds the new mute, any the click carried to other outputs, and
    // those that were there before. It relies on the click having updated the window's record by
    // the time it returns.
    s.installer = mutesOf(LivePresetImage, outs(f));
    return s;
}

// The solo clicked on its strip, and heard on the unit: every other output muted.
void soloOn(WindowFixture& f, const SoloSetup& s)
{
    f.window->allChannelPanel()->strip(s.solo)->soloBtn()->click();
    // With 8 outputs and output 2 in solo this is 0xff & ~0x04 = 0xfb: all muted but the third.
    const uint32_t heard = everyOutput(f) & ~(1u << s.solo);
    // The mutes travel to the unit after the click returns, so the mask is awaited rather than
    // compared at once. The predicate ignores the state it is handed and reads the unit again
    // through f.
    QVERIFY2(f.deviceReaches([&f, heard](const S&) { return unitMutes(f) == heard; }),
        qPrintable(QStringLiteral("the unit holds %1, not the solo's %2").arg(hex(unitMutes(f)), hex(heard))));
    QCOMPARE(hex(stripsShow(f, &ModelChnStrip::soloBtn)), hex(1u << s.solo));
}

// A macro and not a function, because QVERIFY and QSKIP return from the function they stand in,
// and here that must be the case itself. The first settle lets earlier traffic finish before the
// outputs are chosen; the second brings the installer's mute to the unit before the solo starts.
#define SOLO_SETUP(s)                                                                                                  \
    QVERIFY(f.settle());                                                                                               \
    const SoloSetup s = prepare(f);                                                                                    \
    if (s.solo < 0 || s.muted < 0)                                                                                     \
        QSKIP("the model has no two outputs outside a pair");                                                          \
    QVERIFY(f.settle());

WindowScenario closingGivesTheUnitTheInstallersMutes()
{
    return {QStringLiteral("a solo ended by the window's close leaves the unit the installer's mutes"),
        [](WindowFixture& f) {
            // Taken before the setup changes anything and held to the end of the case, also when a
            // skip or a failed check returns early.
            const auto reopen = reopenedAsItWas(f);
            SOLO_SETUP(s);
            soloOn(f, s);
            // Without this check, the later one that nothing is kept could pass because nothing
            // had ever been written.
            QVERIFY2(!keptSolos().isEmpty(), "the installer's mutes are kept during the solo");
            emit f.window->titleBar()->closeButton()->mouseClicked();
            // The window waited for the unit's answers before it ended.
            QCOMPARE(hex(unitMutes(f)), hex(s.installer));
            QVERIFY2(keptSolos().isEmpty(), qPrintable(keptSolos().join(QLatin1Char(' '))));
            QVERIFY(restartOnTheSameUnit(f));
            // After the restart the record shows what the opening took in and the strips what it
            // displayed; both must match the mutes from before the solo.
            QCOMPARE(hex(mutesOf(LivePresetImage, outs(f))), hex(s.installer));
            QCOMPARE(hex(stripsShow(f, &ModelChnStrip::muteBtn)), hex(s.installer));
            QCOMPARE(hex(stripsShow(f, &ModelChnStrip::soloBtn)), hex(0));
        }};
}

WindowScenario storeKeepsTheInstallersMutes()
{
    return {QStringLiteral("a preset stored during a solo holds the installer's mutes"), [](WindowFixture& f) {
                const auto reopen = reopenedAsItWas(f);
                SOLO_SETUP(s);
                soloOn(f, s);
                emit f.window->saveSingleScenToDsp(3);
                QVERIFY(f.settle());
                const int n = outs(f);
                // The stored preset is where a solo could leak for good: had the live mutes been
                // stored as played, this mask would be every output except s.solo.
                QCOMPARE(hex(mutesOf(f.unit->state().presets[3], n)), hex(s.installer));
                // The store ended the solo: the unit plays as the installer set it, and shows it.
                QCOMPARE(hex(unitMutes(f)), hex(s.installer));
                QVERIFY(!f.window->solo()->active());
                QCOMPARE(hex(stripsShow(f, &ModelChnStrip::soloBtn)), hex(0));
                QCOMPARE(hex(stripsShow(f, &ModelChnStrip::muteBtn)), hex(s.installer));

                ModalCloser closer(30000);
                // The spy must exist before the load starts, or it could miss progress signals.
                QSignalSpy progress(f.window.get(), &CCFrameless::loadingSceneProgess);
                QVERIFY(f.window->onLoadSingleSceneOnDsp(3, false));
                // A last progress value of 100 counts as the end of the load. The isEmpty test
                // comes first because last() must not be called on an empty list.
                QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last().at(0).toInt() == 100, 30000);
                QCOMPARE(hex(mutesOf(LivePresetImage, n)), hex(s.installer));
                QCOMPARE(hex(stripsShow(f, &ModelChnStrip::muteBtn)), hex(s.installer));
                QVERIFY(keptSolos().isEmpty());
            }};
}

WindowScenario factoryResetEndsTheSolo()
{
    return {QStringLiteral("a factory reset ends a solo, and a mute clicked after it is sent"), [](WindowFixture& f) {
                const auto reopen = reopenedAsItWas(f);
                SOLO_SETUP(s);
                soloOn(f, s);
                ModalCloser closer(60000);
                CCFactoryGoingBox notice(nullptr);
                emit f.window->resetDSP();
                // The reset is asked for first, then exec() runs the event loop in which it can
                // proceed, and returns once the box is closed.
                QCOMPARE(notice.exec(), int(QDialog::Accepted));
                QVERIFY(!f.window->transferRunning());
                QVERIFY(!f.window->solo()->active());
                QCOMPARE(hex(stripsShow(f, &ModelChnStrip::soloBtn)), hex(0));
                // Compared with the unit and not with s.installer, since the reset replaces the
                // installer's mutes as well.
                QCOMPARE(hex(stripsShow(f, &ModelChnStrip::muteBtn)), hex(unitMutes(f)));
                // The click below toggles, so it mutes the output only if the reset left it
                // unmuted.
                QVERIFY(!wordFlag(LivePresetImage.out[s.solo].muteVolume));
                f.window->allChannelPanel()->strip(s.solo)->muteBtn()->click();
                const int c = s.solo;
                QVERIFY2(f.deviceReaches([c](const S& u) { return wordFlag(u.live.out[c].muteVolume); }, 5000),
                    "the mute after the reset reaches the unit");
                QVERIFY(keptSolos().isEmpty());
            }};
}

WindowScenario soloRefusedWhileNotSending()
{
    return {QStringLiteral("a solo asked while the window shows a recalled preset is refused"), [](WindowFixture& f) {
                const auto reopen = reopenedAsItWas(f);
                SOLO_SETUP(s);
                ModelWindow* w = f.window.get();
                // Clears what the setup sent, so that the check on sent commands covers the recall
                // and the refused solos alone.
                f.unit->clearTrace();
                // Clicked while the recall's end shows the preset (nothing is sent back then).
                bool clicked = false;
                // The context object of the connection: when it goes out of scope the lambda is
                // disconnected, before the flag it captures by reference is destroyed.
                QObject scope;
                QObject::connect(w, &ModelWindow::chnMuteFromEnv, &scope, [&](int) {
                    // The signal can come more than once during a recall; the exchange lets the
                    // first call through and turns back the later ones, including any raised by
                    // the clicks below.
                    if (std::exchange(clicked, true))
                        return;
                    QVERIFY(w->reloading());
                    // The solo is asked for in two ways, by the button of one output and by a
                    // direct call for another, and both must be refused.
                    w->allChannelPanel()->strip(s.solo)->soloBtn()->click();
                    w->onSoloSyncByUI(s.muted, 1);
                });
                ModalCloser closer(30000);
                QSignalSpy progress(w, &CCFrameless::loadingSceneProgess);
                QVERIFY(w->onLoadSingleSceneOnDsp(1, false));
                QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last().at(0).toInt() == 100, 30000);
                // Without this the case would pass even if the signal never came and no solo was
                // ever tried.
                QVERIFY(clicked);
                QVERIFY(f.settle());
                QVERIFY2(!f.sentCommands().contains(QStringLiteral("21")), qPrintable(f.sent()));
                QVERIFY(!w->solo()->active());
                // The click checks the button by itself, so a refusal must also uncheck it again.
                QCOMPARE(hex(stripsShow(f, &ModelChnStrip::soloBtn)), hex(0));
                QVERIFY(keptSolos().isEmpty());
            }};
}

WindowScenario lostLinkLeavesNoSoloMutes()
{
    return {QStringLiteral("the opening after a link lost during a solo shows the installer's mutes"),
        [](WindowFixture& f) {
            const auto reopen = reopenedAsItWas(f);
            SOLO_SETUP(s);
            soloOn(f, s);
            MessageCatcher closer;
            QCOMPARE(untilTheRestart([&f] { f.unit->unplug(); }), EXIT_CODE_RESTART);
            // The unit keeps the solo's mutes: nothing could give them back.
            QCOMPARE(hex(unitMutes(f)), hex(everyOutput(f) & ~(1u << s.solo)));
            // With the link gone, this entry is what still holds the installer's mutes apart from
            // the solo's, so it must outlast the lost link.
            QVERIFY(!keptSolos().isEmpty());
            f.unit->plugIn();
            QVERIFY(restartOnTheSameUnit(f));
            QCOMPARE(hex(mutesOf(LivePresetImage, outs(f))), hex(s.installer));
            QCOMPARE(hex(stripsShow(f, &ModelChnStrip::muteBtn)), hex(s.installer));
            // The window shows the installer's mutes at once, but the unit still plays the solo's
            // until the new window has sent them, hence the wait of up to five seconds.
            QVERIFY2(f.deviceReaches([&f, &s](const S&) { return unitMutes(f) == s.installer; }, 5000),
                qPrintable(QStringLiteral("the unit holds %1").arg(hex(unitMutes(f)))));
            QVERIFY(keptSolos().isEmpty());
        }};
}

// Bit c: what row c of the popup shows.
uint32_t rowsShow(CCTimePanel* panel, QPushButton* (DelayItemWidget::*button)() const)
{
    uint32_t bits = 0;
    DelayGroup* g = panel->groupEditor();
    for (int c = 0; c < g->rowCount(); ++c) {
        if ((g->row(c)->*button)()->isChecked())
            bits |= 1u << c;
    }
    return bits;
}

// Needs m.bridged to be 0 or more. The model is captured by value because the scenario runs after
// this function has returned.
WindowScenario timeRowsFollowABridgedHalf(const WindowModel& m)
{
    return {QStringLiteral("the time popup's rows show M, 0° and S on a bridged half and its followers"),
        [m](WindowFixture& f) {
            const auto reopen = reopenedAsItWas(f);
            // Pair k holds outputs 2k and 2k + 1, so pair 3 is outputs 6 and 7.
            const int L = 2 * m.bridged;
            const int R = L + 1;
            if (f.window->ties().bridgePartner(L) != R)
                f.window->onBridgeSlot(ModelProfile::pairBit(m.bridged), true);
            QVERIFY(f.window->ties().bridgePartner(L) == R);
            // A sub-woofer group of the left half and a free output follows the mute too.
            const int sub = m.free.isEmpty() ? -1 : m.free.last();
            // Word 0 is the sub-woofer group and words 1 to 16 the delay groups. The delay groups
            // are copied from the record because the call hands over all the words, and zeros
            // would clear them.
            int groups[17] = {};
            for (int i = 0; i < 16; ++i)
                groups[1 + i] = LivePresetImage.header.delayLinkGroups[i];
            groups[0] = (1 << L) | (sub >= 0 ? 1 << sub : 0);
            f.window->onGroupsChange(groups);
            // Starts the three outputs unmuted and at 0°. The button is read anew on each pass,
            // since unmuting L may already have unmuted its followers. A missing sub is -1 and is
            // passed over.
            for (int c : {L, R, sub}) {
                if (c >= 0 && f.window->allChannelPanel()->strip(c)->muteBtn()->isChecked())
                    f.window->allChannelPanel()->strip(c)->muteBtn()->click();
                if (c >= 0 && wordFlag(LivePresetImage.out[c].phaseDelay))
                    f.window->onPhaseChangeForUsb(c, 0);
            }
            QVERIFY(f.settle());
            // The right half is not in the group itself; it follows through the bridge. With L = 6
            // and sub = 9 the mask is 0x40 | 0x80 | 0x200 = 0x2c0.
            const uint32_t muteSet = (1u << L) | (1u << R) | (sub >= 0 ? 1u << sub : 0u);
            inTimePopup(f, [&](CCTimePanel* panel) {
                DelayGroup* g = panel->groupEditor();
                const uint32_t before = rowsShow(panel, &DelayItemWidget::muteButton);
                QCOMPARE(hex(before & muteSet), hex(0));
                g->row(L)->muteButton()->click();
                // The whole mask is compared, so a row outside the set that changed would fail
                // too. Mutes the installer had on other rows are carried along in before.
                QCOMPARE(hex(rowsShow(panel, &DelayItemWidget::muteButton)), hex(before | muteSet));
                QCOMPARE(hex(stripsShow(f, &ModelChnStrip::muteBtn) & muteSet), hex(muteSet));
                g->row(L)->muteButton()->click();
                QCOMPARE(hex(rowsShow(panel, &DelayItemWidget::muteButton)), hex(before));

                g->row(L)->phaseButton()->click();
                // Masked to the pair, since other rows may have a phase of their own. The phase
                // follows the bridge; the group's other member is not checked here.
                QCOMPARE(hex(rowsShow(panel, &DelayItemWidget::phaseButton) & ((1u << L) | (1u << R))),
                    hex((1u << L) | (1u << R)));
                QVERIFY(f.window->allChannelPanel()->strip(R)->phaseBtn()->isChecked());
                g->row(L)->phaseButton()->click();

                g->row(L)->soloButton()->click();
                // Compared unmasked: the sub-woofer group shares mutes but not solos, so sub must
                // stay out.
                QCOMPARE(hex(rowsShow(panel, &DelayItemWidget::soloButton)), hex((1u << L) | (1u << R)));
                QCOMPARE(hex(stripsShow(f, &ModelChnStrip::soloBtn)), hex((1u << L) | (1u << R)));
                // The window's blink reaches the rows the solo leaves out, and only those.
                for (int step = 0; step < 2 && sub >= 0; ++step) {
                    // Read before the tick, because the picture expected after it is the one for
                    // this value. The row in solo must keep its normal picture on both ticks.
                    const bool phase = SoloState::blinkPhase();
                    f.window->onSoloFlashTimeout();
                    QCOMPARE(g->row(sub)->muteImage(),
                        phase ? QStringLiteral(":/images/delay_mute_motion_state.png")
                              : QStringLiteral(":/images/delay_mute_motion_empty.png"));
                    QCOMPARE(g->row(L)->muteImage(), QStringLiteral(":/images/delay_mute_normal.png"));
                }
                // The solo began on L and is ended from R: either half's button must end it for
                // both.
                g->row(R)->soloButton()->click();
                QCOMPARE(hex(rowsShow(panel, &DelayItemWidget::soloButton)), hex(0));
                QCOMPARE(hex(stripsShow(f, &ModelChnStrip::soloBtn)), hex(0));
            });
            QVERIFY(f.settle());
            QVERIFY(!f.window->solo()->active());
            // The solo had muted sub on the unit, so this also proves that ending it gave that
            // output back its own state.
            QCOMPARE(hex(unitMutes(f) & muteSet), hex(0));
        }};
}

QVector<WindowScenario> soloScenarios(const WindowModel& m)
{
    QVector<WindowScenario> rows = {closingGivesTheUnitTheInstallersMutes(), storeKeepsTheInstallersMutes(),
        factoryResetEndsTheSolo(), soloRefusedWhileNotSending(), lostLinkLeavesNoSoloMutes()};
    // A negative index means that the model has no pair to bridge, and the popup case would
    // compute outputs below 0 from it.
    if (m.bridged >= 0)
        rows << timeRowsFollowABridgedHalf(m);
    return rows;
}

} // namespace

DSP_WINDOW_SCENARIOS(Solo, "*", soloScenarios)
