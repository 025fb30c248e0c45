/*
 * Applies one change per call and syncs it to disk before answering, so the result tells whether
 * it was kept. Both public writers end in the same check, which on failure asks for a warning box
 * and returns false. A flag they share for the whole process lets only the first failure reach the
 * box.
 */
#include "shell/SettingsStore.h"

#include "shell/CCMessageBox.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QSettings>
#include <QTimer>

#include <utility>

namespace {

bool& told()
{
    static bool once = false;
    return once;
}

QString reasonOf(QSettings::Status status)
{
    return status == QSettings::FormatError ? QCoreApplication::translate("SettingsStore", "它不是可读的设置文件")
                                            : QCoreApplication::translate("SettingsStore", "程序没有写入它的权限");
}

void tellUnsaved(const QString& file, QSettings::Status status)
{
    // Set before the box is queued, so a second failure before it opens queues no other.
    if (std::exchange(told(), true))
        return;
    // From the event loop: the write may come from inside a dialog's handler.
    QTimer::singleShot(0, qApp, [file, status] { SettingsStore::showUnsaved(file, status); });
}

} // namespace

namespace SettingsStore {

void showUnsaved(const QString& file, QSettings::Status status)
{
    const QString text
        = QCoreApplication::translate("SettingsStore", "设置无法保存到 %1（%2）。本次的更改在程序关闭后将丢失。")
              .arg(QDir::toNativeSeparators(file), reasonOf(status));
    qDebug() << "SettingsStore cannot save, status" << status << text;
    CCMessageBox::showWarning(
        nullptr, QCoreApplication::translate("SettingsStore", "提示"), text, 0x400, CCMessageBox::WarningIcon);
}

namespace {
bool saved(QSettings& settings)
{
    // Until sync, a change may sit in memory only, and status would not yet show a failed write.
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    tellUnsaved(settings.fileName(), settings.status());
    return false;
}
} // namespace

bool write(const QString& key, const QVariant& value)
{
    QSettings settings(QStringLiteral("Veltro-Nuvo"), QStringLiteral("dsp-tuner"));
    settings.setValue(key, value);
    return saved(settings);
}

bool remove(const QString& key)
{
    QSettings settings(QStringLiteral("Veltro-Nuvo"), QStringLiteral("dsp-tuner"));
    // Takes the keys below it as well: removing "a" also removes "a/b".
    settings.remove(key);
    return saved(settings);
}

} // namespace SettingsStore
