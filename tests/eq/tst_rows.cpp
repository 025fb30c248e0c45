/*
 * Drives single band rows and whole band tables and watches the field texts, params() and the
 * signals they send. Values arrive in two ways. Setters, loads and chart drags show what is given
 * and send no eqChange, while typing, keys, the fader, the bypass button and the kind box are
 * limited and reported. Between the row tests and the table tests, a group compares pixels to
 * check that fields painting themselves look like ordinary line edits. The tests that touch
 * LivePresetImage set its flags first, because that object is global.
 */
#include "CutTexts.h"
#include "EqTestMain.h"
#include "controls/CCCombox.h"
#include "controls/CCEQVolSlider.h"
#include "device/DeviceTables.h"
#include "eq/BandValueEdit.h"
#include "eq/CCEQGainSingleCh.h"
#include "eq/CCEqPanel.h"
#include "shell/CCUiFont.h"
#include "tests/support/WidgetTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {
// setText is not held back by a validator, so texts such as "abc" reach the commit code as well.
void commit(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    emit edit->editingFinished();
}

// Any name other than "freq" and "q" yields the gain field, so a misspelt column value would test
// the gain.
QLineEdit* field(CCEQGainRowBase* row, const QString& name)
{
    return name == "freq" ? row->freqEdit() : name == "q" ? row->qEdit() : row->gainEdit();
}

// The colour a field's text is drawn in, once its style has set it.
QColor textColour(QWidget* w)
{
    // Colours from a style sheet enter the palette when the widget is polished. Forcing that here
    // lets a row that was never shown be asked for its colour.
    w->ensurePolished();
    return w->palette().color(w->foregroundRole());
}

const QColor kWritable(221, 221, 221);
const QColor kReadOnly(128, 128, 128);

// The first argument of each report a spy holds, as booleans.
QList<bool> boolArgs(const QSignalSpy& spy)
{
    // value(0) gives an invalid QVariant for a report without arguments, which reads as false
    // instead of going out of range.
    QList<bool> b;
    for (const QList<QVariant>& args : spy)
        b << args.value(0).toBool();
    return b;
}
// What a widget paints by itself, with nothing behind it, at a device pixel ratio.
QImage paintedAlone(QWidget* w, qreal ratio = 1)
{
    // The image is measured in device pixels: a field 30 wide at ratio 2 needs 60. The ratio set
    // next makes the painter scale to match.
    QImage image(w->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels. Starting from transparent ones also makes whatever the
    // widget leaves unpainted recognisable by its alpha.
    image.fill(Qt::transparent);
    // Empty flags leave out the window background and the children, which render() would draw by
    // default and which could hide gaps in the widget's own painting.
    w->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// Every gain a field shows, and a set of Q and frequency values.
QStringList shownValues()
{
    QStringList values;
    // Counting in whole tenths avoids the drift of adding 0.1 repeatedly. It gives 301 gains from
    // -15.0 to 15.0, and the list below brings the total to 308.
    for (int tenths = -150; tenths <= 150; ++tenths)
        values << QString::number(tenths / 10.0, 'f', 1);
    return values + QStringList {"0.40", "4.32", "12.00", "20", "1000", "12500", "20000"};
}
} // namespace

class TestRows : public QObject
{
    Q_OBJECT
private slots:
    // What a typed value commits as, what the edit shows and what eqChange reports.
    void commitRules_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("reported");
        // False: the band already holds the value (20 Hz, Q 4.32, 0 dB), which is not reported again.
        QTest::addColumn<bool>("reports");
        QTest::newRow("freq letters") << 0 << "freq"
                                      << "abc"
                                      << "20" << 20.0 << false;
        // Typed frequencies are held to 20 to 20000 Hz. A value pulled back to what the band
        // already has, as with 3 below, is not a change.
        QTest::newRow("freq above") << 0 << "freq"
                                    << "25000"
                                    << "20000" << 20000.0 << true;
        QTest::newRow("freq below") << 0 << "freq"
                                    << "3"
                                    << "20" << 20.0 << false;
        // A fraction of a hertz is cut off, not rounded: 100.7 would otherwise become 101.
        QTest::newRow("freq truncated") << 0 << "freq"
                                        << "100.7"
                                        << "100" << 100.0 << true;
        // A shelf set from the unit keeps its Q (4.32 here): the typed 3 is held to 1.42, a change.
        QTest::newRow("q shelf limit") << 1 << "q"
                                       << "3"
                                       << "1.42" << 1.42 << true;
        // A peaking band takes Q from 0.20 to 16.00; the upper limit drops to 1.42 for a shelf.
        QTest::newRow("q peaking limit") << 0 << "q"
                                         << "17"
                                         << "16.00" << 16.0 << true;
        QTest::newRow("q below") << 0 << "q"
                                 << "0.1"
                                 << "0.20" << 0.2 << true;
        QTest::newRow("q unrounded") << 0 << "q"
                                     << "1.234"
                                     << "1.23" << 1.23 << true;
        // Q drops to the lower hundredth, so 2.555 gives 2.55.
        QTest::newRow("q between two steps") << 0 << "q"
                                             << "2.555"
                                             << "2.55" << 2.55 << true;
        // Text that is no number is not read as 0, which would be held to 0.20 and reported as a
        // change.
        QTest::newRow("q letters") << 0 << "q"
                                   << "x"
                                   << "4.32" << 4.32 << false;
        QTest::newRow("gain below") << 0 << "gain"
                                    << "-20"
                                    << "-15.0" << -15.0 << true;
        QTest::newRow("gain above") << 0 << "gain"
                                    << "99"
                                    << "15.0" << 15.0 << true;
        QTest::newRow("gain letters") << 0 << "gain"
                                      << "g"
                                      << "0.0" << 0.0 << false;
        // Gains go up to the next tenth, the other way from Q: 3.24 becomes 3.3. Up means towards
        // plus infinity, so -7.25 becomes -7.2 and not -7.3.
        QTest::newRow("gain unrounded") << 0 << "gain"
                                        << "3.24"
                                        << "3.3" << 3.3 << true;
        QTest::newRow("gain between two steps, cut") << 0 << "gain"
                                                     << "-7.25"
                                                     << "-7.2" << -7.2 << true;
        QTest::newRow("gain between two steps, raised") << 0 << "gain"
                                                        << "11.85"
                                                        << "11.9" << 11.9 << true;
    }
    void commitRules()
    {
        QFETCH(int, kind);
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(double, reported);
        QFETCH(bool, reports);
        CCEQGainSingleCh row;
        row.setIndexText("5");
        // Set the way the unit does it, so a shelf still has Q 4.32 when the value is typed.
        // Choosing it in the kind box would have limited Q already.
        row.setKind(kind);
        QSignalSpy spy(&row, &CCEQGainRowBase::eqChange);
        commit(field(&row, edit), typed);
        QCOMPARE(spy.count(), reports ? 1 : 0);
        QCOMPARE(field(&row, edit)->text(), shown);
        // The arguments of eqChange are kind, frequency, Q, gain and bypass, in that order.
        const int arg = edit == "freq" ? 1 : edit == "q" ? 2 : 3;
        if (reports)
            QCOMPARE(spy.at(0).at(arg).toDouble(), reported);
        // The focus leaving the field afterwards reports nothing more.
        emit field(&row, edit)->editingFinished();
        // The value is now the one the band holds, so committing it a second time is no change.
        QCOMPARE(spy.count(), reports ? 1 : 0);
        QCOMPARE(field(&row, edit)->text(), shown);
    }

    // Return or keypad Enter in a cell applies its value once, on the output and the input row alike.
    void returnAppliesACellOnce_data()
    {
        QTest::addColumn<bool>("input");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("reported");
        // The typed values lie between two steps, so each row also shows that the key applies the
        // same rounding as a commit by signal.
        QTest::newRow("freq, Return") << false << "freq" << int(Qt::Key_Return) << "1000.7"
                                      << "1000" << 1000.0;
        QTest::newRow("q, Enter") << false << "q" << int(Qt::Key_Enter) << "2.555"
                                  << "2.55" << 2.55;
        QTest::newRow("gain, Return") << false << "gain" << int(Qt::Key_Return) << "-7.25"
                                      << "-7.2" << -7.2;
        QTest::newRow("input freq, Enter") << true << "freq" << int(Qt::Key_Enter) << "315.5"
                                           << "315" << 315.0;
        QTest::newRow("input q, Return") << true << "q" << int(Qt::Key_Return) << "0.999"
                                         << "0.99" << 0.99;
        QTest::newRow("input gain, Enter") << true << "gain" << int(Qt::Key_Enter) << "11.85"
                                           << "11.9" << 11.9;
    }
    void returnAppliesACellOnce()
    {
        QFETCH(bool, input);
        QFETCH(QString, edit);
        QFETCH(int, key);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(double, reported);
        // Both row classes are driven through their common base, so one test body covers the two.
        std::unique_ptr<CCEQGainRowBase> row;
        if (input)
            row.reset(new CCEQGainSingleCh_input);
        else
            row.reset(new CCEQGainSingleCh);
        row->setIndexText("5");
        QSignalSpy spy(row.get(), &CCEQGainRowBase::eqChange);
        QLineEdit* e = field(row.get(), edit);
        // Typing then replaces the old value; without the selection the digits would be added to
        // it.
        e->selectAll();
        QTest::keyClicks(e, typed);
        // Keystrokes alone send nothing; the value counts when the key below ends the entry.
        QCOMPARE(spy.count(), 0);
        // The Enter key of the keypad arrives with the keypad modifier on a real keyboard, so it
        // is sent that way.
        QTest::keyClick(e, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        // QLineEdit emits both returnPressed and editingFinished for this key. One report means
        // that the two together apply the value once.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(e->text(), shown);
        const int arg = edit == "freq" ? 1 : edit == "q" ? 2 : 3;
        QCOMPARE(spy.at(0).at(arg).toDouble(), reported);
        // Stands for the focus leaving the cell after the key, which finishes the edit again.
        emit e->editingFinished();
        QCOMPARE(spy.count(), 1);
    }

    void shelfLimitsQOnKindChange()
    {
        CCEQGainSingleCh row;
        QSignalSpy spy(&row, &CCEQGainRowBase::eqChange);
        // Going through the box counts as a user's choice. The default Q of 4.32 is then too high
        // for a shelf and comes down to 1.42, and one report carries both the new kind and the new
        // Q.
        row.kindBox()->setCurrentIndex(LowShelf);
        QCOMPARE(row.qEdit()->text(), QString("1.42"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), int(LowShelf));
        QCOMPARE(spy.at(0).at(2).toDouble(), 1.42);
        QCOMPARE(row.kindBox()->toolTip(), QString("Low shelving"));
    }

    // The shelf's Q range is for what is chosen and typed: a shelf the unit holds keeps its Q.
    void aShelfTheUnitHoldsKeepsItsQ()
    {
        CCEQGainSingleCh row;
        row.setQ(10.0);
        QSignalSpy spy(&row, &CCEQGainRowBase::eqChange);
        // This route skips the limit that the kind box applies: Q 10 stays although a shelf can be
        // given at most 1.42 by hand.
        row.setKind(HighShelf);
        QCOMPARE(row.qEdit()->text(), QString("10.00"));
        QCOMPARE(row.params().q, 10.0);
        // The value came from outside, so sending it back would be pointless traffic.
        QCOMPARE(spy.count(), 0);
    }

    void kindLimitsFields_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("gainReadOnly");
        QTest::addColumn<bool>("qReadOnly");
        // Peaking and shelves use both values. A notch has no gain, a second-order all-pass still
        // uses Q, and a first-order all-pass uses neither.
        QTest::newRow("PK") << 0 << false << false;
        QTest::newRow("LS") << 1 << false << false;
        QTest::newRow("NF") << 3 << true << false;
        QTest::newRow("AP1") << 4 << true << true;
        QTest::newRow("AP2") << 5 << true << false;
    }
    void kindLimitsFields()
    {
        QFETCH(int, kind);
        QFETCH(bool, gainReadOnly);
        QFETCH(bool, qReadOnly);
        CCEQGainSingleCh row;
        row.ensurePolished(); // the look changes on a row already styled
        // Set before the kind changes, so that a later value of 6 proves the gain survived while
        // it could not be edited.
        row.setGain(6.0);
        row.kindBox()->setCurrentIndex(kind);
        QCOMPARE(row.gainEdit()->isReadOnly(), gainReadOnly);
        QCOMPARE(row.qEdit()->isReadOnly(), qReadOnly);
        // The fader is a second way to set the gain, so it has to be locked together with the
        // field.
        QCOMPARE(row.slider()->isEnabled(), !gainReadOnly);
        QCOMPARE(textColour(row.gainEdit()), gainReadOnly ? kReadOnly : kWritable);
        QCOMPARE(textColour(row.qEdit()), qReadOnly ? kReadOnly : kWritable);
        QCOMPARE(row.params().gain, 6.0); // a read-only gain keeps its value
        // Back to peaking: the locks and the grey text must go again, on a row that has been
        // through the read-only look.
        row.kindBox()->setCurrentIndex(0);
        QVERIFY(!row.gainEdit()->isReadOnly());
        QVERIFY(row.slider()->isEnabled());
        QCOMPARE(textColour(row.gainEdit()), kWritable);
        QCOMPARE(textColour(row.qEdit()), kWritable);

        // A row of a table, styled only after its kind is chosen.
        CCEQGainAllCh table(0);
        // Here the row's first polish comes with the colour check below, after the change, whereas
        // the row above was polished before it.
        CCEQGainSingleCh* inTable = table.rows()[4];
        inTable->kindBox()->setCurrentIndex(kind);
        QCOMPARE(textColour(inTable->gainEdit()), gainReadOnly ? kReadOnly : kWritable);
        QCOMPARE(textColour(inTable->qEdit()), qReadOnly ? kReadOnly : kWritable);
        // A neighbour in the same table keeps its writable look, so the shared styling tells the
        // rows apart.
        QCOMPARE(textColour(table.rows()[5]->gainEdit()), kWritable);
    }

    void highlight_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("highlighted");
        // The comparison is exact: 1250 is the default of the band with index text 19, and 1251
        // already counts as changed.
        QTest::newRow("default freq") << "freq"
                                      << "1250" << false;
        QTest::newRow("other freq") << "freq"
                                    << "1251" << true;
        QTest::newRow("default q") << "q"
                                   << "4.32" << false;
        QTest::newRow("other q") << "q"
                                 << "2" << true;
        QTest::newRow("zero gain") << "gain"
                                   << "0" << false;
        QTest::newRow("gain") << "gain"
                              << "1" << true;
    }
    void highlight()
    {
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(bool, highlighted);
        CCEQGainSingleCh row;
        row.ensurePolished();
        row.setIndexText("19");
        // Puts the row at its default frequency, so in the Q and gain cases only the typed field
        // can cause a highlight.
        row.setFreq(1250);
        commit(field(&row, edit), typed);
        QCOMPARE(row.isHighlighted(), highlighted);
        QCOMPARE(textColour(row.indexLabel()), highlighted ? QColor(0xEB, 0x66, 0x1B) : QColor(153, 153, 153));
    }

    void faderCentreReportsZero()
    {
        CCEQGainSingleCh row;
        row.setGain(5.0);
        // Confirms the starting point, without which the later check for zero gain could pass on a
        // row that had not changed.
        QVERIFY(!row.indicator()->isZeroGain());
        QSignalSpy spy(&row, &CCEQGainRowBase::eqChange);
        QSignalSpy gain(&row, &CCEQGainRowBase::gainChange);
        // The fader sends a position from its scale, not a gain: the middle, 0.5, stands for 0 dB.
        emit row.slider()->scaleChangedSend(0.5);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(3).toDouble(), 0.0);
        // A fader move is reported through eqChange alone; gainChange stays silent.
        QCOMPARE(gain.count(), 0);
        QVERIFY(row.indicator()->isZeroGain());
        QVERIFY(!row.isHighlighted());
        QCOMPARE(row.gainEdit()->text(), QString("0.0"));
    }

    void setters_data()
    {
        QTest::addColumn<bool>("input");
        QTest::addColumn<QString>("setter");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        // What the unit holds is shown as it stands; what no record holds takes the default.
        QTest::newRow("gain beyond 15") << false << "gain" << 20.0 << "20.0";
        // 4000 lies beyond the highest gain a record holds, 3291.8, so the default of 0.0 takes
        // its place. The 20.0 above is outside the editing range but can be held, so it is shown.
        QTest::newRow("gain past its code") << false << "gain" << 4000.0 << "0.0";
        // Typing would raise this to 0.20. A setter shows it unchanged, on both row classes.
        QTest::newRow("q 0.15 output") << false << "q" << 0.15 << "0.15";
        QTest::newRow("q 0.15 input") << true << "q" << 0.15 << "0.15";
        QTest::newRow("q 17 output") << false << "q" << 17.0 << "17.00";
        // No record can hold a negative Q, so the default is used and not the nearest limit.
        QTest::newRow("q below 0") << false << "q" << -1.0 << "4.32";
        QTest::newRow("freq past the editor's") << false << "freq" << 30000.0 << "30000";
        QTest::newRow("freq below the editor's, input") << true << "freq" << 5.0 << "5";
    }
    void setters()
    {
        QFETCH(bool, input);
        QFETCH(QString, setter);
        QFETCH(double, value);
        QFETCH(QString, shown);
        std::unique_ptr<CCEQGainRowBase> row;
        if (input)
            row.reset(new CCEQGainSingleCh_input);
        else
            row.reset(new CCEQGainSingleCh);
        QSignalSpy spy(row.get(), &CCEQGainRowBase::eqChange);
        // setFreq takes whole hertz, hence the conversion from the double column.
        if (setter == "gain")
            row->setGain(value);
        else if (setter == "q")
            row->setQ(value);
        else
            row->setFreq(int(value));
        QCOMPARE(field(row.get(), setter)->text(), shown);
        // Setters bring in what is already stored elsewhere, so even a value replaced by its
        // default sends nothing.
        QCOMPARE(spy.count(), 0);
    }

    // A gain the unit or a file holds far past the band's range is shown whole where the field has
    // room, else where the fader stands, at the range's end; the record keeps it and nothing is sent.
    void farGainShownWhole_data()
    {
        QTest::addColumn<int>("widthBefore"); // 0: the gain is set before the row has its width
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("gain");
        QTest::addColumn<QString>("shown");
        // The lowest and highest gain are 6553.5 dB apart, which is 65535 steps of 0.1 dB.
        QTest::newRow("narrow, lowest the record holds") << 35 << 35 << -3261.7 << "-15.0";
        QTest::newRow("narrow, highest the record holds") << 35 << 35 << 3291.8 << "15.0";
        QTest::newRow("narrow, four digits") << 35 << 35 << -2208.1 << "-15.0";
        // Being past 15 does not matter by itself: "20.0" has few enough characters for the narrow
        // field, so it is not replaced by the range's end.
        QTest::newRow("narrow, past the range but whole") << 35 << 35 << 20.0 << "20.0";
        QTest::newRow("wide, lowest the record holds") << 80 << 80 << -3261.7 << "-3261.7";
        QTest::newRow("set before its width, then narrow") << 0 << 35 << -3261.7 << "-15.0";
        // In this row and the next the gain is set once and the width changes afterwards, so the
        // text must be worked out again on a resize.
        QTest::newRow("narrow, then widened") << 35 << 80 << -3261.7 << "-3261.7";
        QTest::newRow("wide, then narrowed") << 80 << 35 << 3291.8 << "15.0";
    }
    void farGainShownWhole()
    {
        QFETCH(int, widthBefore);
        QFETCH(int, width);
        QFETCH(double, gain);
        QFETCH(QString, shown);
        CCEQGainSingleCh row;
        // With 0 the row is neither sized nor shown yet, so the gain arrives before the field
        // knows its room.
        if (widthBefore > 0) {
            row.resize(widthBefore, 300);
            row.show();
        }
        QSignalSpy spy(&row, &CCEQGainRowBase::eqChange);
        row.setGain(gain);
        row.resize(width, 300);
        // A hidden widget receives its pending resize when it is shown, so this call is needed
        // where the row was not visible before. On a visible row it does nothing.
        row.show();
        QCOMPARE(row.gainEdit()->text(), shown);
        // The record is compared with the gain as it would be sent, so "-15.0" in the field must
        // not have overwritten -3261.7 underneath.
        QCOMPARE(row.params().gain, sentGain(gain));
        QCOMPARE(spy.count(), 0);
    }

    // A field takes its narrow look while its value is too wide for it: the look follows the
    // field's width and its value, whichever changed last.
    void fieldLookFollowsWidthAndValue_data()
    {
        QTest::addColumn<int>("widthBefore");
        QTest::addColumn<int>("freqBefore");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("freq");
        QTest::addColumn<bool>("narrow");
        // The wide field is the control case. The rows after it change either the width or the
        // value, in both directions, starting from the opposite look where the look is meant to
        // change.
        QTest::newRow("wide field, long value") << 80 << 20000 << 80 << 20000 << false;
        QTest::newRow("long value, then the field narrowed") << 80 << 20000 << 30 << 20000 << true;
        QTest::newRow("narrow field, then widened") << 30 << 20000 << 80 << 20000 << false;
        QTest::newRow("narrow field, then a short value") << 30 << 20000 << 30 << 20 << false;
        QTest::newRow("narrow field, short value, then a long one") << 30 << 20 << 30 << 20000 << true;
    }
    void fieldLookFollowsWidthAndValue()
    {
        QFETCH(int, widthBefore);
        QFETCH(int, freqBefore);
        QFETCH(int, width);
        QFETCH(int, freq);
        QFETCH(bool, narrow);
        CCEQGainSingleCh row;
        row.resize(widthBefore, 300);
        row.show();
        row.setFreq(freqBefore);
        // Lets posted layout and style events run, so the first look is settled before the width
        // or the value changes.
        QCoreApplication::processEvents();
        row.resize(width, 300);
        row.setFreq(freq);
        QCoreApplication::processEvents();
        // A final N in the look's name marks the narrow variant; the letters before it do not
        // matter here.
        QCOMPARE(row.freqEdit()->property("bandLook").toString().endsWith(QLatin1Char('N')), narrow);
    }

    // The fields lay their values out without shaping, in the program's font: each value must
    // draw as shaped text draws it.
    void fieldsDrawValuesAsShapedTextDoes()
    {
        const CutTexts::ProgramFont font;
        CCEQGainSingleCh row;
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        const QStringList values = shownValues();
        QStringList faults;
        for (QLineEdit* edit : {row.gainEdit(), row.qEdit(), row.freqEdit()}) {
            const QString field = edit == row.gainEdit() ? "gain" : edit == row.qEdit() ? "Q" : "frequency";
            const QFont unshaped = edit->font();
            // Without this flag both drawings would use the same font settings and agree without
            // proving anything.
            QVERIFY(unshaped.styleStrategy() & QFont::PreferNoShaping);
            QFont shaped = unshaped;
            // Only the shaping flag is removed and the rest of the strategy stays, so shaping is
            // the one difference between the two images.
            shaped.setStyleStrategy(QFont::StyleStrategy(unshaped.styleStrategy() & ~QFont::PreferNoShaping));
            for (const QString& value : qAsConst(values)) {
                edit->setText(value);
                const QImage drawn = edit->grab().toImage();
                // Font and text are swapped in the same field, so size, colours and margins are
                // shared. The unshaped font comes back before the next value.
                edit->setFont(shaped);
                const QImage asShaped = edit->grab().toImage();
                edit->setFont(unshaped);
                // Mismatches are collected and not asserted at once, so a failed run lists each
                // value concerned.
                if (drawn != asShaped)
                    faults << field + QLatin1Char(' ') + value;
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));
    }

    // A field that only shows its value paints itself: it must draw what the line edit draws, in
    // every look and for every value, and leave focus, selection and the dimmed look to it.
    void fieldsPaintAsTheLineEditDoes_data()
    {
        QTest::addColumn<bool>("input");
        QTest::newRow("output row") << false;
        QTest::newRow("input row") << true;
    }
    void fieldsPaintAsTheLineEditDoes()
    {
        QFETCH(bool, input);
        const CutTexts::ProgramFont font;
        std::unique_ptr<CCEQGainRowBase> row;
        if (input)
            row.reset(new CCEQGainSingleCh_input);
        else
            row.reset(new CCEQGainSingleCh);
        // At 30 pixels the longer values do not fit, which brings in the narrow looks.
        row->resize(30, 400);
        row->show();
        QVERIFY(QTest::qWaitForWindowExposed(row.get()));
        // With a far gain, too wide for the narrow field, which the line edit scrolls.
        const QStringList values = shownValues() << QStringLiteral("-3261.7");
        QStringList faults;
        // One call of compare() paints 3 fields with 309 values. Four calls allow at most 12
        // paints per value for each counter, and the checks at the end demand more than 6.
        int ownPaints = 0, keptPaints = 0;
        // A failed QVERIFY in here leaves the lambda and not the test slot, though the failure is
        // still recorded.
        const auto compare = [&](const QString& state) {
            for (QLineEdit* edit : {row->gainEdit(), row->qEdit(), row->freqEdit()}) {
                auto* field = qobject_cast<BandValueEdit*>(edit);
                QVERIFY(field);
                for (const QString& value : qAsConst(values)) {
                    edit->setText(value);
                    const QImage drawn = edit->grab().toImage();
                    // The answer concerns the latest paint, so it has to be read before the field
                    // is grabbed again.
                    ownPaints += field->paintedItself();
                    // Painted again, from the pixels it kept.
                    const QImage again = edit->grab().toImage();
                    keptPaints += field->paintedFromImage();
                    // The reference image comes from the same field with its own painting switched
                    // off. It is switched on again before the next value, or the later images
                    // would be compared with themselves.
                    field->setPaintsItself(false);
                    const QImage byLineEdit = edit->grab().toImage();
                    field->setPaintsItself(true);
                    // Fresh and kept pixels are both held against the reference. "(kept)" in a
                    // fault means that the first paint was right and the copy was not.
                    if (drawn != byLineEdit || again != byLineEdit)
                        faults << state + QLatin1Char(' ') + edit->property("bandLook").toString() + QLatin1Char(' ')
                                + value + (drawn == byLineEdit ? QStringLiteral(" (kept)") : QString());
                }
            }
        };
        compare(QStringLiteral("as made"));
        row->resize(70, 400);
        compare(QStringLiteral("wide"));
        // A first-order all-pass makes gain and Q read-only at once, while the frequency stays
        // writable.
        row->setKind(AllPass1);
        compare(QStringLiteral("read-only"));
        // Back to peaking, so graph mode is seen without the read-only look mixed in.
        row->setKind(Peaking);
        row->onGraphOrParamEq(true);
        compare(QStringLiteral("graph mode"));
        row->onGraphOrParamEq(false);
        // Graph mode is over and the gain is writable, so focus or selection is the one reason
        // left for the field to hand its painting over.
        auto* gain = qobject_cast<BandValueEdit*>(row->gainEdit());
        gain->setFocus();
        // The window system may grant the focus late, so the test waits for it.
        QTRY_VERIFY(gain->hasFocus());
        gain->setText(QStringLiteral("1.5"));
        gain->grab();
        QVERIFY(!gain->paintedItself());
        // The focus goes first, so the next check rests on the selection alone.
        gain->clearFocus();
        gain->setSelection(0, 2);
        gain->grab();
        QVERIFY(!gain->paintedItself());
        // Most of these paints were the field's own: else this compared the line edit with itself.
        QVERIFY2(ownPaints > values.size() * 6, qPrintable(QString::number(ownPaints)));
        // Counted apart from the first paints: a field that painted itself anew each time would
        // pass the pixel comparison without ever using its kept image.
        QVERIFY2(keptPaints > values.size() * 6, qPrintable(QString::number(keptPaints)));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));
    }

    // On a screen scaled by a fraction, the line edit's pixels differ from what the field would
    // paint: it leaves them to the line edit there, and paints itself at whole ratios.
    void scaledFieldsPaintAsTheLineEditDoes_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("itself");
        QTest::newRow("1") << qreal(1) << true;
        // 30 pixels at 1.25 make 37.5 device pixels, so edges no longer fall on whole pixels as
        // they do at 1 and 2.
        QTest::newRow("1.25") << qreal(1.25) << false;
        QTest::newRow("1.5") << qreal(1.5) << false;
        QTest::newRow("2") << qreal(2) << true;
    }
    void scaledFieldsPaintAsTheLineEditDoes()
    {
        QFETCH(qreal, ratio);
        QFETCH(bool, itself);
        const CutTexts::ProgramFont font;
        CCEQGainSingleCh row;
        row.resize(30, 400);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        QStringList faults;
        for (QLineEdit* edit : {row.gainEdit(), row.qEdit(), row.freqEdit()}) {
            auto* field = qobject_cast<BandValueEdit*>(edit);
            for (const char* value : {"-12.5", "0.0", "4.32", "125"}) {
                edit->setText(QLatin1String(value));
                // The ratio belongs to the image that is painted on, so no scaled screen is
                // needed.
                const QImage own = paintedAlone(edit, ratio);
                // Both directions are faults: painting itself at a fractional ratio, and leaving a
                // whole ratio to the line edit.
                if (field->paintedItself() != itself)
                    faults << QStringLiteral("%1: painted itself %2").arg(value).arg(field->paintedItself());
                const QImage again = paintedAlone(edit, ratio);
                // At a fractional ratio nothing may be copied from kept pixels either. At a whole
                // ratio the second paint has to use them.
                if (field->paintedFromImage() != itself)
                    faults << QStringLiteral("%1: copied what it kept %2").arg(value).arg(field->paintedFromImage());
                field->setPaintsItself(false);
                const QImage byLineEdit = paintedAlone(edit, ratio);
                field->setPaintsItself(true);
                // At 1 and 2 this compares the field's own work with the line edit's. At 1.25 and
                // 1.5 the line edit drew all three images, and the flags above carry the test.
                if (own != byLineEdit || again != byLineEdit)
                    faults << QLatin1String(value);
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));
    }

    // The fields' kept images are bounded: past the limit they are all dropped, and a value is
    // painted anew, with the pixels it had.
    void keptImagesStayBounded()
    {
        BandValueEdit edit;
        edit.setFocusPolicy(Qt::NoFocus); // alone in its window, it would take the focus
        edit.setAlignment(Qt::AlignCenter);
        edit.setBorderColor(QColor(0x33, 0x33, 0x33));
        edit.resize(600, 60);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        // Four bytes per pixel: 600 x 60 x 4 = 144000 bytes for one image, large enough to reach
        // the limit in few rounds.
        const qsizetype image = qsizetype(600) * 60 * 4;
        edit.setText(QStringLiteral("first"));
        const QImage first = edit.grab().toImage();
        QVERIFY(edit.paintedItself());
        qsizetype most = 0;
        bool dropped = false;
        // Twice as many images as the limit has room for, so at least one drop must happen on the
        // way. Each number is a new text and needs an image of its own.
        for (int i = 0; i < 2 * BandValueEdit::keptImageLimit() / image; ++i) {
            const qsizetype before = BandValueEdit::keptImageBytes();
            edit.setText(QString::number(i));
            edit.grab();
            QVERIFY(edit.paintedItself());
            // The total grows with each new image, so a fall between two readings shows that a
            // drop took place.
            dropped = dropped || BandValueEdit::keptImageBytes() < before;
            most = std::max(most, BandValueEdit::keptImageBytes());
        }
        QVERIFY(dropped);
        // The total may pass the limit by the one image that was just added, but no further.
        QVERIFY2(most <= BandValueEdit::keptImageLimit() + image, qPrintable(QString::number(most)));
        // The image made at the start fell to a drop, so the same text has to be painted anew and
        // still give the same pixels.
        edit.setText(QStringLiteral("first"));
        const QImage again = edit.grab().toImage();
        QVERIFY(!edit.paintedFromImage());
        QCOMPARE(again, first);
    }

    // A field marked opaque is not painted over its row first: in every look, it must then paint
    // each of its own pixels, and a field that lets the row show through must not be marked.
    void opaqueFieldsPaintEveryPixel()
    {
        const CutTexts::ProgramFont font;
        CCEQGainSingleCh row;
        row.resize(30, 400);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        // Returns an empty text when a state passes, which is why empty entries are removed before
        // the final check.
        const auto check = [&](const QString& state) {
            QStringList faults;
            for (QLineEdit* edit : {row.gainEdit(), row.qEdit(), row.freqEdit()}) {
                // Painted on transparent ground, so a pixel below full alpha is one that the field
                // left open or only tinted.
                const QImage own = paintedAlone(edit);
                bool filled = true;
                for (int y = 0; y < own.height() && filled; ++y)
                    for (int x = 0; x < own.width() && filled; ++x)
                        filled = qAlpha(own.pixel(x, y)) == 255;
                // The mark is wrong in both directions: on a field with gaps, stale pixels would
                // remain; on a full field, the row behind is painted for nothing.
                if (edit->testAttribute(Qt::WA_OpaquePaintEvent) != filled)
                    faults << QStringLiteral("%1 (%2): marked %3, fills %4")
                                  .arg(edit->property("bandLook").toString(), edit->text())
                                  .arg(edit->testAttribute(Qt::WA_OpaquePaintEvent))
                                  .arg(filled);
            }
            return faults.isEmpty() ? QString() : state + QStringLiteral(": ") + faults.join(QStringLiteral(", "));
        };
        QStringList faults;
        faults << check(QStringLiteral("as made"));
        // Five digits in a field this narrow bring in the narrow look of the frequency.
        row.setFreq(20000);
        row.setGain(-12.5);
        faults << check(QStringLiteral("a narrow frequency"));
        row.setKind(AllPass1);
        faults << check(QStringLiteral("read-only gain and Q"));
        row.onGraphOrParamEq(true);
        faults << check(QStringLiteral("dimmed"));
        // Graph mode has disabled the field, and a disabled widget cannot take the focus. Enabling
        // it by hand gives a dimmed field with focus.
        row.freqEdit()->setEnabled(true);
        row.freqEdit()->setFocus();
        faults << check(QStringLiteral("dimmed, the frequency focused"));
        // States that passed left empty strings in the list; with them in it, the list would not
        // count as empty.
        faults.removeAll(QString());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    void invalidKindRefused()
    {
        CCEQGainSingleCh row;
        // A valid kind other than the default, so the refused one below can be seen to leave it
        // alone rather than reset it to 0.
        row.setKind(2);
        // Has to come before the call that logs. QtTest fails the test if this exact text does not
        // appear, so the message is checked as well.
        QTest::ignoreMessage(QtDebugMsg, "CCEQGainSingleCh::setKind failed, invalid kind : 6");
        row.setKind(6);
        QCOMPARE(row.params().kind, 2);
        QCOMPARE(row.kindBox()->currentIndex(), 2);
    }

    void upAtTopStaysAndReports()
    {
        CCEQGainSingleCh row;
        row.show();
        row.setFreq(20000);
        row.freqEdit()->setFocus();
        QSignalSpy spy(&row, &CCEQGainRowBase::eqChange);
        QTest::keyClick(row.freqEdit(), Qt::Key_Up);
        QCOMPARE(row.freqEdit()->text(), QString("20000"));
        // An arrow key reports even when the limit keeps the value where it is, unlike a commit of
        // an unchanged value, which is silent.
        QCOMPARE(spy.count(), 1);
        QTest::keyClick(row.freqEdit(), Qt::Key_Down);
        // One press moves the frequency by 1 Hz.
        QCOMPARE(row.freqEdit()->text(), QString("19999"));
    }

    void graphicModeDisablesFreqAndQ()
    {
        CCEQGainSingleCh row;
        row.resize(40, 400);
        row.show();
        row.onGraphOrParamEq(true);
        QVERIFY(!row.freqEdit()->isEnabled());
        QVERIFY(!row.qEdit()->isEnabled());
        // Gain and kind stay in use in graph mode; it locks the frequency and the Q.
        QVERIFY(row.gainEdit()->isEnabled());
        QVERIFY(row.kindBox()->isEnabled());
        // A real click, to show that the disabled field cannot be reached with the mouse either.
        QTest::mouseClick(row.freqEdit(), Qt::LeftButton);
        QVERIFY(!row.freqEdit()->hasFocus());
        row.onGraphOrParamEq(false);
        QVERIFY(row.freqEdit()->isEnabled());
    }

    void bypassClickReports()
    {
        CCEQGainSingleCh row;
        QSignalSpy spy(&row, &CCEQGainRowBase::eqChange);
        // The indicator's signal is sent directly, which tests the row's answer to it without
        // depending on where the button lies.
        emit row.indicator()->eqBypass(true);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(4).toBool(), true);
        QVERIFY(row.params().bypass);
    }

    // ---- band tables ----

    void tableEditEmitsBandThenTable()
    {
        CCEqPanel panel(3);
        // Both signals write into one list, so it holds the order in which they were sent and not
        // just how many there were.
        QList<QString> order;
        QVector<EqBandParam> table;
        connect(&panel, &CCEqPanel::eqChange, this,
            [&](int index, int, double freq) { order << QString("band %1 %2").arg(index).arg(freq); });
        connect(&panel, &CCEqPanel::eqAllParam, this, [&](int chn, void* p) {
            order << QString("table %1").arg(chn);
            const auto* t = static_cast<const EqBandParam*>(p);
            // The pointer leads to 31 bands in a row. They are copied during the call, so the test
            // does not rely on the sender's memory afterwards.
            table = QVector<EqBandParam>(t, t + 31);
        });
        commit(panel.bandList()->rows()[30]->freqEdit(), "15000");
        // The single band comes first and the whole table follows, with index 30 for the band and
        // 3 for the channel.
        QCOMPARE(order, (QList<QString> {"band 30 15000", "table 3"}));
        QCOMPARE(table[30].freq, 15000);
        // The table carries the untouched bands too: the first one still has its default of 20 Hz.
        QCOMPARE(table[0].freq, 20);
    }

    void otherChannelIgnored()
    {
        CCEqPanel panel(2);
        // Gives the panel a value that a reset or a drag for the wrong channel would visibly
        // overwrite.
        commit(panel.bandList()->rows()[4]->gainEdit(), "6");
        // The spies start after the edit above, whose own reports would otherwise be counted.
        QSignalSpy any(&panel, &CCEqPanel::eqChange);
        QSignalSpy table(&panel, &CCEqPanel::eqAllParam);
        emit panel.eqReset(1);
        emit panel.eqDragFreqAndGain(1, 4, 900, 3);
        emit panel.bridgeSync(1);
        QCOMPARE(panel.bandList()->rows()[4]->params().gain, 6.0);
        QCOMPARE(any.count() + table.count(), 0);
        // The same signal with the panel's own channel gets an answer, so the silence before it
        // was a matter of the channel.
        emit panel.bridgeSync(2);
        QCOMPARE(table.count(), 1);
    }

    // Two tables tied both ways: loading the partner's table neither echoes nor emits eqChange.
    void partnerLoadWithoutEcho()
    {
        CCEqPanel a(0), b(1);
        // With both connections in place, a panel that sent eqAllParam on loading would bounce the
        // table back and forth without end.
        connect(&a, &CCEqPanel::eqAllParam, &b, &CCEqPanel::onEqAllParam);
        connect(&b, &CCEqPanel::eqAllParam, &a, &CCEqPanel::onEqAllParam);
        QSignalSpy bChange(&b, &CCEqPanel::eqChange);
        QSignalSpy bTable(&b, &CCEqPanel::eqAllParam);
        // A load is passed on through this signal instead, so the partner's data can be stored
        // without going round the loop.
        QSignalSpy bStore(&b, &CCEqPanel::eqAllParamForUsbAndBuf);
        QSignalSpy aStore(&a, &CCEqPanel::eqAllParamForUsbAndBuf);
        a.bandList()->rows()[7]->kindBox()->setCurrentIndex(Notch);
        commit(a.bandList()->rows()[7]->qEdit(), "2.5");
        QCOMPARE(bChange.count(), 0);
        QCOMPARE(bTable.count(), 0);
        QCOMPARE(aStore.count(), 0);
        // One load for each of the two edits, the kind and the Q.
        QCOMPARE(bStore.count(), 2);
        // The store names the receiving panel's channel, 1, and not channel 0 from which the table
        // came.
        QCOMPARE(bStore.last().at(0).toInt(), 1);
        const EqBandParam& band = b.bandList()->rows()[7]->params();
        QCOMPARE(band.kind, int(Notch));
        QCOMPARE(band.q, 2.5);
    }

    void equalLoadChangesNoField()
    {
        CCEqPanel a(0);
        CCEQGainSingleCh* row = a.bandList()->rows()[2];
        QSignalSpy gain(row, &CCEQGainRowBase::gainChange);
        QSignalSpy bypass(row, &CCEQGainRowBase::bypassChange);
        QSignalSpy store(&a, &CCEqPanel::eqAllParamForUsbAndBuf);
        // The rows' own current values, so loading them changes nothing in any band.
        QVector<EqBandParam> same = EqBandRows::params({a.bandList()->rows().begin(), a.bandList()->rows().end()});
        // The channel given, 5, is not the panel's, and the table is loaded all the same: the
        // number tells where it came from.
        a.onEqAllParam(5, same.data());
        QCOMPARE(gain.count() + bypass.count(), 0);
        // The table is handed on for storing even when no band differs.
        QCOMPARE(store.count(), 1);
    }

    void dragShowsTruncatedFreq()
    {
        CCEqPanel panel(0);
        QSignalSpy spy(&panel, &CCEqPanel::eqChange);
        // The chart sends frequencies with fractions; the field cuts them off as typing does, so
        // 999.9 reads 999.
        emit panel.eqDragFreqAndGain(0, 17, 999.9, -3.5);
        QCOMPARE(panel.bandList()->rows()[17]->freqEdit()->text(), QString("999"));
        QCOMPARE(panel.bandList()->rows()[17]->gainEdit()->text(), QString("-3.5"));
        emit panel.eqDragQVal(0, 17, 7.125);
        // Q 7.125 is sent as 712.
        QCOMPARE(panel.bandList()->rows()[17]->qEdit()->text(), QString("7.12"));
        // Both drags reached the fields without an eqChange from the panel.
        QCOMPARE(spy.count(), 0);
    }

    void resetRestoresDefaults()
    {
        CCEqPanel panel(4);
        CCEQGainSingleCh* row = panel.bandList()->rows()[10];
        // Kind, gain and bypass all leave their defaults first, so that the reset has something to
        // undo in each.
        row->kindBox()->setCurrentIndex(HighShelf);
        commit(row->gainEdit(), "7");
        emit row->indicator()->eqBypass(true);
        QSignalSpy change(&panel, &CCEqPanel::eqChange);
        emit panel.eqReset(4);
        // A reset sends no report per band.
        QCOMPARE(change.count(), 0);
        const EqBandParam& p = row->params();
        QCOMPARE(p.kind, 0);
        // The default of the band at index 10; after a reset each band has a frequency of its own,
        // not a common one.
        QCOMPARE(p.freq, 200);
        QCOMPARE(p.gain, 0.0);
        QCOMPARE(p.q, kDefaultQ);
        QVERIFY(!p.bypass);
        // The indicator is checked apart from the record, as it keeps a state of its own for
        // bypass and zero gain.
        QVERIFY(!row->indicator()->isBypassed());
        QVERIFY(row->indicator()->isZeroGain());
    }

    // The table reports a bypass-all and its restore; the record's flags are the window's.
    void bypassAllAndRestore()
    {
        // A flag that has nothing to do with bypass is set, so any write to the flags by the panel
        // would show at the end.
        LivePresetImage.header.flags = HeaderHiLevelMix;
        CCEqPanel panel(0);
        const auto rows = panel.bandList()->rows();
        // One band is bypassed beforehand. The restore must bring back this pattern and not simply
        // clear all bands.
        emit rows[3]->indicator()->eqBypass(true);
        QVector<char> flags;
        // The pointer covers one char per band, 1 for bypassed. The flags are copied while the
        // signal is being handled.
        connect(&panel, &CCEqPanel::allEqGain, this,
            [&](int, void* g) { flags = QVector<char>(static_cast<char*>(g), static_cast<char*>(g) + 31); });
        QSignalSpy reported(&panel, &CCEqPanel::bypassAllChanged);
        const auto seen = [&reported] { return boolArgs(reported); };
        // False bypasses all bands, and true restores what was saved.
        emit panel.saveRestoreAllGain(false);
        QCOMPARE(flags, QVector<char>(31, 1));
        QCOMPARE(seen(), QList<bool> {true});
        reported.clear();
        for (CCEQGainSingleCh* r : rows)
            QVERIFY(r->indicator()->isBypassed());
        // A second bypass-all keeps the flags saved by the first.
        emit panel.saveRestoreAllGain(false);
        // Had the second bypass-all saved again, it would have stored 31 ones, and this restore
        // would leave each band bypassed.
        emit panel.saveRestoreAllGain(true);
        // The list was cleared after the first call, so these are the reports of the second
        // bypass-all and of the restore.
        QCOMPARE(seen(), (QList<bool> {true, false}));
        QCOMPARE(LivePresetImage.header.flags, uint8_t(HeaderHiLevelMix));
        QVector<char> expected(31, 0);
        expected[3] = 1;
        QCOMPARE(flags, expected);
        QVERIFY(rows[3]->indicator()->isBypassed());
        QVERIFY(!rows[4]->indicator()->isBypassed());
    }

    void inputBypassAllIsReported()
    {
        LivePresetImage.header.flags = 0;
        // The input panel has 10 bands, so its flag array is read to that length and not to 31.
        CCEqPanel_input10 panel(1);
        QVector<char> flags;
        connect(&panel, &CCEqPanel_input10::allEqGain, this, [&](int ch, void* g) {
            QCOMPARE(ch, 1);
            flags = QVector<char>(static_cast<char*>(g), static_cast<char*>(g) + 10);
        });
        QSignalSpy reported(&panel, &CCEqPanel_input10::bypassAllChanged);
        const auto seen = [&reported] { return boolArgs(reported); };
        emit panel.saveRestoreAllGain(false);
        QCOMPARE(flags, QVector<char>(10, 1));
        emit panel.saveRestoreAllGain(true);
        QCOMPARE(seen(), (QList<bool> {true, false}));
        // No band was bypassed at the start, so the restore clears them all.
        QCOMPARE(flags, QVector<char>(10, 0));
        QCOMPARE(LivePresetImage.header.flags, uint8_t(0));
    }

    void focusMovesBetweenBands_data()
    {
        QTest::addColumn<bool>("input");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        // The ends are joined: from the last band, 30 on an output or 9 on an input, Right leads
        // to the first, and Left does the reverse.
        QTest::newRow("right wraps") << false << "gain" << 30 << int(Qt::Key_Right) << 0;
        QTest::newRow("left wraps") << false << "freq" << 0 << int(Qt::Key_Left) << 30;
        QTest::newRow("right q") << false << "q" << 5 << int(Qt::Key_Right) << 6;
        QTest::newRow("input right wraps") << true << "freq" << 9 << int(Qt::Key_Right) << 0;
        QTest::newRow("input left") << true << "gain" << 4 << int(Qt::Key_Left) << 3;
    }
    void focusMovesBetweenBands()
    {
        QFETCH(bool, input);
        QFETCH(QString, edit);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        QWidget window;
        QList<CCEQGainRowBase*> rows;
        if (input) {
            // The window owns the panel as its parent and deletes it at the end of the test.
            auto* panel = new CCEqPanel_input10(0, 10, &window);
            for (auto* r : panel->rows())
                rows << r;
        } else {
            auto* panel = new CCEqPanel(0, &window);
            for (auto* r : panel->bandList()->rows())
                rows << r;
        }
        window.resize(1400, 500);
        // Keyboard focus needs a window that is really on screen, hence the wait that follows.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QLineEdit* start = field(rows[from], edit);
        QVERIFY(WidgetTest::focusOn(start));
        QTest::keyClick(start, Qt::Key(key));
        QLineEdit* target = field(rows[to], edit);
        QTRY_VERIFY(target->hasFocus());
        // The new cell arrives with its whole text selected, so the next digits typed replace its
        // value.
        QCOMPARE(target->selectedText(), target->text());
    }
};

EQ_TEST(TestRows)
#include "tst_rows.moc"
