#pragma once

#include <QString>

#include <functional>

// The platform's file dialogs, without parent, as the preset and settings dialogs ask for them. Tests replace
// them with answers of their own.
namespace FileChooser {

using Dialog = std::function<QString(const QString& caption, const QString& folder, const QString& filter)>;

QString openFile(const QString& caption, const QString& folder, const QString& filter);
QString saveFile(const QString& caption, const QString& folder, const QString& filter);
// Null restores the platform's dialog.
void replaceDialogs(Dialog open, Dialog save);

} // namespace FileChooser
