#include "EqTestMain.h"
#include "controls/CCEQVolSlider.h"
#include "device/DeviceTables.h"
#include "eq/CCEQGainSingleCh.h"
#include "eq/CCEqPanel.h"

#include <QLineEdit>

#include <QtTest>

// A band's change repaints what shows it in its row: a drag or a fader changes a row sixty times
// a second, and the table, the output's panel and the window behind them stay as they are.
namespace {
class PaintCount : public QObject
{
public:
    explicit PaintCount(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
} // namespace

class TestTablePaint : public QObject
{
    Q_OBJECT
private slots:
    void bandChangePaintsNothingBehindItsRow_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("fader step") << "fader";
        QTest::newRow("gain of a curve drag") << "gain";
        QTest::newRow("frequency of a curve drag") << "freq";
        QTest::newRow("bypass") << "bypass";
    }
    void bandChangePaintsNothingBehindItsRow()
    {
        QFETCH(QString, change);
        QWidget window;
        window.resize(1200, 230);
        auto* panel = new CCEqPanel(0, &window, kOutputBands);
        panel->setGeometry(10, 10, 1161, 209);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        CCEQGainAllCh* table = panel->bandList();
        CCEQGainSingleCh* row = table->rows().at(5);
        QTest::qWait(50); // the first paints
        // The part of the row that shows the change.
        QWidget* shows = row->indicator();
        if (change == QLatin1String("fader") || change == QLatin1String("gain"))
            shows = row->gainEdit();
        else if (change == QLatin1String("freq"))
            shows = row->freqEdit();
        PaintCount windowPaints(&window), panelPaints(panel), tablePaints(table), shownPaints(shows);
        if (change == QLatin1String("fader"))
            emit row->slider()->scaleChangedSend(0.3);
        else if (change == QLatin1String("gain"))
            row->setGain(6.5);
        else if (change == QLatin1String("freq"))
            row->setFreq(1234);
        else
            row->setBypass(true);
        QTRY_VERIFY(shownPaints.paints > 0);
        QTest::qWait(50); // any later paint
        QCOMPARE(tablePaints.paints, 0);
        QCOMPARE(panelPaints.paints, 0);
        QCOMPARE(windowPaints.paints, 0);
    }
};

EQ_TEST(TestTablePaint)
#include "tst_tablepaint.moc"
