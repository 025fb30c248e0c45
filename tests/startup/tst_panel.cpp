// The model-selection panel: choice by hand, confirmation, and what a detection does to it.
#include "tst_startup.h"

#include "shell/CCModelButton.h"
#include "shell/DeviceModelText.h"
#include "shell/ModelSelectionPanel.h"

#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace {
// The text must match exactly. Callers use the result without a check, so a misspelt name gives
// them a null pointer.
CCModelButton* button(ModelSelectionPanel& panel, const QString& text)
{
    for (CCModelButton* b : panel.modelButtons())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Names come in the order of modelButtons(), not in the order they were clicked.
QStringList checkedButtons(ModelSelectionPanel& panel)
{
    QStringList names;
    for (CCModelButton* b : panel.modelButtons())
        if (b->isChecked())
            names << b->text();
    return names;
}

// Sends the full press and release. Model buttons toggle on the press alone, so tests that only
// choose a model use mousePress() directly.
void click(QWidget* w)
{
    QTest::mousePress(w, Qt::LeftButton);
    QTest::mouseRelease(w, Qt::LeftButton);
}
} // namespace

void TestStartup::panelButtons()
{
    ModelSelectionPanel panel;
    QStringList texts;
    for (CCModelButton* b : panel.modelButtons())
        texts << b->text();
    // This is the order of the list, which differs from the screen: Skua comes after Dove here but
    // is placed left of Smew.
    QCOMPARE(texts,
        (QStringList {
            "Wren", "Lark", "Ibis", "Kite", "Stilt", "Osprey", "Egret", "Ruff", "Smew", "Dove", "Skua", "Puffin"}));
    QCOMPARE(panel.size(), QSize(600, 400));
    QVERIFY(panel.isDetecting());
    panel.show();
    // Positions are read only once the window is exposed, when the layout has been applied.
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // Rows as laid out: Wren .. Osprey, then Egret, Ruff, Skua, Smew, Dove, Puffin.
    QCOMPARE(button(panel, "Wren")->pos(), QPoint(40, 269));
    // Columns are 89 pixels apart: 40 + 5 * 89 = 485 for the sixth button. The second row lies 40
    // pixels lower.
    QCOMPARE(button(panel, "Osprey")->pos(), QPoint(485, 269));
    QCOMPARE(button(panel, "Skua")->pos(), QPoint(218, 309));
    QCOMPARE(button(panel, "Smew")->pos(), QPoint(307, 309));
    QCOMPARE(panel.okButton()->pos(), QPoint(40, 347));
}

// At most one model is chosen at a time, and pressing the chosen one again clears it. The u
// suffixes matter, because a row value must have exactly the column's type, uint.
void TestStartup::panelChoiceByHand_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<uint>("selection");
    QTest::addColumn<QStringList>("checked");
    QTest::newRow("Lark then Ibis") << QStringList {"Lark", "Ibis"} << 0x4u << QStringList {"Ibis"};
    QTest::newRow("Ibis twice") << QStringList {"Ibis", "Ibis"} << 0u << QStringList {};
    QTest::newRow("Smew is the second revision") << QStringList {"Smew"} << 0x1000u << QStringList {"Smew"};
    QTest::newRow("Smew unchecked") << QStringList {"Smew", "Smew"} << 0u << QStringList {};
    QTest::newRow("Egret") << QStringList {"Egret"} << 0x80u << QStringList {"Egret"};
    QTest::newRow("Ruff") << QStringList {"Ruff"} << 0x40u << QStringList {"Ruff"};
    QTest::newRow("Kite, Dove, Puffin") << QStringList {"Kite", "Dove", "Puffin"} << 0x800u << QStringList {"Puffin"};
    // Unchecking Wren leaves nothing chosen; the earlier choice of Skua does not come back.
    QTest::newRow("Skua, then unchecking Skua after Wren")
        << QStringList {"Skua", "Wren", "Wren"} << 0u << QStringList {};
}

void TestStartup::panelChoiceByHand()
{
    QFETCH(QStringList, clicks);
    QFETCH(uint, selection);
    QFETCH(QStringList, checked);
    ModelSelectionPanel panel;
    QSignalSpy models(&panel, &ModelSelectionPanel::model);
    for (const QString& name : clicks)
        QTest::mousePress(button(panel, name), Qt::LeftButton);
    QCOMPARE(uint(panel.selection()), selection);
    QCOMPARE(checkedButtons(panel), checked);
    QTest::mousePress(button(panel, "Kite"), Qt::RightButton); // only the left button toggles
    QCOMPARE(uint(panel.selection()), selection);
    // Choosing alone never emits model(); that takes a confirmation with OK.
    QCOMPARE(models.count(), 0);
}

void TestStartup::panelConfirmation()
{
    ModelSelectionPanel panel;
    // The panel has to be shown, because isVisible() is false for any child of a hidden window and
    // the label checks below would mean nothing.
    panel.show();
    QSignalSpy models(&panel, &ModelSelectionPanel::model);
    click(panel.okButton()); // nothing chosen: only a debug line
    // Gives a delayed emission time to arrive, so that the count of 0 is not merely read too
    // early.
    QTest::qWait(60);
    QCOMPARE(models.count(), 0);
    QVERIFY(panel.isDetecting());
    QVERIFY(!panel.loadingLabel()->isVisible());

    QTest::mousePress(button(panel, "Osprey"), Qt::LeftButton);
    click(panel.okButton());
    click(panel.okButton()); // a second confirmation within the delay still gives one emission
    // The label, the wait cursor and the end of detecting come at once with the click; only the
    // signal is delayed.
    QVERIFY(panel.loadingLabel()->isVisible());
    QVERIFY(!panel.isDetecting());
    QCOMPARE(panel.cursor().shape(), Qt::WaitCursor);
    QCOMPARE(models.count(), 0); // not before the delay
    QTRY_COMPARE(models.count(), 1);
    // QTRY_COMPARE stops at the first emission, so a second one from the repeated click needs this
    // extra wait to show up.
    QTest::qWait(60);
    QCOMPARE(models.count(), 1);
    QCOMPARE(uint(models.at(0).at(0).value<Select>()), 0x20u);
    // The second argument tells the source of the model: 1 for a choice by hand, 0 for a
    // detection.
    QCOMPARE(models.at(0).at(1).toInt(), 1);
    QVERIFY(DeviceModelText().isEmpty());
}

void TestStartup::panelShowsDetectedModel()
{
    ModelSelectionPanel panel;
    QTest::mousePress(button(panel, "Lark"), Qt::LeftButton);
    // The panel reacts to its own signal, so emitting it with 0 stands in for a detection. The
    // detected model replaces Lark, and 0x100 checks the same Smew button that selects 0x1000 by
    // hand.
    emit panel.model(Select(0x100), 0);
    QVERIFY(panel.okButton()->isDisabledLook());
    QCOMPARE(checkedButtons(panel), QStringList {"Smew"});
    // Created after the emission above, so the spy counts only what the click on OK might cause.
    QSignalSpy models(&panel, &ModelSelectionPanel::model);
    click(panel.okButton()); // OK no longer reacts
    QTest::qWait(60);
    QCOMPARE(models.count(), 0);
    QVERIFY(!panel.okButton()->isChecked());

    ModelSelectionPanel other;
    emit other.model(Select(0x1000), 1); // a choice by hand changes nothing on the buttons
    QVERIFY(!other.okButton()->isDisabledLook());
    QCOMPARE(checkedButtons(other), QStringList {});
}

void TestStartup::panelCloseButton()
{
    ModelSelectionPanel panel;
    panel.show();
    QSignalSpy closed(&panel, &ModelSelectionPanel::closePop);
    // Takes a tool button found by type alone, so the test relies on that being the close button.
    auto* close = panel.findChild<QToolButton*>();
    QVERIFY(close);
    // click() runs the connected slots before it returns, so the results can be checked without
    // waiting.
    close->click();
    QCOMPARE(closed.count(), 1);
    QVERIFY(!panel.isVisible());
}
