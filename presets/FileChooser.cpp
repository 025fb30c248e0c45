/*
 * Asks for a path through a replaceable hook and falls back on Qt's static file dialog while that
 * hook is empty.
 */
#include "presets/FileChooser.h"

#include <QFileDialog>

namespace FileChooser {

namespace {

Dialog& openHook()
{
    static Dialog hook;
    return hook;
}

Dialog& saveHook()
{
    static Dialog hook;
    return hook;
}

} // namespace

QString openFile(const QString& caption, const QString& folder, const QString& filter)
{
    if (openHook())
        return openHook()(caption, folder, filter);
    return QFileDialog::getOpenFileName(nullptr, caption, folder, filter);
}

QString saveFile(const QString& caption, const QString& folder, const QString& filter)
{
    if (saveHook())
        return saveHook()(caption, folder, filter);
    return QFileDialog::getSaveFileName(nullptr, caption, folder, filter);
}

void replaceDialogs(Dialog open, Dialog save)
{
    // Both hooks are set on every call, so a null argument drops an earlier replacement even when
    // only the other was meant.
    openHook() = std::move(open);
    saveHook() = std::move(save);
}

} // namespace FileChooser
