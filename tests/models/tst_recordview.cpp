// The view of the live record on its own, over Kite's real panels: a burst of refresh requests is
// one refresh, forced outputs are shown whole, a refresh waits while the record is replaced or
// hidden, and only what a panel shows other than the record is told.

#include "ModelsTestSupport.h"
#include "device/EqBandCodes.h"
#include "device/PresetImage.h"
#include "eq/CCEqPanel.h"
#include "eq/CCFilter.h"
#include "eq/CCSPlineChart.h"
#include "models/common/RecordView.h"
#include "models/common/SoloState.h"
#include "models/kite/CCSPlineEqPanel_kite.h"
#include "models/kite/KitePanels.h"
#include "models/kite/KiteProfile.h"
#include "models/ruff/RuffProfile.h"
#include "models/smew/SmewProfile.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace ModelsTests;
using Transfer = DSPCommunicator::Transfer;

namespace {
// A record whose every field differs from what fresh panels show, different for each output.
void fillRecord(int outputs)
{
    for (int c = 0; c < outputs; ++c) {
        OutputChannelRecord& o = LivePresetImage.out[c];
        for (int i = 0; i < kOutputBands; ++i) {
            o.eq[i] = defaultBandRecord(IsoBandFreqs[i]);
            o.eq[i].gainCode = int16_t(150 - 10 * ((c + i) % 7 - 3));
        }
        o.highPass = toPassFilterRecord({Bessel, 40 + c, 2});
        o.lowPass = toPassFilterRecord({LinkwitzRiley, 15000 - 100 * c, 4});
        o.muteVolume = withWordFlag(uint16_t(30 + 10 * c), c % 2 == 1);
        o.phaseDelay = withWordFlag(uint16_t(5 + 3 * c), c % 3 == 0);
        o.mixer_switch = 1u << (c % 4);
    }
}

// Kite's band tables, crossover editors, strips and curve editor, connected to the view as the
// window connects them, and a list of what the view told them, in order.
struct Shown
{
    const ModelProfile& profile = kiteProfile();
    Transfer running = Transfer::None;
    bool hidden = false;
    int depth = 0; // inside the view's shown-not-sent bracket
    int refreshes = 0;
    QStringList told;
    QStringList toldOutside; // told outside the bracket
    SoloState solo {1000};
    QWidget holder;
    std::vector<std::unique_ptr<QWidget>> waiting; // the window keeps other outputs' panels unparented too
    KiteAllChnPanel* strips = new KiteAllChnPanel(&holder);
    CCSPlineEqPanel_kite* editor = new CCSPlineEqPanel_kite(&holder);
    std::unique_ptr<RecordView> view;

    Shown()
    {
        RecordView::Hooks hooks;
        hooks.transfer = [this] { return running; };
        hooks.tuningHidden = [this] { return hidden; };
        hooks.beginShown = [this] {
            ++depth;
            ++refreshes;
        };
        hooks.endShown = [this] { --depth; };
        view = std::make_unique<RecordView>(profile, LivePresetImage, &solo, hooks);
        RecordView::Views views;
        views.strips = strips;
        views.editor = editor;
        for (int c = 0; c < profile.outputs; ++c) {
            auto* table = new CCEqPanel(c, nullptr, profile.bands);
            auto* crossover = new CCFilter(c, nullptr);
            waiting.emplace_back(table);
            waiting.emplace_back(crossover);
            views.tables << table;
            views.crossovers << crossover;
            QObject::connect(view.get(), &RecordView::eqFromUsb, table, &CCEqPanel::eqFromUsb);
            QObject::connect(view.get(), &RecordView::filterParamsFromEnv, crossover, &CCFilter::onFilterParamsFromEnv);
        }
        view->setViews(views);
        QObject::connect(view.get(), &RecordView::chnDbSync, strips, &ModelAllChnPanel::onChnDbSync);
        QObject::connect(view.get(), &RecordView::chnPhaseSync, strips, &ModelAllChnPanel::onPhaseSync);
        QObject::connect(view.get(), &RecordView::chnSrcSwSync, strips, &ModelAllChnPanel::onChnSrcSwSync);
        QObject::connect(view.get(), &RecordView::chnMuteSync, strips, &ModelAllChnPanel::onMuteSync);
        QObject::connect(view.get(), &RecordView::chnDelaySync, strips, &ModelAllChnPanel::onChnDelaySync);
        QObject::connect(view.get(), &RecordView::eqChAllFromUsb, editor, &CCSPlineEqPanelBase::eqChAllFromUsb);

        const auto note = [this](const QString& what) { (depth > 0 ? told : toldOutside) << what; };
        QObject::connect(view.get(), &RecordView::eqFromUsb,
            [note](int c, int i) { note(QStringLiteral("eq %1 %2").arg(c).arg(i)); });
        QObject::connect(view.get(), &RecordView::filterParamsFromEnv,
            [note](int c, int index) { note(QStringLiteral("filter %1 %2").arg(c).arg(index)); });
        QObject::connect(
            view.get(), &RecordView::chnDbSync, [note](int c) { note(QStringLiteral("level %1").arg(c)); });
        QObject::connect(
            view.get(), &RecordView::chnMuteSync, [note](int c) { note(QStringLiteral("mute %1").arg(c)); });
        QObject::connect(
            view.get(), &RecordView::chnPhaseSync, [note](int c) { note(QStringLiteral("phase %1").arg(c)); });
        QObject::connect(
            view.get(), &RecordView::chnDelaySync, [note](int c) { note(QStringLiteral("delay %1").arg(c)); });
        QObject::connect(
            view.get(), &RecordView::chnSrcSwSync, [note](int c) { note(QStringLiteral("sources %1").arg(c)); });
        QObject::connect(
            view.get(), &RecordView::eqChAllFromUsb, [note](int c) { note(QStringLiteral("curve %1").arg(c)); });
    }

    // Every panel shows the record; the list starts empty.
    void settle()
    {
        view->show();
        QCoreApplication::sendPostedEvents();
        told.clear();
        refreshes = 0;
    }
};

// Everything a forced output is told, in the order it is told.
QStringList wholeOutput(int c, bool solo)
{
    QStringList all;
    for (int i = 0; i < kOutputBands; ++i)
        all << QStringLiteral("eq %1 %2").arg(c).arg(i);
    all << QStringLiteral("filter %1 0").arg(c) << QStringLiteral("filter %1 1").arg(c)
        << QStringLiteral("level %1").arg(c);
    if (!solo)
        all << QStringLiteral("mute %1").arg(c);
    all << QStringLiteral("phase %1").arg(c) << QStringLiteral("delay %1").arg(c)
        << QStringLiteral("sources %1").arg(c);
    return all;
}
} // namespace

class TestRecordView : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        resetLive();
        fillRecord(kiteProfile().outputs);
    }

    // Fresh panels are told the record; once they show it, a refresh tells nothing, and every word
    // comes inside the bracket that keeps it from being sent.
    void refreshTellsWhatDiffersOnly()
    {
        Shown s;
        s.view->show();
        QCOMPARE(s.refreshes, 1);
        QCOMPARE(s.toldOutside, QStringList {});
        QVERIFY(s.told.contains(QStringLiteral("curve 0")));
        for (int c = 0; c < s.profile.outputs; ++c) {
            QVERIFY2(!s.told.filter(QStringLiteral("eq %1 ").arg(c)).isEmpty(), qPrintable(QString::number(c)));
            QVERIFY2(s.told.contains(QStringLiteral("filter %1 1").arg(c)), qPrintable(QString::number(c)));
            QVERIFY2(s.told.contains(QStringLiteral("level %1").arg(c)), qPrintable(QString::number(c)));
            QVERIFY2(s.told.contains(QStringLiteral("delay %1").arg(c)), qPrintable(QString::number(c)));
        }
        s.told.clear();
        s.view->show();
        QCOMPARE(s.refreshes, 2);
        QCOMPARE(s.told, QStringList {});
        QCOMPARE(s.depth, 0);
    }

    // One field of one output's record changed behind the panels: that field alone is told, once.
    void oneFieldChanged_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QStringList>("want");
        QTest::newRow("band of an output") << 0 << QStringList {"eq 3 5"};
        QTest::newRow("band of the current curve") << 1 << QStringList {"eq 0 30", "curve 0"};
        QTest::newRow("high pass") << 2 << QStringList {"filter 4 0"};
        QTest::newRow("low pass") << 3 << QStringList {"filter 4 1"};
        QTest::newRow("level") << 4 << QStringList {"level 9"};
        QTest::newRow("mute") << 5 << QStringList {"mute 9"};
        QTest::newRow("phase") << 6 << QStringList {"phase 9"};
        QTest::newRow("delay") << 7 << QStringList {"delay 9"};
        QTest::newRow("sources") << 8 << QStringList {"sources 9"};
    }
    void oneFieldChanged()
    {
        QFETCH(int, field);
        QFETCH(QStringList, want);
        Shown s;
        s.settle();
        OutputChannelRecord* out = LivePresetImage.out;
        switch (field) {
        case 0:
            out[3].eq[5].gainCode += 20;
            break;
        case 1:
            out[0].eq[30].freq = 19000;
            break;
        case 2:
            out[4].highPass.freq += 7;
            break;
        case 3:
            out[4].lowPass.slope = 6;
            break;
        case 4:
            out[9].muteVolume = withWordValue(out[9].muteVolume, 125);
            break;
        case 5:
            out[9].muteVolume ^= kWordFlag;
            break;
        case 6:
            out[9].phaseDelay ^= kWordFlag;
            break;
        case 7:
            out[9].phaseDelay = withWordValue(out[9].phaseDelay, 77);
            break;
        case 8:
            out[9].mixer_switch = 0x30;
            break;
        }
        s.view->showSoon();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(s.told, want);
        // The curve of an output other than the current one is set without a word.
        if (field == 0)
            QVERIFY(sameBand(out[3].eq[5], s.editor->chart()->bands(3)[5]));
        s.told.clear();
        s.view->show();
        QCOMPARE(s.told, QStringList {});
    }

    // Requests within one event are one refresh once it has ended, with every forced output of them.
    void burstIsOneRefresh()
    {
        Shown s;
        s.settle();
        s.view->showSoon(1u << 0);
        s.view->showSoon();
        s.view->showSoon(1u << 2);
        QCOMPARE(s.refreshes, 0);
        QCOMPARE(s.told, QStringList {});
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(s.refreshes, 1);
        QCOMPARE(s.told, wholeOutput(0, false) + wholeOutput(2, false));
        // The forced outputs were shown: the next request shows only what differs.
        s.told.clear();
        s.view->showSoon();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(s.refreshes, 2);
        QCOMPARE(s.told, QStringList {});
    }

    // A refresh for some outputs tells only theirs, though others differ too; one for every output
    // within the same event tells all, and the pending outputs are cleared once shown.
    void refreshOfSomeOutputs()
    {
        Shown s;
        s.settle();
        OutputChannelRecord* out = LivePresetImage.out;
        out[3].eq[5].gainCode += 20;
        out[4].highPass.freq += 7;
        out[9].phaseDelay ^= kWordFlag;
        s.view->showSoonFor(1u << 3 | 1u << 9);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(s.refreshes, 1);
        QCOMPARE(s.told, (QStringList {"eq 3 5", "phase 9"}));
        s.told.clear();
        s.view->showSoonFor(1u << 3);
        s.view->showSoon();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(s.told, QStringList {"filter 4 0"});
        s.told.clear();
        out[4].highPass.freq += 7;
        s.view->showSoonFor(1u << 2);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(s.told, QStringList {});
    }

    // A forced output is told its whole record though its panels show it; a solo keeps its mutes.
    void forcedOutputsAreShownWhole_data()
    {
        QTest::addColumn<uint>("forced");
        QTest::addColumn<uint>("soloMask");
        QTest::newRow("one output") << 0x4u << 0u;
        QTest::newRow("first and last") << 0x201u << 0u;
        QTest::newRow("every output") << 0x3FFu << 0u;
        QTest::newRow("during a solo") << 0x6u << 0x2u;
        QTest::newRow("bits beyond the outputs") << 0xFFFF0008u << 0u;
    }
    void forcedOutputsAreShownWhole()
    {
        QFETCH(uint, forced);
        QFETCH(uint, soloMask);
        Shown s;
        s.solo.setMask(soloMask);
        s.settle();
        s.view->showSoon(forced);
        QCoreApplication::sendPostedEvents();
        QStringList want;
        for (int c = 0; c < s.profile.outputs; ++c)
            if ((forced >> c) & 1u)
                want += wholeOutput(c, soloMask != 0);
        QCOMPARE(s.told, want);
        s.solo.setMask(0);
    }

    // A refresh while a transfer fills the record, or while the tuning is hidden, waits; a reply
    // after the record is whole runs it.
    void waitsWhileReplacedOrHidden_data()
    {
        QTest::addColumn<Transfer>("kind");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("waits");
        QTest::newRow("opening read") << Transfer::OpeningRead << false << true;
        QTest::newRow("recall") << Transfer::Recall << false << true;
        QTest::newRow("preset write") << Transfer::PresetWrite << false << true;
        QTest::newRow("factory reset") << Transfer::FactoryReset << false << true;
        QTest::newRow("tuning hidden") << Transfer::None << true << true;
        QTest::newRow("store") << Transfer::Store << false << false;
        QTest::newRow("delete") << Transfer::Delete << false << false;
        QTest::newRow("password write") << Transfer::PasswordWrite << false << false;
        QTest::newRow("presets read") << Transfer::PresetsRead << false << false;
        QTest::newRow("presets write") << Transfer::PresetsWrite << false << false;
        QTest::newRow("nothing runs") << Transfer::None << false << false;
    }
    void waitsWhileReplacedOrHidden()
    {
        QFETCH(Transfer, kind);
        QFETCH(bool, hidden);
        QFETCH(bool, waits);
        Shown s;
        s.settle();
        LivePresetImage.out[6].phaseDelay ^= kWordFlag;
        s.running = kind;
        s.hidden = hidden;
        QCOMPARE(s.view->recordBeingReplaced(), waits && !hidden);
        s.view->showSoon(1u << 1);
        QCoreApplication::sendPostedEvents();
        const QStringList shown = wholeOutput(1, false) + QStringList {"phase 6"};
        if (!waits) {
            QCOMPARE(s.told, shown);
            QVERIFY(!s.view->waits());
            return;
        }
        QCOMPARE(s.told, QStringList {});
        QVERIFY(s.view->waits());
        // Replies while it lasts change nothing.
        s.view->replyTaken();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(s.refreshes, 0);
        s.running = Transfer::None;
        s.hidden = false;
        QCOMPARE(s.told, QStringList {});
        s.view->replyTaken();
        QCOMPARE(s.told, QStringList {}); // soon, not at once
        QCoreApplication::sendPostedEvents();
        QCOMPARE(s.refreshes, 1);
        QCOMPARE(s.told, shown);
        QVERIFY(!s.view->waits());
        // Once shown, a reply asks for nothing more.
        s.view->replyTaken();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(s.refreshes, 1);
    }

    // The band tables' flat reports: the mask, and the caption of the models that show it.
    void flatReports_data()
    {
        QTest::addColumn<QString>("model");
        QTest::newRow("kite") << QStringLiteral("kite");
        QTest::newRow("ruff") << QStringLiteral("ruff");
        QTest::newRow("smew") << QStringLiteral("smew");
    }
    void flatReports()
    {
        QFETCH(QString, model);
        const ModelProfile& p = model == QLatin1String("kite") ? kiteProfile()
            : model == QLatin1String("ruff")                   ? ruffProfile()
                                                               : smewProfile();
        SoloState solo(1000);
        RecordView view(p, LivePresetImage, &solo, {});
        QSignalSpy caption(&view, &RecordView::eqAllGainIsZero);
        const int all = RecordView::outputsMask(p.outputs);
        QCOMPARE(view.flatEqMask(), all);
        const int last = p.outputs - 1;
        view.takeFlatReport(last, false);
        view.takeFlatReport(1, false);
        QCOMPARE(view.flatEqMask(), all & ~(1 << last) & ~2);
        view.takeFlatReport(-1, true);
        view.takeFlatReport(31, true);
        QCOMPARE(view.flatEqMask(), all & ~(1 << last) & ~2);
        view.takeFlatReport(last, true);
        view.takeFlatReport(1, true);
        QCOMPARE(view.flatEqMask(), all);
        QList<bool> want;
        if (p.flatEqReportsToBypass)
            want = {false, false, false, true};
        QList<bool> got;
        for (const QList<QVariant>& args : qAsConst(caption))
            got << args.at(0).toBool();
        QCOMPARE(got, want);
        // A reset of every table is flat and says so, on every model.
        view.takeFlatReport(0, false);
        caption.clear();
        view.allFlat();
        QCOMPARE(view.flatEqMask(), all);
        QCOMPARE(caption.count(), 1);
        QCOMPARE(caption.at(0).at(0).toBool(), true);
    }
};

MODELS_TEST(TestRecordView);
#include "tst_recordview.moc"
