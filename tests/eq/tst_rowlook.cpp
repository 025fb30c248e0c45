/*
 * Draws two equal band tables in the same state, restyles one of them field by field, and demands
 * identical images. The per-field sheets are picked from what the rows report, such as read-only
 * or highlighted, so the state has to be applied before the restyling. A second test takes the
 * kind box of a lone row and of both kinds of table and checks its text and its opened list.
 */
#include "EqTestMain.h"
#include "controls/CCCombox.h"
#include "device/EqBandCodes.h"
#include "eq/CCEQGainSingleCh.h"
#include "eq/CCEqPanel.h"
#include "tests/support/DropDownCheck.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

// The band rows of a table take their looks from one sheet on the table. They must draw exactly
// as rows whose every field carries a sheet of its own, the way the rows were styled before.
namespace {
// The two flags are independent: readOnly changes the text colour, dimmed swaps the solid
// background for one with alpha 120, through which the row shows.
QString editSheet(bool readOnly, bool dimmed)
{
    return QStringLiteral("QLineEdit{background-color:%1;border:1px solid #333333;font:10px \"Microsoft YaHei\";"
                          "color:%2;}")
        .arg(dimmed ? QStringLiteral("rgba(31,31,31,120)") : QStringLiteral("rgb(31,31,31)"),
            readOnly ? QStringLiteral("rgb(128,128,128)") : QStringLiteral("rgb(221,221,221)"));
}

QString labelSheet(bool highlighted)
{
    return QStringLiteral("QLabel{background-color:#333333;border:1px solid #333333;font:11px \"Microsoft YaHei\";"
                          "color:%1;}")
        .arg(highlighted ? QStringLiteral("#EB661B") : QStringLiteral("rgb(153,153,153)"));
}

// The box and its popup list are both styled from here, since the list is reached as a descendant
// of the box. A drop-down of zero width without an image leaves no arrow.
const char* const kKindSheet
    = "QComboBox{background-color:rgb(31,31,31);border:1px solid #333333;font:10px \"Microsoft YaHei\";"
      "color:rgb(221,221,221);}"
      "QComboBox:hover{border:1px solid #EB6100;}"
      "QComboBox::drop-down{border:none;width:0px;}"
      "QComboBox::down-arrow{image:none;}"
      "QComboBox QAbstractItemView{border:1px solid #EB6100;background-color:rgb(38,37,37);color:#999999;"
      "selection-background-color:#EB6100;outline:0px;}";

// The order of the tests matters: a bypassed band at zero gain gets the bypass look, and the
// orange look is left for bands that are active with a gain.
QString indicatorSheet(const CCEQGainShootThrough* indicator)
{
    if (indicator->isBypassed())
        return QStringLiteral("QRadioButton::indicator{background:rgb(255,255,255);border-radius:6px;"
                              "border:4px solid rgb(182,169,25);}");
    if (indicator->isZeroGain())
        return QStringLiteral("QRadioButton::indicator{min-width:12px;min-height:12px;background:rgb(51,49,49);"
                              "border-radius:6px;border:2px solid rgb(0,0,0);}");
    return QStringLiteral(
        "QRadioButton::indicator{background:rgb(239,97,0);border-radius:6px;border:2px solid rgb(0,0,0);}");
}

// The old styling: the shared sheet's look property taken away, a sheet of its own on each field.
void ownSheet(QWidget* w, const QString& sheet)
{
    // An invalid QVariant removes the dynamic property, so rules of the table's sheet that select
    // on it no longer match. It goes first because setting a property does not restyle a widget by
    // itself, while the setStyleSheet that follows does.
    w->setProperty("bandLook", QVariant());
    w->setStyleSheet(sheet);
}

// Graph mode dims Q and frequency but not the gain, which stays editable there.
void styleFieldByField(CCEQGainAllCh& table, bool graphMode)
{
    for (CCEQGainSingleCh* row : table.rows()) {
        ownSheet(row->gainEdit(), editSheet(row->gainEdit()->isReadOnly(), false));
        ownSheet(row->qEdit(), editSheet(row->qEdit()->isReadOnly(), graphMode));
        ownSheet(row->freqEdit(), editSheet(row->freqEdit()->isReadOnly(), graphMode));
        ownSheet(row->indexLabel(), labelSheet(row->isHighlighted()));
        ownSheet(row->kindBox(), QLatin1String(kKindSheet));
        ownSheet(row->indicator()->button(), indicatorSheet(row->indicator()));
    }
}

// setText emits no editingFinished, so the signal that normally follows Return or a loss of focus
// is sent by hand.
void commit(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    emit edit->editingFinished();
}

// Row 3 takes the change, except for graph mode, which goes to the whole table. A state not named
// here, such as "fresh", changes nothing.
void applyState(CCEQGainAllCh& table, const QString& state)
{
    CCEQGainSingleCh* row = table.rows()[3];
    if (state == QLatin1String("gain"))
        commit(row->gainEdit(), QStringLiteral("6"));
    else if (state == QLatin1String("notch"))
        row->kindBox()->setCurrentIndex(Notch);
    else if (state == QLatin1String("allpass"))
        row->kindBox()->setCurrentIndex(AllPass1);
    else if (state == QLatin1String("graph"))
        emit table.graphOrParamEq(true);
    else if (state == QLatin1String("bypassed"))
        row->indicator()->button()->click();
}
} // namespace

class TestRowLook : public QObject
{
    Q_OBJECT
private slots:
    void sameAsFieldByField_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("fresh") << "fresh";
        QTest::newRow("gain, highlighted") << "gain";
        QTest::newRow("notch, gain read-only") << "notch";
        QTest::newRow("all-pass, Q and gain read-only") << "allpass";
        QTest::newRow("graph mode, dimmed") << "graph";
        QTest::newRow("bypassed") << "bypassed";
    }
    void sameAsFieldByField()
    {
        QFETCH(QString, state);
        CCEQGainAllCh shared(0);
        CCEQGainAllCh fieldByField(0);
        // Both tables need one size before they are drawn, or their images could not match.
        for (CCEQGainAllCh* t : {&shared, &fieldByField})
            t->resize(1240, 330);
        // The shared sheet's looks change on a table already drawn once.
        const QImage before = shared.grab().toImage();
        // An empty image would make the comparisons below meaningless.
        QVERIFY(!before.isNull());
        applyState(shared, state);
        applyState(fieldByField, state);
        // The table shows no mode that could be read back per row, so graph mode is passed in from
        // the state's name.
        styleFieldByField(fieldByField, state == QLatin1String("graph"));
        const QImage got = shared.grab().toImage();
        const QImage want = fieldByField.grab().toImage();
        // Sizes are compared first, so that a layout difference is reported as such and not as
        // differing pixels.
        QCOMPARE(got.size(), want.size());
        QVERIFY(got == want);
        if (state != QLatin1String("fresh"))
            QVERIFY(got != before); // the state shows
    }

    // Each kind shows in rgb(221,221,221); the list draws #999999 entries in an orange frame with
    // the chosen one on orange, for a row alone and for the rows of both tables.
    void kindBoxKeepsItsLook_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("row alone") << "alone";
        QTest::newRow("output table") << "output";
        QTest::newRow("input table") << "input";
    }
    void kindBoxKeepsItsLook()
    {
        QFETCH(QString, where);
        CCEQGainSingleCh alone;
        CCEQGainAllCh output(0);
        CCEqPanel_input10 input(0);
        // All three candidates are built each time; the lone row is the default and the name picks
        // another. The shared base type gives access to the box in each case.
        QWidget* drawn = &alone;
        CCEQGainRowBase* row = &alone;
        if (where == QLatin1String("output")) {
            drawn = &output;
            row = output.rows()[3];
        } else if (where == QLatin1String("input")) {
            drawn = &input;
            row = input.rows()[3];
        }
        drawn->resize(1240, 330);
        drawn->grab(); // lays the rows out
        CCCombox* box = row->kindBox();
        // Choosing an entry below would otherwise tell the row of a new kind, and the row would
        // then change along with the box under test.
        const QSignalBlocker quiet(box);
        QString why;
        QVERIFY2(DropDownCheck::everyEntryReads(box, QColor(221, 221, 221), &why), qPrintable(why));
        // An entry other than the first is made current, so the orange of the chosen one has to
        // follow the selection.
        box->setCurrentIndex(2);
        DropDownCheck::ListLook look {QColor(0x99, 0x99, 0x99), 0, 0};
        // The same orange, #EB6100, that kKindSheet gives the selection background.
        look.selectedFill = QColor(0xEB, 0x61, 0x00);
        look.selectionBlended = true;
        look.allShown = true; // on its first opening too
        QVERIFY2(DropDownCheck::listLooks(box, look, &why), qPrintable(why));
    }
};

EQ_TEST(TestRowLook)
#include "tst_rowlook.moc"
