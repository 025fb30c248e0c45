/*
 * Plays one script of calls on two instances of a widget, one with its child fields built
 * beforehand and one still without them, and requires equal signals, field states and pixels. The
 * scripts are words that run and runFilter turn into calls; signals and fields are written as text
 * and compared as strings. Reading a row or a field is itself what builds it, so the tests check
 * that the waiting instance is still unbuilt, and compare its reports, before they read its state.
 * The other tests cover what triggers the build and a translator installed before it.
 */
#include "EqTestMain.h"
#include "controls/CCCombox.h"
#include "controls/CCEQVolSlider.h"
#include "device/DeviceTables.h"
#include "device/EqBandCodes.h"
#include "eq/CCEQGainSingleCh.h"
#include "eq/CCEqPanel.h"
#include "eq/CCFilter.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QTranslator>
#include <QtTest>
#include <cmath>
#include <limits>

// A table builds its band rows when it is first polished or asked for them; until then its slots
// work on the bands it keeps. Whatever reached it before, the rows it then builds must show, send
// and behave exactly as rows that were there all along.
namespace {

// What a table reports through its signals, as values.
struct Reports
{
    // One line per signal, in the order of emission, so comparing two lists also catches a
    // missing, repeated or reordered signal. As text, two NaN values compare equal, which they
    // would not as doubles.
    QStringList lines;

    // The lambdas capture this and the connections last as long as the table, so a Reports must
    // outlive the table it watches. The test declares its Reports before the tables for that
    // reason: locals are destroyed in reverse order.
    void watch(CCEQGainAllCh* t)
    {
        // The signal carries an untyped pointer, read here as n consecutive EqBandParam while the
        // signal is being delivered; only the text is kept. Seventeen significant digits tell any
        // two different doubles apart, so a value that was rounded on one path shows up as a
        // difference.
        auto table = [](const void* p, int n) {
            QString s;
            for (int i = 0; i < n; ++i) {
                const auto& b = static_cast<const EqBandParam*>(p)[i];
                s += QStringLiteral("%1/%2/%3/%4/%5 ")
                         .arg(b.kind)
                         .arg(b.freq)
                         .arg(b.q, 0, 'g', 17)
                         .arg(b.gain, 0, 'g', 17)
                         .arg(b.bypass);
            }
            return s;
        };
        QObject::connect(t, &CCEQGainAllCh::eqAllParam,
            [this, table](int c, void* p) { lines << QStringLiteral("all %1 %2").arg(c).arg(table(p, kOutputBands)); });
        QObject::connect(t, &CCEQGainAllCh::eqAllParamForUsbAndBuf,
            [this, table](int c, void* p) { lines << QStringLiteral("usb %1 %2").arg(c).arg(table(p, kOutputBands)); });
        // This payload is one char per band, not an EqBandParam array. The conversion to int makes
        // the text show the number.
        QObject::connect(t, &CCEQGainAllCh::allEqGain, [this](int c, void* g) {
            QString s;
            for (int i = 0; i < kOutputBands; ++i)
                s += QString::number(int(static_cast<const char*>(g)[i]));
            lines << QStringLiteral("gains %1 %2").arg(c).arg(s);
        });
        QObject::connect(
            t, &CCEQGainAllCh::bypassAllChanged, [this](bool on) { lines << QStringLiteral("bypass all %1").arg(on); });
        QObject::connect(t, &CCEQGainAllCh::eqChange, [this](int i, int k, double f, double q, double g, bool b) {
            lines << QStringLiteral("change %1 %2 %3 %4 %5 %6")
                         .arg(i)
                         .arg(k)
                         .arg(f)
                         .arg(q, 0, 'g', 17)
                         .arg(g, 0, 'g', 17)
                         .arg(b);
        });
    }
};

// Reads a dynamic property, so a widget on which it was never set gives an empty string and still
// compares.
QString look(const QWidget* w)
{
    return w->property("bandLook").toString();
}

// Everything a row shows or keeps that a later edit reads.
QString rowState(CCEQGainSingleCh* r)
{
    const EqBandParam& p = r->params();
    QStringList s;
    s << QStringLiteral("params %1 %2 %3 %4 %5")
             .arg(p.kind)
             .arg(p.freq)
             .arg(p.q, 0, 'g', 17)
             .arg(p.gain, 0, 'g', 17)
             .arg(p.bypass);
    // The two strings go into one arg() call, which fills both places at once; a percent sign in
    // the label's text is then not taken for a place to fill.
    s << QStringLiteral("saved %1 number %2 lit %3 label %4 %5")
             .arg(r->savedBypass())
             .arg(r->bandNumber())
             .arg(r->isHighlighted())
             .arg(r->indexLabel()->text(), look(r->indexLabel()));
    for (QLineEdit* e : {r->freqEdit(), r->qEdit(), r->gainEdit()})
        s << QStringLiteral("edit %1 ro %2 on %3 focus %4 %5")
                 .arg(e->text())
                 .arg(e->isReadOnly())
                 .arg(e->isEnabled())
                 .arg(int(e->focusPolicy()))
                 .arg(look(e));
    s << QStringLiteral("kind %1 %2 %3 %4")
             .arg(r->kindBox()->currentIndex())
             .arg(r->kindBox()->currentText(), r->kindBox()->toolTip(), look(r->kindBox()));
    s << QStringLiteral("slider %1 scale %2 remembered %3")
             .arg(r->slider()->isEnabled())
             .arg(r->slider()->ruler()->scale())
             .arg(r->slider()->ruler()->rememberedScale());
    s << QStringLiteral("indicator %1 %2 %3")
             .arg(r->indicator()->isBypassed())
             .arg(r->indicator()->isZeroGain())
             .arg(look(r->indicator()->button()));
    return s.join(QLatin1Char('\n'));
}

// Gives neighbouring bands different values and repeats exactly for the same seed. For seed 1,
// band 4 gets kind 5 % 6 = 5, Q 0.3 + 0.77 * 5 = 4.15, gain -14.5 + 13 = -1.5, and is bypassed
// since 5 % 5 is 0. Q stays within 0.3 to 14.93 and gain within -14.5 to 14.5, so values beyond
// these have to come from the script steps.
QVector<EqBandParam> bandsOf(int seed)
{
    QVector<EqBandParam> t;
    for (int i = 0; i < kOutputBands; ++i)
        t << EqBandParam {(i + seed) % 6, IsoBandFreqs[(i * 7 + seed) % kOutputBands], 0.3 + 0.77 * ((i + seed) % 20),
            -14.5 + ((i * 3 + seed) % 30), (i + seed) % 5 == 0};
    return t;
}

// The calls a window makes on a table, as one script per row of the table below.
void run(CCEQGainAllCh& t, const QString& script)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const QString& step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("reload")) {
            QVector<EqBandParam> b = bandsOf(1);
            t.setEqAllParam(b.data());
        } else if (step == QLatin1String("reload2")) {
            QVector<EqBandParam> b = bandsOf(4);
            t.setEqAllParam(b.data());
        } else if (step == QLatin1String("device")) {
            // One band after another as the reload pushes them, with values outside the ranges.
            t.onEqFromUsb(0, 2, LowShelf, 500, 3.0, 9.0, false);
            t.onEqFromUsb(0, 3, 6, 20000, 20.0, 0.05, true);
            t.onEqFromUsb(0, 4, HighShelf, 5, nan, 0.1, false);
            t.onEqFromUsb(0, 5, Notch, 25000, -0.0, nan, true);
            t.onEqFromUsb(0, 6, AllPass1, 1000, -15.0, 17.0, false);
            // The last two calls differ in address, not in values: a band number of 40, and
            // channel 1 on a table that the tests create for channel 0.
            t.onEqFromUsb(0, 40, Peaking, 1000, 1.0, 1.0, false);
            t.onEqFromUsb(1, 7, Peaking, 1000, 1.0, 1.0, false);
        } else if (step == QLatin1String("shelf")) {
            // A shelf chosen while the Q shown is beyond the shelf's range, then one below it.
            t.onEqFromUsb(0, 8, Peaking, 100, 2.0, 12.0, false);
            // Bands 8 and 9 of the generated table are replaced: a LowShelf with Q 12 over the
            // Peaking band just set, and a HighShelf with Q 0.15.
            QVector<EqBandParam> b = bandsOf(0);
            b[8] = {LowShelf, 100, 12.0, 2.0, false};
            b[9] = {HighShelf, 100, 0.15, 2.0, false};
            t.setEqAllParam(b.data());
        } else if (step == QLatin1String("drag")) {
            t.onEqDragFreqAndGain(0, 10, 1234.9, -7.5);
            t.onEqDragQVal(0, 10, 0.7);
            // Band 10 gets a frequency with a fraction, band 11 gets extremes (10, 40 and a Q of
            // 99), and the last call names channel 3.
            t.onEqDragFreqAndGain(0, 11, 10.0, 40.0);
            t.onEqDragQVal(0, 11, 99.0);
            t.onEqDragFreqAndGain(3, 12, 500.0, 5.0);
        } else if (step == QLatin1String("reset")) {
            t.onEqReset(0);
        } else if (step == QLatin1String("otherReset")) {
            t.onEqReset(2);
        } else if (step == QLatin1String("bypassAll")) {
            // Emits the table's own signal from outside, which reaches whatever is connected to
            // it; false is the bypass step and true the restore step.
            emit t.saveRestoreAllGain(false);
        } else if (step == QLatin1String("restoreAll")) {
            emit t.saveRestoreAllGain(true);
        } else if (step == QLatin1String("graph")) {
            emit t.graphOrParamEq(true);
        } else if (step == QLatin1String("param")) {
            emit t.graphOrParamEq(false);
        } else if (step == QLatin1String("sync")) {
            t.onBridgeSync(0);
            t.onLinkSync(0);
            t.onLinkSync(1);
        } else {
            // QFAIL returns from this helper only. The calling test is marked as failed but
            // carries on with the script cut short.
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
}

// Commits the text as it stands, with no key event or focus change.
void commit(QLineEdit* edit)
{
    emit edit->editingFinished();
}

// The crossover editor's reports and fields, as text.
void watchFilter(CCFilter* f, QStringList* lines)
{
    QObject::connect(f, &CCFilter::highpassChange, [lines](int c, int t, int fr, int o) {
        *lines << QStringLiteral("hp %1 %2 %3 %4").arg(c).arg(t).arg(fr).arg(o);
    });
    QObject::connect(f, &CCFilter::lowpassChange, [lines](int c, int t, int fr, int o) {
        *lines << QStringLiteral("lp %1 %2 %3 %4").arg(c).arg(t).arg(fr).arg(o);
    });
    QObject::connect(f, &CCFilter::filterChange, [lines](int a, int b, int c, int d, int e, int g) {
        *lines << QStringLiteral("all %1 %2 %3 %4 %5 %6").arg(a).arg(b).arg(c).arg(d).arg(e).arg(g);
    });
}

// Besides the chosen entry, this records which entries of each drop-down are hidden, one letter
// per row, so a difference in the slopes on offer shows even when the selection agrees. The cast
// requires the box's view to be a QListView. Calling this builds the fields of a waiting editor.
QString filterState(CCFilter* f)
{
    QStringList s;
    for (CCCombox* box : {f->highpassTypeBox(), f->highpassOctBox(), f->lowpassTypeBox(), f->lowpassOctBox()}) {
        QString hidden;
        for (int row = 0; row < box->count(); ++row)
            hidden += static_cast<QListView*>(box->view())->isRowHidden(row) ? QLatin1Char('h') : QLatin1Char('-');
        s << QStringLiteral("box %1 %2 %3").arg(box->currentIndex()).arg(box->currentText(), hidden);
    }
    for (QLineEdit* e : {f->highpassFreqEdit(), f->lowpassFreqEdit()})
        s << QStringLiteral("edit %1").arg(e->text());
    return s.join(QLatin1Char('\n'));
}

// The calls a window makes on a crossover editor.
void runFilter(CCFilter& f, const QString& script)
{
    for (const QString& step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("device")) {
            f.onFilterParamsFromEnv(0, 0, 0, 100, 3);
            f.onFilterParamsFromEnv(0, 1, 1, 8000, 5);
        } else if (step == QLatin1String("deviceLR")) {
            // An odd slope under Linkwitz-Riley falls back to OFF once the family is set.
            f.onFilterParamsFromEnv(0, 0, 0, 100, 3);
            f.onFilterParamsFromEnv(0, 0, 2, 120, 3);
            f.onFilterParamsFromEnv(0, 1, 2, 9000, 7);
        } else if (step == QLatin1String("outside")) {
            f.onFilterParamsFromEnv(0, 0, 7, 25000, 12);
            f.onFilterParamsFromEnv(0, 1, -1, 5, -3);
            f.onFilterParamsFromEnv(4, 1, 0, 300, 2);
        } else if (step == QLatin1String("partner")) {
            // The same settings come twice in a row, so whatever a repeated call does or does not
            // report has to agree as well.
            f.onFilterChange(1, 80, 3, 0, 3000, 5);
            f.onFilterChange(1, 80, 3, 0, 3000, 5);
            f.onFilterChange(2, 90, 4, 2, 3000, 5);
            f.onFilterChange(5, 90, 10, 2, 3000, 6);
        } else if (step == QLatin1String("drag")) {
            f.onFilterDragFreq(0, 0, 345);
            f.onFilterDragFreq(0, 1, 12000);
            f.onFilterDragFreq(1, 0, 999);
        } else if (step == QLatin1String("sync")) {
            f.onBridgeSync(0);
            f.onLinkSync(0);
            f.onLinkSync(3);
            f.toSendFilterAllParam();
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
}
} // namespace

// The class has no members: each slot creates its own widgets on the stack, so none carries over
// from one script to the next. Global state such as LivePresetImage does carry over and has to be
// put back by the slot.
class TestTableWait : public QObject
{
    Q_OBJECT
private slots:
    void waitingRowsAreBuiltUnlessAsked()
    {
        CCEQGainAllCh table(0);
        // Checks the three ways to the rows in turn. Setting the bands leaves the table unbuilt,
        // and the first rows() call builds rows that already hold those bands.
        QVERIFY(!table.rowsBuilt());
        QVector<EqBandParam> b = bandsOf(2);
        table.setEqAllParam(b.data());
        QVERIFY(!table.rowsBuilt());
        QCOMPARE(table.rows().size(), kOutputBands);
        QVERIFY(table.rowsBuilt());
        QCOMPARE(table.rows()[5]->params().freq, b[5].freq);

        CCEQGainAllCh polished(0);
        // ensurePolished delivers the polish event at once, without showing the widget. Rows
        // created during it are new children that need a polish of their own, hence the check on
        // each.
        polished.ensurePolished();
        QVERIFY(polished.rowsBuilt());
        for (CCEQGainSingleCh* r : polished.rows())
            QVERIFY(r->testAttribute(Qt::WA_WState_Polished));

        CCEQGainAllCh shown(0);
        shown.resize(1240, 330);
        // show() polishes the table before it shows the children, so rows created in that polish
        // must come out visible and laid out, not hidden or with no width.
        shown.show();
        QVERIFY(shown.rowsBuilt());
        for (CCEQGainSingleCh* r : shown.rows()) {
            QVERIFY(r->isVisible());
            QVERIFY(r->width() > 0);
        }
    }

    // The same calls on a table whose rows were built at once and on one whose rows wait.
    void builtLaterSameAsAtOnce_data()
    {
        QTest::addColumn<QString>("script");
        // An empty script makes no calls, as empty parts are skipped; this row compares the two
        // tables as constructed.
        QTest::newRow("fresh") << "";
        QTest::newRow("reload") << "reload";
        QTest::newRow("two reloads") << "reload reload2";
        QTest::newRow("device bands, values outside") << "device";
        QTest::newRow("shelf limits the Q shown") << "shelf";
        QTest::newRow("curve drags") << "drag";
        QTest::newRow("reset after a reload") << "reload device reset";
        QTest::newRow("another channel's reset") << "reload otherReset";
        // The bands are replaced while everything is bypassed, so the restore has to deal with
        // bypass states saved from bandsOf(1) and bands from bandsOf(4).
        QTest::newRow("bypass all, reload, restore") << "reload bypassAll reload2 restoreAll";
        QTest::newRow("bypass all twice") << "device bypassAll bypassAll sync";
        QTest::newRow("graph mode") << "reload graph";
        QTest::newRow("graph mode and back") << "graph param device";
        QTest::newRow("copies sent") << "reload sync drag sync";
    }
    void builtLaterSameAsAtOnce()
    {
        QFETCH(QString, script);
        // Both runs can change this global. It is saved here, put back before the second run so
        // that both start alike, and put back again at the end for the next script.
        const quint8 flags = LivePresetImage.header.flags;
        Reports fromAtOnce, fromLater;
        CCEQGainAllCh atOnce(0);
        CCEQGainAllCh later(0);
        // The rows() call builds this table's rows before any signal is watched and before the
        // script starts.
        QVERIFY(atOnce.rows().size() == kOutputBands);
        QVERIFY(!later.rowsBuilt());
        fromAtOnce.watch(&atOnce);
        fromLater.watch(&later);
        run(atOnce, script);
        const quint8 flagsAtOnce = LivePresetImage.header.flags;
        LivePresetImage.header.flags = flags;
        run(later, script);
        QCOMPARE(LivePresetImage.header.flags, flagsAtOnce);
        // From here on the order matters: the wait must have lasted through the script, and the
        // reports are compared before rows() builds the rows below.
        QVERIFY(!later.rowsBuilt());
        QCOMPARE(fromLater.lines, fromAtOnce.lines);

        QCOMPARE(later.rows().size(), kOutputBands);
        for (int i = 0; i < kOutputBands; ++i)
            QCOMPARE(rowState(later.rows()[i]), rowState(atOnce.rows()[i]));
        for (CCEQGainAllCh* t : {&atOnce, &later})
            t->resize(1240, 330);
        // grab() also carries out pending polish and layout. These first images are discarded, so
        // that work is over before the pair that is compared.
        atOnce.grab();
        later.grab();
        QVERIFY(later.grab().toImage() == atOnce.grab().toImage());

        // Later edits read what the setters left (a text changed by a setter is re-checked for the
        // highlight when its edit is committed unchanged).
        fromAtOnce.lines.clear();
        fromLater.lines.clear();
        // Pointers to the accessors of the row base class, applied below to the derived rows with
        // the member pointer operator, so one loop covers all three edits.
        QLineEdit* (CCEQGainRowBase::*const edits[])() const
            = {&CCEQGainRowBase::freqEdit, &CCEQGainRowBase::qEdit, &CCEQGainRowBase::gainEdit};
        // States are compared after each single commit and again after the slider's reset, so a
        // difference is caught at the step that made it and cannot be covered up by the next one.
        // The signals of the whole pass are compared once, after the loop.
        for (int i = 0; i < kOutputBands; ++i) {
            for (auto edit : edits) {
                for (CCEQGainAllCh* t : {&atOnce, &later})
                    commit((t->rows()[i]->*edit)());
                QCOMPARE(rowState(later.rows()[i]), rowState(atOnce.rows()[i]));
            }
            for (CCEQGainAllCh* t : {&atOnce, &later})
                t->rows()[i]->slider()->onRecvScaleReset();
            QCOMPARE(rowState(later.rows()[i]), rowState(atOnce.rows()[i]));
        }
        QCOMPARE(fromLater.lines, fromAtOnce.lines);
        LivePresetImage.header.flags = flags;
    }

    void filterFieldsWait()
    {
        CCFilter f(0);
        QVERIFY(!f.fieldsBuilt());
        f.onFilterParamsFromEnv(0, 0, 1, 100, 3);
        QVERIFY(!f.fieldsBuilt());
        // Reading the edit builds the fields, and the frequency of 100 received while there were
        // none must already be in it.
        QCOMPARE(f.highpassFreqEdit()->text(), QStringLiteral("100"));
        QVERIFY(f.fieldsBuilt());
        CCFilter polished(0);
        polished.ensurePolished();
        QVERIFY(polished.fieldsBuilt());
        QVERIFY(polished.highpassOctBox()->testAttribute(Qt::WA_WState_Polished));
    }

    // The same calls on an editor whose fields were built at once and on one whose fields wait.
    void filterBuiltLaterSameAsAtOnce_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("fresh") << "";
        QTest::newRow("device values") << "device";
        QTest::newRow("Linkwitz-Riley over an odd slope") << "deviceLR";
        QTest::newRow("values outside the lists") << "outside";
        QTest::newRow("partner settings") << "partner";
        QTest::newRow("partner after device") << "device partner sync";
        QTest::newRow("drags and syncs") << "drag sync device drag";
        QTest::newRow("outside then partner") << "outside partner deviceLR sync";
    }
    void filterBuiltLaterSameAsAtOnce()
    {
        QFETCH(QString, script);
        QStringList fromAtOnce, fromLater;
        CCFilter atOnce(0);
        CCFilter later(0);
        // Called for its side effect: asking for one box builds all the fields. It has to come
        // before the script.
        atOnce.highpassTypeBox();
        QVERIFY(atOnce.fieldsBuilt());
        watchFilter(&atOnce, &fromAtOnce);
        watchFilter(&later, &fromLater);
        runFilter(atOnce, script);
        runFilter(later, script);
        // Must precede filterState, which would build the fields itself and make this check fail.
        QVERIFY(!later.fieldsBuilt());
        QCOMPARE(fromLater, fromAtOnce);
        QCOMPARE(filterState(&later), filterState(&atOnce));
        for (CCFilter* f : {&atOnce, &later})
            f->resize(250, 270);
        QVERIFY(later.grab().toImage() == atOnce.grab().toImage());
        // What a user then changes reports the same.
        fromAtOnce.clear();
        fromLater.clear();
        for (CCFilter* f : {&atOnce, &later}) {
            // setCurrentIndex signals only when the index really changes, so equal reports also
            // depend on equal starting selections. After the device script the high pass was given
            // type 0 and slope 3; choosing type 2 then meets the odd slope case of deviceLR, this
            // time through the box.
            f->highpassTypeBox()->setCurrentIndex(2);
            f->lowpassTypeBox()->setCurrentIndex(0);
            f->lowpassOctBox()->setCurrentIndex(3);
            emit f->highpassFreqEdit()->editingFinished();
        }
        QCOMPARE(fromLater, fromAtOnce);
        QCOMPARE(filterState(&later), filterState(&atOnce));
    }

    // A language change before the rows are built: they come in the new language, as the rows
    // built at once were relabelled.
    void languageChangeBeforeTheRows()
    {
        CCEQGainAllCh atOnce(0);
        // A new widget has a polish request posted to it. Left in the queue, it would be delivered
        // by processEvents below and build the rows before the language check.
        CCEQGainAllCh later(0);
        // As a window's table of a channel not shown: not polished by the event loop.
        QCoreApplication::removePostedEvents(&later, QEvent::PolishRequest);
        atOnce.rows();
        QVector<EqBandParam> b = bandsOf(3);
        atOnce.setEqAllParam(b.data());
        later.setEqAllParam(b.data());
        QTranslator de;
        QVERIFY(de.load(QStringLiteral(":/language/veltro_de.qm")));
        QCoreApplication::installTranslator(&de);
        // Delivers the language change that installing the translator posts to the widgets. The
        // waiting table must come through this without building its rows.
        QCoreApplication::processEvents();
        QVERIFY(!later.rowsBuilt());
        // Band 3 of bandsOf(3) has kind (3 + 3) % 6 = 0, whose tooltip reads Glocke in German and
        // Peaking without the translator. This proves that the translation took effect, so the
        // comparison that follows is not between two untranslated tables.
        QCOMPARE(atOnce.rows()[3]->kindBox()->toolTip(), QStringLiteral("Glocke"));
        for (int i = 0; i < kOutputBands; ++i)
            QCOMPARE(rowState(later.rows()[i]), rowState(atOnce.rows()[i]));
        // By now both tables have rows, the later ones created while the translator was installed.
        // Removing it checks that those rows are relabelled like the others and have not kept the
        // German text.
        QCoreApplication::removeTranslator(&de);
        QCoreApplication::processEvents();
        for (int i = 0; i < kOutputBands; ++i)
            QCOMPARE(rowState(later.rows()[i]), rowState(atOnce.rows()[i]));
        QCOMPARE(later.rows()[3]->kindBox()->toolTip(), QStringLiteral("Peaking"));
    }
};

EQ_TEST(TestTableWait)
#include "tst_tablewait.moc"
