#pragma once

#include <QString>

#include <functional>

// The program's one file dialog, without parent, for every file the installer picks: its dates and sizes in
// the installer's language and its columns wide enough for them. Tests replace it with answers of their own.
namespace FileChooser {

using Dialog = std::function<QString(const QString& caption, const QString& folder, const QString& filter)>;

QString openFile(const QString& caption, const QString& folder, const QString& filter);
// A name chosen without the filter's extension ("*.txt") gets it: the open dialog, which lists only that
// extension, then finds the file again.
QString saveFile(const QString& caption, const QString& folder, const QString& filter);
// Null restores the platform's dialog.
void replaceDialogs(Dialog open, Dialog save);

} // namespace FileChooser
