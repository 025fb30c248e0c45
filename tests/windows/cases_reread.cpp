// A read of the unit given up after its tries (the opening read, a recall's read, a read-back):
// the window says once that it does not show the unit's settings and offers to read again; until
// a read again has shown the unit, every edit is refused with that offer, its control shows the
// record again, and nothing is written to the unit. A lost link or a closed window ends it quietly.

#include "InstalledDialogs.h"
#include "PresetFileSupport.h"
#include "WidgetTestSupport.h"
#include "controls/CCSceneAndMiscPanel.h"
#include "device/DSPCommunicator.h"
#include "device/DeviceFrame.h"
#include "device/DeviceTables.h"
#include "device/RequestFrames.h"
#include "device/UsbThread.h"
#include "eq/HighInputPanel.h"
#include "eq/IbisInputChn.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelWindow.h"
#include "shell/CCMessageBox.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

namespace {

using S = VirtualAmplifierState;
using PresetFiles::markedOutput;

const QString kTold = QString::fromUtf8("窗口显示的不是设备中的设置，修改将不会发送。是否重新读取设备？");
const QString kRefused = QString::fromUtf8("修改未发送：窗口显示的不是设备中的设置。是否重新读取设备？");
const QString kReadAgain = QString::fromUtf8("重新读取");

// Answers every message box as it comes: an offer to read again by the next of answers (declined
// past their end), any other box closed. Keeps each box's text in order.
struct OfferAnswers
{
    QVector<bool> answers;
    QStringList texts;
    QStringList offerButtons; // the accepting button's text of each offer
    int offers = 0;
    QTimer timer;
    OfferAnswers()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<CCMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            const QString text = box->message();
            texts << text;
            if (text != kTold && text != kRefused) {
                box->close();
                return;
            }
            offerButtons << box->okButton()->text();
            const bool again = offers < answers.size() && answers[offers];
            ++offers;
            (again ? box->okButton() : box->cancelButton())->click();
        });
        timer.start(20);
    }
    int count(const QString& text) const { return texts.count(text); }
    QString said() const { return texts.join(QLatin1String(" | ")); }
};

// The answers to every try of the request of this direction and command skip requests of them
// from now (0 the next) are lost: the worker gives it up.
void loseEveryTry(WindowFixture& f, int direction, int command, int skip)
{
    for (int t = 0; t < UsbThread::kRequestTries; ++t)
        f.unit->loseAnswerTo(direction, command, skip);
}

// A piece in the middle of the live record.
int middlePiece(const WindowFixture& f)
{
    const DSPCommunicator* d = f.window->communicator();
    return DSPCommunicator::presetPieces(d->numOut(), d->numIn()) / 2;
}

double recordedDb(int c)
{
    return wordValue(LivePresetImage.out[c].muteVolume) * -0.1;
}

bool sameDb(double a, double b)
{
    return qAbs(a - b) < 0.05;
}

// Types a level into the strip of output c, as the installer does.
void typeLevel(ModelWindow* w, int c, const char* dB)
{
    ModelChnStrip* strip = w->allChannelPanel()->strip(c);
    QVERIFY(strip);
    QLineEdit* edit = strip->dBEdit();
    edit->selectAll();
    QTest::keyClicks(edit, QLatin1String(dB));
    QTest::keyClick(edit, Qt::Key_Return);
}

// Edits refused: told with the offer, the strip shows the record again, the master level stays.
void editsAreRefused(WindowFixture& f, OfferAnswers& box, int c)
{
    ModelWindow* w = f.window.get();
    const int refused = box.count(kRefused);
    const double shown = recordedDb(c);
    QVERIFY(!sameDb(shown, -27.0));
    typeLevel(w, c, "-27");
    if (QTest::currentTestFailed())
        return;
    w->ondBChangeForUsbTVol(-33);
    QTRY_COMPARE_WITH_TIMEOUT(box.count(kRefused), refused + 1, 30000);
    QVERIFY2(sameDb(w->allChannelPanel()->strip(c)->dBValue(), shown),
        qPrintable(QString::number(w->allChannelPanel()->strip(c)->dBValue())));
    QVERIFY(sameDb(recordedDb(c), shown));
    QVERIFY(w->showsOtherThanTheUnit());
}

enum class GivenUp { OpeningRead, RecallRead };

// The read given up (kind); a read again that fails again first (failsAgain), then one that
// shows the unit.
WindowScenario givenUpReadIsReadAgain(GivenUp kind, bool failsAgain)
{
    const QString what
        = kind == GivenUp::OpeningRead ? QStringLiteral("an opening read") : QStringLiteral("a recall's read");
    return {what
            + (failsAgain ? QStringLiteral(" given up, then its read again too, is told each time and sends no edit")
                          : QStringLiteral(" given up is told, sends no edit, and a read again shows the unit")),
        [kind, failsAgain](WindowFixture& f) {
            const S kept = f.unit->state();
            const auto reopen = reopenedAs(f, kept);
            const int c = markedOutput(f.model);
            InstalledDialogs dialogs; // the device link's words reach the screen
            OfferAnswers box;
            // Told: declined. Each refused edit: read again (failsAgain: the first fails).
            box.answers = failsAgain ? QVector<bool> {false, true, false, true} : QVector<bool> {false, true};
            S s = kept;
            s.live.out[c].muteVolume = 123;
            if (kind == GivenUp::OpeningRead) {
                f.close();
                QVERIFY(f.make(s));
                // The worker's first piece read comes many steps after its start.
                loseEveryTry(f, FrameRead, Cmd::PresetPiece, middlePiece(f));
                QTRY_COMPARE_WITH_TIMEOUT(box.count(kTold), 1, 30000);
                QVERIFY2(
                    box.texts.contains(QString::fromUtf8("连接时读取设备数据超时，未完成！")), qPrintable(box.said()));
            } else {
                s.presets[2] = s.live;
                s.presets[2].out[c].muteVolume = 234;
                f.unit->setState(s);
                QVERIFY(f.settle());
                // The recall's own request first, then the pieces.
                loseEveryTry(f, FrameRead, Cmd::PresetPiece, 1 + middlePiece(f));
                QVERIFY(!f.window->onLoadSingleSceneOnDsp(2, false));
                QTRY_COMPARE_WITH_TIMEOUT(box.count(kTold), 1, 30000);
                QCOMPARE(int(f.unit->state().currentPreset), 2);
            }
            ModelWindow* w = f.window.get();
            QVERIFY(!w->transferRunning());
            QVERIFY(w->showsOtherThanTheUnit());
            QCOMPARE(box.offerButtons.value(0), kReadAgain);
            // What the unit holds is not on the screen.
            QVERIFY(wordValue(LivePresetImage.out[c].muteVolume) != wordValue(f.unit->state().live.out[c].muteVolume));
            f.unit->clearTrace();

            if (failsAgain) {
                loseEveryTry(f, FrameRead, Cmd::PresetPiece, middlePiece(f));
                editsAreRefused(f, box, c); // read again: given up
                if (QTest::currentTestFailed())
                    return;
                QTRY_COMPARE_WITH_TIMEOUT(box.count(kTold), 2, 30000);
                QVERIFY(!w->transferRunning());
            }
            editsAreRefused(f, box, c); // read again: shows the unit
            if (QTest::currentTestFailed())
                return;
            QTRY_VERIFY_WITH_TIMEOUT(!w->showsOtherThanTheUnit(), 30000);
            QVERIFY(!w->transferRunning());
            QCOMPARE(box.count(kTold), failsAgain ? 2 : 1);
            QCOMPARE(box.offers, box.answers.size());
            QVERIFY2(f.sent().isEmpty(), qPrintable(f.sent()));
            const S unit = f.unit->state();
            QCOMPARE(wordValue(LivePresetImage.out[c].muteVolume), wordValue(unit.live.out[c].muteVolume));
            QVERIFY(sameDb(w->allChannelPanel()->strip(c)->dBValue(), recordedDb(c)));
            // Edits go out again.
            typeLevel(w, c, "-27");
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(f.deviceReaches([c](const S& st) { return wordValue(st.live.out[c].muteVolume) == 270; }),
                qPrintable(f.sent()));
            QVERIFY(f.settle());
            QCOMPARE(box.offers, box.answers.size());
        }};
}

// Edits of two outputs the unit did not answer, whose read-backs it did not answer either: told
// once for both.
WindowScenario givenUpReadBackIsTold()
{
    return {QStringLiteral("read-backs given up are told once, send no edit, and a read again shows the unit"),
        [](WindowFixture& f) {
            const S kept = f.unit->state();
            const auto reopen = reopenedAs(f, kept);
            const int c = markedOutput(f.model);
            const int d = f.model.free.value(0, c) != c ? f.model.free.value(0, c) : -1;
            const QVector<int> edited = d >= 0 ? QVector<int> {c, d} : QVector<int> {c};
            ModelWindow* w = f.window.get();
            InstalledDialogs dialogs;
            OfferAnswers box;
            box.answers = {false, true};
            QVERIFY(f.settle());
            QSignalSpy failed(w->communicator(), &DSPCommunicator::liveBlockReadBackFailed);
            for (int i = 0; i < edited.size(); ++i) {
                loseEveryTry(f, FrameWrite, Cmd::Volume, 0);
                loseEveryTry(f, FrameRead, Cmd::PresetPiece, 0);
            }
            for (int e : edited) {
                typeLevel(w, e, e == c ? "-41" : "-42");
                if (QTest::currentTestFailed())
                    return;
            }
            QTRY_COMPARE_WITH_TIMEOUT(failed.size(), edited.size(), 30000);
            QTRY_COMPARE_WITH_TIMEOUT(box.count(kTold), 1, 30000);
            QVERIFY(w->showsOtherThanTheUnit());
            f.unit->clearTrace();
            editsAreRefused(f, box, c);
            if (QTest::currentTestFailed())
                return;
            QTRY_VERIFY_WITH_TIMEOUT(!w->showsOtherThanTheUnit(), 30000);
            QCOMPARE(box.count(kTold), 1);
            QVERIFY2(f.sent().isEmpty(), qPrintable(f.sent()));
            // The edits took effect unanswered (along whatever ties the outputs): shown as the unit holds them.
            const S unit = f.unit->state();
            for (int e : edited) {
                QCOMPARE(wordValue(LivePresetImage.out[e].muteVolume), wordValue(unit.live.out[e].muteVolume));
                QVERIFY(sameDb(w->allChannelPanel()->strip(e)->dBValue(), recordedDb(e)));
            }
            QCOMPARE(wordValue(unit.live.out[d >= 0 ? d : c].muteVolume), d >= 0 ? 420 : 410);
            QVERIFY(f.settle());
        }};
}

// The window opened anew on the unit as kept, its opening read given up and told.
void openGivingUpTheRead(WindowFixture& f, const OfferAnswers& box, const S& kept)
{
    f.close();
    QVERIFY(f.make(kept));
    loseEveryTry(f, FrameRead, Cmd::PresetPiece, middlePiece(f));
    QTRY_COMPARE_WITH_TIMEOUT(box.count(kTold), 1, 30000);
    QVERIFY(f.window->showsOtherThanTheUnit());
}

// The link lost, or the window closed with an offer still to come, while the window shows other
// than the unit: no offer comes after either, and nothing fails.
WindowScenario endedWhileNotTheUnits(bool linkLost)
{
    return {linkLost ? QStringLiteral("the link lost while the window shows other than the unit ends it quietly")
                     : QStringLiteral("the window closed while it shows other than the unit ends it quietly"),
        [linkLost](WindowFixture& f) {
            const S kept = f.unit->state();
            const auto reopen = reopenedAs(f, kept);
            InstalledDialogs dialogs;
            OfferAnswers box;
            openGivingUpTheRead(f, box, kept);
            if (QTest::currentTestFailed())
                return;
            ModelWindow* w = f.window.get();
            if (linkLost) {
                const int code = untilTheRestart([&f] { f.unit->unplug(); });
                QCOMPARE(code, EXIT_CODE_RESTART);
                QVERIFY(!w->isUsbLinked());
                QVERIFY(!w->readUnitAgain());
            }
            // A refused edit, whose offer would come once this event has ended.
            w->ondBChangeForUsbTVol(-33);
            if (!linkLost)
                f.close();
            QTest::qWait(300);
            QCOMPARE(box.offers, 1);
            QCOMPARE(box.count(kRefused), 0);
        }};
}

// An edit in the high-level input panel is refused like the window's own: nothing is written to the
// unit, the offer comes, and the panel shows the record again.
WindowScenario inputPanelEditRefused()
{
    return {QStringLiteral("an input panel edit while the window shows other than the unit is refused"),
        [](WindowFixture& f) {
            const S kept = f.unit->state();
            const auto reopen = reopenedAs(f, kept);
            if (f.window->inputs() < 2)
                QSKIP("the model has no second input");
            InstalledDialogs dialogs;
            OfferAnswers box;
            openGivingUpTheRead(f, box, kept);
            if (QTest::currentTestFailed())
                return;
            ModelWindow* w = f.window.get();
            const uint16_t recorded = LivePresetImage.in[1].muteVolume;
            QString shownAfter;
            uint16_t storedAfter = 0;
            WidgetTest::whenModal<HighInputPanel>([&](HighInputPanel* panel) {
                // Closed whatever fails in it, so that a failure reports instead of holding the panel.
                const auto closing = qScopeGuard([panel] { panel->close(); });
                IbisInputChn* s = panel->strips().value(1);
                s->dBEdit()->setText(QStringLiteral("-15.5"));
                emit s->dBEdit()->editingFinished();
                s->muteButton()->click();
                QTRY_COMPARE_WITH_TIMEOUT(box.count(kRefused), 1, 30000);
                QTRY_VERIFY_WITH_TIMEOUT(!s->muteButton()->isChecked() == !wordFlag(recorded), 30000);
                shownAfter = s->dBEdit()->text();
                storedAfter = LivePresetImage.in[1].muteVolume;
            });
            f.unit->clearTrace();
            w->miscPanel()->inputSettingsButton()->click();
            QTest::qWait(300);
            QVERIFY2(f.sent().isEmpty(), qPrintable(f.sent()));
            QCOMPARE(int(storedAfter), int(recorded));
            QCOMPARE(shownAfter, QStringLiteral("%1dB").arg(wordValue(recorded) * -0.1, 0, 'f', 1));
            QVERIFY(w->showsOtherThanTheUnit());
        }};
}

QVector<WindowScenario> rereadScenarios(const WindowModel&)
{
    return {givenUpReadIsReadAgain(GivenUp::OpeningRead, false), givenUpReadIsReadAgain(GivenUp::RecallRead, false),
        givenUpReadIsReadAgain(GivenUp::OpeningRead, true), givenUpReadBackIsTold(), endedWhileNotTheUnits(true),
        endedWhileNotTheUnits(false), inputPanelEditRefused()};
}

} // namespace

DSP_WINDOW_SCENARIOS(Reread, "*", rereadScenarios)
