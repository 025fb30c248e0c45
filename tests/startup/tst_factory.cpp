// The model-window factory: order of the bits, centring, when the window shows.
#include "tst_startup.h"

#include "device/ModelFlags.h"
#include "shell/CCFrameless.h"
#include "shell/CCTitleBar.h"
#include "shell/ModelSelectionPanel.h"
#include "shell/ModelWindowFactory.h"

#include <QLabel>
#include <QProgressBar>
#include <QtTest>

namespace {
// Stands in for a real model window. It overrides fetchNewUpgrade to count the calls and keep the
// last argument, so a test can tell through the CCFrameless interface when the factory asks for
// news and for what.
class RecordingWindow : public CCFrameless
{
public:
    RecordingWindow()
        : CCFrameless(nullptr)
    { }
    void fetchNewUpgrade(QString type) override
    {
        ++fetches;
        lastType = type;
    }
    int fetches = 0;
    QString lastType;
};

// Passed to registerModelWindow as the maker of a model's window. The window has no parent, so the
// tests hold the factory's result in a unique_ptr.
CCFrameless* makeRecordingWindow()
{
    return new RecordingWindow;
}
} // namespace

// Rows with two bits set fix which one wins, and the order is not simply numeric: 0x82 gives 0x2
// and 0x1100 gives 0x100, the lower bits, but 0x1400 gives 0x1000 and 0x600 gives 0x400, the
// higher ones. No bit, or only an unknown one, gives 0 and an empty name.
void TestStartup::factoryOrder_data()
{
    QTest::addColumn<uint>("model");
    QTest::addColumn<uint>("bit");
    QTest::addColumn<QString>("name");
    QTest::newRow("Wren") << 0x1u << 0x1u << "Wren";
    QTest::newRow("Lark before Egret") << (0x2u | 0x80u) << 0x2u << "Lark";
    QTest::newRow("Ibis") << 0x4u << 0x4u << "Ibis";
    QTest::newRow("Kite") << 0x8u << 0x8u << "Kite";
    QTest::newRow("Stilt") << 0x10u << 0x10u << "Stilt";
    QTest::newRow("Osprey") << 0x20u << 0x20u << "Osprey";
    QTest::newRow("Ruff") << 0x40u << 0x40u << "Ruff";
    QTest::newRow("Egret") << 0x80u << 0x80u << "Egret";
    QTest::newRow("Smew") << 0x100u << 0x100u << "Smew";
    QTest::newRow("Smew second revision") << 0x1000u << 0x1000u << "Smew";
    QTest::newRow("Smew before its second revision") << 0x1100u << 0x100u << "Smew";
    QTest::newRow("second revision before Dove") << (0x1000u | 0x400u) << 0x1000u << "Smew";
    QTest::newRow("Dove before Skua") << (0x400u | 0x200u) << 0x400u << "Dove";
    QTest::newRow("Skua") << 0x200u << 0x200u << "Skua";
    QTest::newRow("Puffin") << 0x800u << 0x800u << "Puffin";
    QTest::newRow("none") << 0u << 0u << "";
    QTest::newRow("unknown bit") << 0x2000u << 0u << "";
}

// The name is looked up from the expected bit, not from the factory's answer, so a wrong choice
// and a wrong name fail separately.
void TestStartup::factoryOrder()
{
    QFETCH(uint, model);
    QFETCH(uint, bit);
    QFETCH(QString, name);
    QCOMPARE(uint(factoryModelBit(model)), bit);
    QCOMPARE(modelWindowName(bit), name);
}

// Each coordinate is half the difference between screen and window: (1920 - 800) / 2 = 560 and
// (1080 - 600) / 2 = 240.
void TestStartup::factoryCentring_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QPoint>("pos");
    QTest::newRow("full HD") << QSize(800, 600) << QSize(1920, 1080) << QPoint(560, 240);
    QTest::newRow("1366 x 768") << QSize(800, 600) << QSize(1366, 768) << QPoint(283, 84);
    // A window larger than the screen gets a negative coordinate, not one clamped to 0: (599 -
    // 800) / 2 is -100.5, cut to -100.
    QTest::newRow("taller than the screen") << QSize(800, 800) << QSize(1920, 599) << QPoint(560, -100);
    // Tells truncation from rounding down: -1 / 2 must give 0, where a floor or an arithmetic
    // shift would give -1.
    QTest::newRow("odd difference truncates toward zero") << QSize(801, 601) << QSize(800, 600) << QPoint(0, 0);
}

void TestStartup::factoryCentring()
{
    QFETCH(QSize, window);
    QFETCH(QSize, screen);
    QFETCH(QPoint, pos);
    QCOMPARE(centredWindowPosition(window, screen.width(), screen.height()), pos);
}

// The last argument 0 is the value the panel's model signal carries after a detection. Such a
// window is created hidden and the panel stays up as its progress display until the window reports
// 100.
void TestStartup::factoryDetectedWindowShowsAtFullProgress()
{
    registerModelWindow(ModelLark, makeRecordingWindow);
    ModelSelectionPanel panel;
    panel.show();
    std::unique_ptr<CCFrameless> base(createModelWindow(&panel, 1920, 1080, Select(ModelLark), 0));
    auto* window = dynamic_cast<RecordingWindow*>(base.get());
    QVERIFY(window);
    QCOMPARE(ModelFlags, uint32_t(ModelLark));
    QCOMPARE(window->pos(), QPoint(560, 240));
    QCOMPARE(window->titleBar()->modelLabel()->text(), QStringLiteral("Lark"));
    QVERIFY(!window->isVisible());
    QVERIFY(panel.isVisible());

    emit window->loadingSceneProgess(42);
    // A child widget counts as visible only while its parents are shown, which is why the panel is
    // shown first.
    QVERIFY(panel.progressBar()->isVisible());
    QCOMPARE(panel.progressBar()->value(), 42);
    emit window->loadingSceneProgess(99);
    QVERIFY(!window->isVisible());
    QCOMPARE(window->fetches, 0);

    // Only 100 swaps the two windows and triggers the fetch with "fw"; 99 above must do neither.
    emit window->loadingSceneProgess(100);
    QVERIFY(window->isVisible());
    QVERIFY(!panel.isVisible());
    QCOMPARE(window->fetches, 1);
    QCOMPARE(window->lastType, QStringLiteral("fw"));
    emit window->loadingSceneProgess(100); // a later complete load asks for news again
    QCOMPARE(window->fetches, 2);
    // Registrations outlast a test, so the maker is taken out again for the tests that follow.
    registerModelWindow(ModelLark, nullptr);
}

// With 1 as the last argument the swap and the fetch happen inside createModelWindow, with no
// progress signal needed. The title reads Smew as for the first revision, while ModelFlags keeps
// the bit of the second.
void TestStartup::factoryHandChosenWindowShowsAtOnce()
{
    registerModelWindow(ModelSmewV2, makeRecordingWindow);
    ModelSelectionPanel panel;
    panel.show();
    std::unique_ptr<CCFrameless> base(createModelWindow(&panel, 1366, 768, Select(ModelSmewV2), 1));
    auto* window = dynamic_cast<RecordingWindow*>(base.get());
    QVERIFY(window);
    QCOMPARE(ModelFlags, uint32_t(ModelSmewV2));
    QCOMPARE(window->titleBar()->modelLabel()->text(), QStringLiteral("Smew"));
    QCOMPARE(window->pos(), QPoint(283, 84));
    QVERIFY(window->isVisible());
    QVERIFY(!panel.isVisible());
    QCOMPARE(window->fetches, 1);
    registerModelWindow(ModelSmewV2, nullptr);
}

// A null maker leaves the model without a window of its own; the factory must still return one
// that carries the model's name, not null.
void TestStartup::factoryStandInForMissingWindow()
{
    registerModelWindow(ModelPuffin, nullptr);
    ModelSelectionPanel panel;
    panel.show();
    std::unique_ptr<CCFrameless> window(createModelWindow(&panel, 1920, 1080, Select(ModelPuffin), 0));
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Puffin"));
    QCOMPARE(window->titleBar()->modelLabel()->text(), QStringLiteral("Puffin"));
    // Nothing to read from the device: it completes its loading at once and shows.
    QTRY_VERIFY(window->isVisible());
    QVERIFY(!panel.isVisible());
}

// Without a known bit there is no window to show. After a detection the panel must then stay,
// since nothing would replace it on the screen.
void TestStartup::factoryWithoutModelBit()
{
    ModelSelectionPanel panel;
    panel.show();
    QCOMPARE(createModelWindow(&panel, 1920, 1080, Select(0), 0), nullptr);
    QVERIFY(panel.isVisible());
    QCOMPARE(createModelWindow(&panel, 1920, 1080, Select(0x2000), 1), nullptr);
    QVERIFY(!panel.isVisible()); // chosen by hand: the panel closes all the same
}
