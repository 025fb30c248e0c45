/*
 * Shared entry point and helpers of the preset tests. main builds the registered test objects one
 * after another, runs them and turns their summed failures into one exit code, while the log
 * capture and the setters write process-wide state that stays until something overwrites it.
 */
#include "PresetsTestSupport.h"

#include "presets/PresetLocks.h"

#include "device/DeviceTables.h"

#include <QApplication>
#include <QtTest>

namespace {

void capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    LogCapture::lines() << message;
}

} // namespace

LogCapture::LogCapture()
    : m_previous(qInstallMessageHandler(capture))
{
    // The list is static, so lines from an earlier capture would otherwise count in this one.
    lines().clear();
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
}

QStringList& LogCapture::lines()
{
    static QStringList all;
    return all;
}

void setLock(int id, bool enabled, const QString& password)
{
    PresetLocks::set(id, enabled, password);
}

void setLivePreset(int number, bool locked, const QString& password)
{
    LivePresetImage.header.currentSoundEffect = static_cast<uint8_t>(number);
    LivePresetImage.header.passwordEn = locked ? 1 : 0;
    writeNameField(LivePresetImage.header.password, sizeof(LivePresetImage.header.password), password.toUtf8());
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int failures = 0;
    for (const auto& make : ShellTestRegistry::makers()) {
        std::unique_ptr<QObject> test = make();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
