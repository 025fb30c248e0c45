/*
 * Drives three small controls with simulated clicks and checks the signals, texts and pixels that
 * come back: a button that cycles through units, a combo box that draws its text centred, and a
 * list row with a number, a name and a lock box. Each case builds its own widgets, so no state
 * passes from one case to the next. A slot whose name ends in _data fills the table for the slot
 * it is named after, which Qt Test then runs once per row.
 */
#include "controls/CCCombox.h"
#include "controls/CCDelayUnitBtn.h"
#include "controls/CCListItemWidget.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WidgetTestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtTest>

// The delay-unit button, the combo box and the preset list row.
class TestButtons : public QObject
{
    Q_OBJECT
private slots:
    // The left, right and middle buttons all step the unit forward through 0, 1, 2 and back to 0.
    // Three clicks on a new button therefore report 1, 2, 0.
    void delayUnitCycles()
    {
        CCDelayUnitBtn button;
        button.resize(40, 24);
        button.show();
        QSignalSpy spy(&button, &CCDelayUnitBtn::unitChange);
        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::mouseClick(&button, Qt::RightButton);
        QTest::mouseClick(&button, Qt::MiddleButton);
        QCOMPARE(spy.count(), 3);
        QCOMPARE(spy.at(0).at(0).toInt(), 1);
        QCOMPARE(spy.at(1).at(0).toInt(), 2);
        QCOMPARE(spy.at(2).at(0).toInt(), 0);
        QCOMPARE(button.unit(), 0);

        // A unit set from outside is taken over without a signal, so the count stays at 3. 7 is no
        // known unit and leaves the 2 in place.
        button.onUnitChange(2);
        QCOMPARE(button.unit(), 2);
        button.onUnitChange(7);
        QCOMPARE(button.unit(), 2);
        QCOMPARE(spy.count(), 3);
    }

    // The frame starts at (2, 2) and follows the widget within limits: 40 x 24 gives 35 x 22, a
    // width of 10 still gives 20, and a height of 200 gives 60.
    void delayUnitFrame_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("frame");
        QTest::newRow("normal") << QSize(40, 24) << QRect(2, 2, 35, 22);
        QTest::newRow("narrow keeps 20 px") << QSize(10, 24) << QRect(2, 2, 20, 22);
        QTest::newRow("tall stops at 60 px") << QSize(40, 200) << QRect(2, 2, 35, 60);
    }
    void delayUnitFrame()
    {
        QFETCH(QSize, size);
        QFETCH(QRect, frame);
        QCOMPARE(CCDelayUnitBtn::frameRect(size), frame);
    }

    // Where the face's text lands: centred in the field when not editable, as QComboBox puts it when
    // editable (at the field's left).
    void comboCentresItsText()
    {
        for (bool editable : {false, true}) {
            CCCombox combo;
            combo.addItems({QStringLiteral("PK"), QStringLiteral("LS")});
            combo.setEditable(editable);
            // White on black without a border leaves the text as the bright part of the field, so
            // the scan below can find it by grey level alone.
            combo.setStyleSheet(QStringLiteral("QComboBox{background:#000000;color:#ffffff;border:none;}"
                                               "QComboBox QLineEdit{background:#000000;color:#ffffff;border:none;}"));
            combo.resize(160, 24);
            combo.show();
            QVERIFY(QTest::qWaitForWindowExposed(&combo));
            QCOMPARE(combo.cursor().shape(), Qt::PointingHandCursor);
            QStyleOptionComboBox option;
            option.initFrom(&combo);
            option.editable = editable;
            const QRect field
                = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
            const QImage image = combo.grab().toImage();
            // Both start values lie outside the image, so the first bright pixel replaces both,
            // and right stays -1 if there is none.
            int left = image.width(), right = -1;
            for (int y = field.top(); y <= field.bottom(); ++y) {
                for (int x = field.left(); x <= field.right(); ++x) {
                    if (qGray(image.pixel(x, y)) > 128) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
                }
            }
            QVERIFY2(right >= 0, "no text drawn");
            const int textCentre = (left + right) / 2;
            // A line edit is judged by where its text begins, the centred face by its middle, with
            // 3 px allowed for uneven glyphs and the integer division.
            if (editable)
                QVERIFY2(left < field.left() + 12, qPrintable(QString::number(left)));
            else
                QVERIFY2(qAbs(textCentre - field.center().x()) <= 3,
                    qPrintable(QStringLiteral("%1 vs %2").arg(textCentre).arg(field.center().x())));
        }
    }

    // The label is the text as given plus a colon. The id is the number in it, or 0 if it holds
    // none.
    void listRowIndex_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("label");
        QTest::newRow("number") << "3" << 3 << "3:";
        QTest::newRow("not a number") << "x" << 0 << "x:";
        QTest::newRow("empty") << "" << 0 << ":";
    }
    void listRowIndex()
    {
        QFETCH(QString, text);
        QFETCH(int, id);
        QFETCH(QString, label);
        CCListItemWidget row;
        row.setIndex(text);
        QCOMPARE(row.id(), id);
        QCOMPARE(row.numberLabel()->text(), label);
        row.setName(QStringLiteral("SCENE3"));
        QCOMPARE(row.name(), QStringLiteral("SCENE3"));
    }

    // A quiet set, changed or not, swallows only its own report: the next user click is reported.
    void listRowQuietSet_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("quiet");
        QTest::newRow("new state") << 0 << 2;
        QTest::newRow("unchanged unchecked") << 0 << 0;
        QTest::newRow("unchanged checked") << 2 << 2;
        QTest::newRow("back to unchecked") << 2 << 0;
    }
    void listRowQuietSet()
    {
        QFETCH(int, start);
        QFETCH(int, quiet);
        CCListItemWidget row;
        row.setIndex(QStringLiteral("2"));
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        QSignalSpy spy(&row, &CCListItemWidget::checkedChanged);
        row.setLockState(start, true);
        // Reaching the start state may itself have been reported, so the spy is emptied before the
        // quiet set.
        spy.clear();
        row.setLockState(quiet, false);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(row.lockState(), quiet);
        // The click toggles the box, so it reports row 2 and the opposite of the quiet state: true
        // after 0, false after 2.
        row.lockBox()->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 2);
        QCOMPARE(spy.at(0).at(1).toBool(), quiet == 0);
    }

    void listRowReportedSet()
    {
        CCListItemWidget row;
        row.setIndex(QStringLiteral("1"));
        QSignalSpy spy(&row, &CCListItemWidget::checkedChanged);
        row.setLockState(2, true);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(1).toBool(), true);
        // Asking for a report does not force one: a state already held is not reported again.
        row.setLockState(2, true);
        QCOMPARE(spy.count(), 1);
    }

    void listRowVisibility()
    {
        CCListItemWidget row;
        row.show();
        row.setLockBoxVisible(false);
        row.setLockBoxVisible(true);
        // Once hidden, the lock box stays hidden even when it is asked for again, while the lock
        // icon below can be switched both ways.
        QVERIFY(row.lockBox()->isHidden());
        row.setLockIconVisible(true);
        QVERIFY(!row.lockIndicator()->isHidden());
        row.setLockIconVisible(false);
        QVERIFY(row.lockIndicator()->isHidden());
        row.setLockCheckable(false);
        QVERIFY(!row.lockBox()->isCheckable());
        QVERIFY(row.lockBox()->styleSheet().contains(QStringLiteral(":/images/popup_check_empty.png")));
    }
};

DSP_TEST(TestButtons);
#include "tst_buttons.moc"
