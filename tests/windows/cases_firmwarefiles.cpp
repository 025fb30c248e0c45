// A firmware image from disk that the unit's boot loader cannot take is refused with a word before
// the unit is asked to enter its boot loader.

#include "MessageCatcher.h"
#include "WindowHarness.h"
#include "models/common/ModelWindow.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

WindowScenario oversizedImageNeverEntersTheLoader()
{
    return {QStringLiteral("a 100 MB image is refused with a word and the unit never enters its boot loader"),
        [](WindowFixture& f) {
            QTemporaryDir dir;
            const QString path = dir.filePath(f.model.name + QStringLiteral("_Firmware_V4.3.0.img"));
            {
                // All zeros: the sum is right, only the size is not.
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
                QVERIFY(file.resize(qint64(100) * 1024 * 1024));
            }
            MessageCatcher messages;
            QVERIFY(f.settle());
            f.unit->clearTrace();
            QSignalSpy loader(f.window.get(), &ModelWindow::enterBootLoader);
            f.window->onUpdateFire(path);
            QTRY_COMPARE(messages.text, QStringLiteral("固件文件错误，无法升级！"));
            QCOMPARE(loader.count(), 0);
            QVERIFY(!f.window->transferRunning());
            QVERIFY(f.settle());
            QCOMPARE(f.sent(), QStringLiteral("20"));
            QVERIFY(!f.unit->inLoader());
            QVERIFY(f.unit->traceLines().filter(QStringLiteral("01 14 14")).isEmpty());
        }};
}

} // namespace

DSP_WINDOW_SCENARIOS(FirmwareFiles, "Kite",
    [](const WindowModel&) { return QVector<WindowScenario> {oversizedImageNeverEntersTheLoader()}; })
