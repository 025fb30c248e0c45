// Preset files on the PC: one preset as "*.txt", presets 1 to 6 as "*.ini", both JSON text.

#include "device/DSPCommunicator.h"
#include "device/DeviceUiHooks.h"
#include "device/PresetFileCheck.h"
#include "device/PresetJson.h"
#include "device/SaveFailure.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

void DSPCommunicator::refuseBrokenFile()
{
    showDeviceMessage(tr("提示"), tr("场景文件无法读取,加载失败！"), DeviceUiHooks::WarningIcon);
}

void DSPCommunicator::refuseFileWithoutPresets()
{
    showDeviceMessage(tr("提示"), tr("场景文件中没有场景,加载失败！"), DeviceUiHooks::WarningIcon);
}

PresetFileLimits DSPCommunicator::presetFileLimits() const
{
    PresetFileLimits limits;
    limits.outputs = m_numOut;
    limits.inputs = m_numIn;
    return limits;
}

bool DSPCommunicator::presetFileAccepted(const PresetFileCheck::Result& result, const char* load)
{
    switch (result.verdict) {
    case PresetFileCheck::Verdict::Accepted:
        return true;
    case PresetFileCheck::Verdict::NoPresets:
        qDebug().noquote() << QStringLiteral("DSPCommunicator::") + QLatin1String(load)
                           << "no presets in the file:" << result.fault;
        refuseFileWithoutPresets();
        return false;
    case PresetFileCheck::Verdict::Broken:
        break;
    }
    qDebug().noquote() << QStringLiteral("DSPCommunicator::") + QLatin1String(load) << "broken file:" << result.fault;
    refuseBrokenFile();
    return false;
}

bool DSPCommunicator::writeJsonFile(const QString& path, const QJsonObject& object)
{
    // Written next to the target and renamed over it, so a failed save never leaves half a file.
    QSaveFile file(path);
    const QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Indented);
    QString why;
    // The C library's error number, read before anything else can change it.
    int error = 0;
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        error = errno;
        why = file.errorString();
    } else if (file.write(text) != text.size() || !file.flush()) {
        error = errno;
        why = file.errorString();
        file.cancelWriting();
    } else if (errno = 0; !file.commit()) {
        error = errno;
        why = file.errorString();
    }
    if (why.isEmpty())
        return true;
    qDebug() << "DSPCommunicator::writeJsonFile" << path << "not written:" << why << "errno" << error;
    // The system's own words are English whatever the language: the cause is told in the installer's.
    const SaveFailure::Cause cause = SaveFailure::cause(error, QFileInfo(path).absolutePath(), text.size());
    showDeviceMessage(tr("提示"),
        tr("保存失败！无法写入文件 %1：%2").arg(QDir::toNativeSeparators(path), SaveFailure::reason(cause, why))
            + QLatin1Char('\n') + SaveFailure::remedy(),
        DeviceUiHooks::WarningIcon);
    return false;
}

bool DSPCommunicator::savePrefsToFile(const QString& path)
{
    QJsonArray prefs;
    for (int id = 1; id < kPresetCount; ++id)
        prefs.append(appVarToJson(m_records[id]));
    const QJsonObject scene {{"prefs", prefs}, {"ProductModel", presetFileModelText()}};
    if (!writeJsonFile(path, scene))
        return false;
    qDebug() << "DSPCommunicator::savePrefsToFile"
             << " save successful: " << path;
    return true;
}

bool DSPCommunicator::saveSinglePrefToFile(const QString& path)
{
    qDebug() << "DSPCommunicator::saveSinglePrefToFile"
             << " path: " << path;
    // The file holds a lock exactly while the device locks the preset that runs: one set since the
    // live tuning was read takes the lock table's digits.
    PresetImage live = LivePresetImage;
    const int running = live.header.currentSoundEffect;
    if (running < kFirstLockablePreset || running > kLastLockablePreset || !PresetLockTable[running].enabled) {
        live.header.passwordEn = 0;
        std::memset(live.header.password, 0, sizeof live.header.password);
    } else if (live.header.passwordEn == 0) {
        live.header.passwordEn = 1;
        writeNameField(live.header.password, int(sizeof live.header.password), presetLockPassword(running));
    }
    const QJsonObject scene {
        {"prefs", appVarToJson(live)}, {"ProductModel", presetFileModelText()}, {"currentSoundEffect", 0}};
    if (!writeJsonFile(path, scene))
        return false;
    showDeviceMessage(tr("提示"), tr("保存成功！"), DeviceUiHooks::SuccessIcon);
    return true;
}

bool DSPCommunicator::readSceneFile(const QString& path, QJsonObject* scene)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "DSPCommunicator::readSceneFile"
                 << " Failed to open file: " << file.errorString();
        refuseBrokenFile();
        return false;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        qDebug() << "DSPCommunicator::readSceneFile"
                 << " Failed to parse JSON: " << error.errorString();
        refuseBrokenFile();
        return false;
    }
    if (!doc.isObject()) {
        qDebug() << "DSPCommunicator::readSceneFile"
                 << " JSON document is not an object";
        refuseBrokenFile();
        return false;
    }
    *scene = doc.object();
    if (scene->value("ProductModel").toString().trimmed() != presetFileModelText().trimmed()) {
        qDebug() << "DSPCommunicator::readSceneFile"
                 << " JSON document is not the same model";
        showDeviceMessage(tr("提示"), tr("场景文件型号错误,加载失败！"), DeviceUiHooks::WarningIcon);
        return false;
    }
    return true;
}

bool DSPCommunicator::loadSinglePrefFromFile(const QString& path)
{
    qDebug() << "DSPCommunicator::loadSinglePrefFromFile"
             << " path: " << path;
    if (refuseIfTransferRuns())
        return false;
    QJsonObject scene;
    if (!readSceneFile(path, &scene))
        return false;
    PresetImage record;
    if (!presetFileAccepted(
            PresetFileCheck::readOnePresetFile(scene, presetFileLimits(), &record), "loadSinglePrefFromFile"))
        return false;

    if (record.header.passwordEn != 0) {
        const QString name = QString::fromUtf8(readNameField(record.header.name, int(sizeof record.header.name)));
        const QString password
            = QString::fromUtf8(readNameField(record.header.password, int(sizeof record.header.password)));
        const auto& ask = deviceUiHooks().unlockPreset;
        if (!ask || !ask(name, password)) {
            qDebug() << "DSPCommunicator::loadSinglePrefFromFile"
                     << " password valid failed, break load preset";
            return false;
        }
    }

    // Asked only now, after the password box: a transfer begun meanwhile keeps running.
    if (!beginTransfer(Transfer::PresetWrite))
        return false;
    record.header.currentSoundEffect = 0;
    // The file describes a tuning, not this device: its model, serial number, date, version and
    // thresholds stay those of the connected device.
    record.info = LivePresetImage.info;
    LivePresetImage = record;
    writeNameField(PresetNameTable[0], kPresetNameSize, record.header.name, int(sizeof record.header.name));
    dsp_upload_preset(0);
    m_initDone = true;
    emit initUsbReady();
    return true;
}

bool DSPCommunicator::loadPrefsFromFile(const QString& path)
{
    qDebug() << "DSPCommunicator::loadPrefsFromFile"
             << " path: " << path;
    if (refuseIfTransferRuns())
        return false;
    QJsonObject scene;
    if (!readSceneFile(path, &scene))
        return false;
    QVector<PresetImage> read;
    if (!presetFileAccepted(PresetFileCheck::readAllPresetsFile(scene, presetFileLimits(), &read), "loadPrefsFromFile"))
        return false;
    const int n = int(read.size());

    if (!beginTransfer(Transfer::PresetsWrite))
        return false;
    // The locks stay those the device reports: the table is read back once the presets are in.
    for (int i = 0; i < n; ++i) {
        PresetImage& record = m_records[i + 1];
        record = read[i];
        // The records keep this window's counts; the transfer walks them, not the file's.
        record.info.numOut = uint8_t(m_numOut);
        record.info.numIn = uint8_t(m_numIn);
        writeNameField(PresetNameTable[i + 1], kPresetNameSize, record.header.name, int(sizeof record.header.name));
    }
    m_lastMultiPreset = n;
    dsp_upload_preset(1);
    emit sceneNameUpadted();
    return true;
}
