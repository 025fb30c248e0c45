#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>

// Writes to the program's settings store (organisation "Veltro-Nuvo", application "dsp-tuner").
// The first write of a session that cannot be saved tells the installer, once: a read-only
// settings file would otherwise lose every choice at the next start without a word.
namespace SettingsStore {

// Stores value under key and writes the store at once. False when it could not be saved.
bool write(const QString& key, const QVariant& value);

// Removes key from the store and writes the store at once. False when it could not be saved.
bool remove(const QString& key);

// The warning that file could not be saved, for status, as the first failed write shows it.
void showUnsaved(const QString& file, QSettings::Status status);

} // namespace SettingsStore
