/*
 * Checks the high-pass and low-pass filter editor: its starting values, its drop-down lists, the
 * correction of typed frequencies and the signals it sends. User edits are expected to emit both
 * the section's own signal and the combined filterChange. Settings that arrive from a partner
 * channel must not emit filterChange, and values from the unit emit neither, which keeps updates
 * from circling back. Spies are therefore attached after a test's own preparation, so that they
 * count only the step under test.
 */
#include "EqTestMain.h"
#include "controls/CCCombox.h"
#include "eq/CCFilter.h"
#include "tests/support/DropDownCheck.h"
#include "tests/support/WidgetTestSupport.h"

#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Row visibility belongs to QListView and not to the general item view that view() returns. The
// cast is unchecked, so the box must really use a list view.
bool rowHidden(CCCombox* box, int row)
{
    return static_cast<QListView*>(box->view())->isRowHidden(row);
}
} // namespace

class TestFilter : public QObject
{
    Q_OBJECT
private slots:
    // Both sections start in family 2, Linkwitz-Riley, with the slope OFF. The odd slope rows
    // therefore have to be hidden from the start, without any change of family.
    void newEditorIsQuiet()
    {
        CCFilter f(2);
        QCOMPARE(f.highpassTypeBox()->currentIndex(), 2);
        QCOMPARE(f.lowpassTypeBox()->currentIndex(), 2);
        QCOMPARE(f.highpassOctBox()->currentIndex(), 0);
        QCOMPARE(f.lowpassOctBox()->currentText(), QString("OFF"));
        QCOMPARE(f.highpassFreqEdit()->text(), QString("20"));
        QCOMPARE(f.lowpassFreqEdit()->text(), QString("20000"));
        for (int row : {1, 3, 5, 7})
            QVERIFY(rowHidden(f.highpassOctBox(), row));
        QVERIFY(!rowHidden(f.highpassOctBox(), 2));
    }

    // Every family and slope shows in #dddddd; the lists draw #999999 14-pixel entries 25 high in
    // an orange frame, the chosen one on black, also where the editor sits under a styled panel.
    void boxesKeepTheirLook_data()
    {
        QTest::addColumn<bool>("slope");
        QTest::addColumn<bool>("styledParent");
        QTest::newRow("family") << false << false;
        QTest::newRow("slope") << true << false;
        QTest::newRow("family under a styled panel") << false << true;
        QTest::newRow("slope under a styled panel") << true << true;
    }
    void boxesKeepTheirLook()
    {
        QFETCH(bool, slope);
        QFETCH(bool, styledParent);
        QWidget panel;
        if (styledParent)
            panel.setStyleSheet(QStringLiteral("QLabel{color:#CCCCCC;}"));
        // The panel on the stack is the parent and deletes the editor, which is why there is no
        // delete here.
        auto* f = new CCFilter(1, &panel);
        CCCombox* box = slope ? f->highpassOctBox() : f->highpassTypeBox();
        // Blocks only the box under test. In the slope rows the family box can still signal its
        // change to Butterworth.
        const QSignalBlocker quiet(box);
        f->highpassTypeBox()->setCurrentIndex(0); // Butterworth: every slope listed
        QString why;
        QVERIFY2(DropDownCheck::everyEntryReads(box, QColor(0xDD, 0xDD, 0xDD), &why), qPrintable(why));
        QCOMPARE(box->font().pixelSize(), 12);
        // Gives the list a chosen entry other than the first before its look is examined.
        box->setCurrentIndex(1);
        QVERIFY2(DropDownCheck::listLooks(box, {QColor(0x99, 0x99, 0x99)}, &why), qPrintable(why));
    }

    // Choosing Linkwitz-Riley over an odd slope falls back to OFF, reported twice.
    void linkwitzRileyHidesOddSlopes()
    {
        CCFilter f(1);
        f.highpassTypeBox()->setCurrentIndex(0);
        // Slope 3 is available only because Butterworth was chosen first; the spies come after
        // both steps so that neither is counted.
        f.highpassOctBox()->setCurrentIndex(3);
        QSignalSpy hp(&f, &CCFilter::highpassChange);
        QSignalSpy all(&f, &CCFilter::filterChange);
        f.highpassTypeBox()->setCurrentIndex(2);
        QCOMPARE(hp.count(), 2);
        QCOMPARE(all.count(), 2);
        // Both reports must already carry the new family 2 and slope 0, so no listener ever sees
        // Linkwitz-Riley with the old slope 3. The arguments are channel, family, frequency and
        // slope.
        for (const auto& args : hp) {
            QCOMPARE(args.at(0).toInt(), 1);
            QCOMPARE(args.at(1).toInt(), 2);
            QCOMPARE(args.at(3).toInt(), 0);
        }
        for (int row : {1, 3, 5, 7})
            QVERIFY(rowHidden(f.highpassOctBox(), row));
        // An even slope is valid in both families, so index 4 has to survive the return to
        // Butterworth, when all nine rows are listed again.
        f.highpassOctBox()->setCurrentIndex(4);
        f.highpassTypeBox()->setCurrentIndex(0);
        for (int row = 0; row <= 8; ++row)
            QVERIFY(!rowHidden(f.highpassOctBox(), row));
        QCOMPARE(f.highpassOctBox()->currentIndex(), 4);
    }

    void frequencyClamping_data()
    {
        QTest::addColumn<bool>("highpass");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("result");
        // Text that is not a number falls back to the section's open end, 20 for high-pass and
        // 20000 for low-pass. A number outside the range goes to the nearer limit, so a low-pass
        // of 0 becomes 20.
        QTest::newRow("hp letters") << true << "abc" << 20;
        QTest::newRow("lp letters") << false << "abc" << 20000;
        QTest::newRow("lp above") << false << "20001" << 20000;
        QTest::newRow("hp below") << true << "19" << 20;
        QTest::newRow("lp zero") << false << "0" << 20;
        QTest::newRow("hp inside") << true << "85" << 85;
        // Fractions are cut off, not rounded: 85.7 gives 85, where rounding would give 86.
        QTest::newRow("hp between two hertz") << true << "85.7" << 85;
        QTest::newRow("lp between two hertz") << false << "12000.9" << 12000;
    }
    void frequencyClamping()
    {
        QFETCH(bool, highpass);
        QFETCH(QString, typed);
        QFETCH(int, result);
        CCFilter f(0);
        QSignalSpy hp(&f, &CCFilter::highpassChange);
        QSignalSpy lp(&f, &CCFilter::lowpassChange);
        QSignalSpy all(&f, &CCFilter::filterChange);
        QLineEdit* edit = highpass ? f.highpassFreqEdit() : f.lowpassFreqEdit();
        edit->setText(typed);
        // setText() does not emit editingFinished, so the test emits it to stand for the user
        // leaving the field.
        emit edit->editingFinished();
        QCOMPARE(edit->text(), QString::number(result));
        QSignalSpy& section = highpass ? hp : lp;
        QCOMPARE(section.count(), 1);
        QCOMPARE(section.at(0).at(2).toInt(), result);
        QCOMPARE(all.count(), 1);
        // The combined signal carries family, frequency and slope of the high-pass, then the same
        // of the low-pass, which puts the two frequencies at positions 1 and 4.
        QCOMPARE(all.at(0).at(highpass ? 1 : 4).toInt(), result);
    }

    // A wheel step upwards at the upper limit leaves the text at 20000 but still has to report
    // once.
    void wheelAtTopStillReports()
    {
        CCFilter f(0);
        f.resize(300, 300);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.highpassFreqEdit()->setText("20000");
        QVERIFY(WidgetTest::focusOn(f.highpassFreqEdit()));
        QSignalSpy hp(&f, &CCFilter::highpassChange);
        QSignalSpy all(&f, &CCFilter::filterChange);
        // An angle delta of 120 is one ordinary wheel notch, and its positive sign means up.
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.highpassFreqEdit(), &wheel);
        QCOMPARE(f.highpassFreqEdit()->text(), QString("20000"));
        QCOMPARE(hp.count(), 1);
        QCOMPARE(all.count(), 1);
        QTest::keyClick(f.highpassFreqEdit(), Qt::Key_Down);
        QCOMPARE(f.highpassFreqEdit()->text(), QString("19999"));
        QTest::keyClick(f.highpassFreqEdit(), Qt::Key_Right);
        // Focus may arrive a little later, so the check is retried until it holds or times out.
        QTRY_VERIFY(f.lowpassFreqEdit()->hasFocus());
    }

    // A partner's setting is applied whole; each section that changed is reported once, with its
    // final values, even when only its frequency differs.
    void partnerSetting_data()
    {
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<int>("hpReports");
        QTest::addColumn<int>("lpReports");
        // Each row is measured against the starting setting 2, 20, 0, 2, 20000, 0; a section that
        // equals it must stay silent.
        QTest::newRow("equal") << QList<int> {2, 20, 0, 2, 20000, 0} << 0 << 0;
        QTest::newRow("low-pass frequency only") << QList<int> {2, 20, 0, 2, 5000, 0} << 0 << 1;
        QTest::newRow("family and frequency") << QList<int> {0, 80, 3, 2, 20000, 0} << 1 << 0;
        QTest::newRow("both") << QList<int> {1, 100, 2, 0, 3000, 5} << 1 << 1;
    }
    void partnerSetting()
    {
        QFETCH(QList<int>, values);
        QFETCH(int, hpReports);
        QFETCH(int, lpReports);
        CCFilter f(5);
        QSignalSpy hp(&f, &CCFilter::highpassChange);
        QSignalSpy lp(&f, &CCFilter::lowpassChange);
        QSignalSpy all(&f, &CCFilter::filterChange);
        f.onFilterChange(values[0], values[1], values[2], values[3], values[4], values[5]);
        QCOMPARE(hp.count(), hpReports);
        QCOMPARE(lp.count(), lpReports);
        // The combined signal has to stay silent here even when a section changed, unlike after a
        // user's edit.
        QCOMPARE(all.count(), 0);
        // The spy's first entry exists only if a report was expected, hence the guard.
        if (hpReports)
            QCOMPARE(hp.at(0), (QList<QVariant> {5, values[0], values[1], values[2]}));
        if (lpReports)
            QCOMPARE(lp.at(0), (QList<QVariant> {5, values[3], values[4], values[5]}));
        QCOMPARE(f.highpassTypeBox()->currentIndex(), values[0]);
        QCOMPARE(f.highpassFreqEdit()->text().toInt(), values[1]);
        QCOMPARE(f.highpassOctBox()->currentIndex(), values[2]);
        QCOMPARE(f.lowpassOctBox()->currentIndex(), values[5]);
        // Row 3 is an odd slope, so it must be hidden exactly when the received family is
        // Linkwitz-Riley.
        QCOMPARE(rowHidden(f.highpassOctBox(), 3), values[0] == 2);
    }

    void deviceValuesAndSync()
    {
        CCFilter f(3);
        QSignalSpy lp(&f, &CCFilter::lowpassChange);
        QSignalSpy all(&f, &CCFilter::filterChange);
        // Addressed to channel 2 while this editor is channel 3, so neither the frequency nor the
        // signals may change.
        f.onFilterParamsFromEnv(2, 0, 0, 100, 2);
        QCOMPARE(lp.count() + all.count(), 0);
        QCOMPARE(f.highpassFreqEdit()->text(), QString("20"));
        f.onFilterParamsFromEnv(3, 3, 2, 8000, 4);
        QCOMPARE(f.lowpassFreqEdit()->text(), QString("8000"));
        QCOMPARE(f.lowpassOctBox()->currentIndex(), 4);
        // A value from the unit is shown, not told back: the window draws the curve from its record.
        QCOMPARE(lp.count() + all.count(), 0);
        all.clear();
        // Sync requests for the neighbouring channels 2 and 4 are ignored. The one for channel 3
        // makes the editor send its whole setting once, including the high-pass half that was
        // never touched.
        f.onBridgeSync(2);
        f.onLinkSync(4);
        QCOMPARE(all.count(), 0);
        f.onBridgeSync(3);
        QCOMPARE(all.count(), 1);
        QCOMPARE(all.at(0), (QList<QVariant> {2, 20, 0, 2, 8000, 4}));
        // A drag only shows the frequency.
        QSignalSpy hp(&f, &CCFilter::highpassChange);
        f.onFilterDragFreq(3, 0, 345);
        QCOMPARE(f.highpassFreqEdit()->text(), QString("345"));
        QCOMPARE(hp.count(), 0);
    }
};

EQ_TEST(TestFilter)
#include "tst_filter.moc"
