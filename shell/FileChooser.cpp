#include "shell/FileChooser.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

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

// Qt's file model writes its dates and sizes in the system's locale, whatever the program speaks:
// this shows them in Qt's default locale, the one that goes with the installer's language.
class LocalFormats : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (files && role == Qt::DisplayRole) {
            const QModelIndex source = mapToSource(index);
            if (index.column() == kSizeColumn && !files->isDir(source))
                return QLocale().formattedDataSize(files->size(source));
            if (index.column() == kDateColumn)
                return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        }
        return QIdentityProxyModel::data(index, role);
    }
    static constexpr int kSizeColumn = 1;
    static constexpr int kDateColumn = 3;
};

// Qt's own dialog sizes its size, type and date columns for short English texts; a date in the
// installer's language and a translated column title need more. Each of those columns takes the
// width of its widest text (title or value), the name column what is left, and the dialog, once
// shown, grows to hold them all.
void giveColumnsRoom(QFileDialog& dialog)
{
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!details)
        return; // the platform's own dialog
    QHeaderView* header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    QTimer::singleShot(0, &dialog, [&dialog, details, header] {
        // The widest values: a size, and a date late in a year at the end of a day.
        const QFontMetrics fm = details->fontMetrics();
        const int cell = 2 * (details->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, details) + 1);
        const QString widest[] = {QString(QLatin1Char('W')).repeated(16), QLocale().formattedDataSize(999999),
            QString(), QLocale().toString(QDateTime(QDate(2028, 12, 28), QTime(23, 58, 58)), QLocale::ShortFormat)};
        int need = 0;
        for (int column = 0; column < header->count(); ++column)
            need += std::max(
                header->sectionSizeHint(column), column < 4 ? fm.horizontalAdvance(widest[column]) + cell : 0);
        const int lacking = need - details->viewport()->width();
        if (lacking > 0)
            dialog.resize(dialog.width() + lacking, dialog.height());
    });
}

// "txt" for the filter "*.txt"; empty for a filter that names no single extension.
QString extensionOf(const QString& filter)
{
    if (!filter.startsWith(QLatin1String("*.")))
        return {};
    const QString extension = filter.mid(2);
    for (const QChar c : extension)
        if (!c.isLetterOrNumber())
            return {};
    return extension;
}

QString withExtension(const QString& path, const QString& filter)
{
    const QString extension = extensionOf(filter);
    if (path.isEmpty() || extension.isEmpty() || path.endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive))
        return path;
    return path + QLatin1Char('.') + extension;
}

QString run(QFileDialog::AcceptMode mode, const QString& caption, const QString& folder, const QString& filter)
{
    QFileDialog dialog(nullptr, caption, folder, filter);
    dialog.setAcceptMode(mode);
    // The dialog's own overwrite question then asks about the file that will be written.
    if (mode == QFileDialog::AcceptSave)
        dialog.setDefaultSuffix(extensionOf(filter));
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (dialog.findChild<QTreeView*>(QStringLiteral("treeView")))
        dialog.setProxyModel(new LocalFormats(&dialog));
    giveColumnsRoom(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

} // namespace

QString openFile(const QString& caption, const QString& folder, const QString& filter)
{
    if (openHook())
        return openHook()(caption, folder, filter);
    return run(QFileDialog::AcceptOpen, caption, folder, filter);
}

QString saveFile(const QString& caption, const QString& folder, const QString& filter)
{
    return withExtension(
        saveHook() ? saveHook()(caption, folder, filter) : run(QFileDialog::AcceptSave, caption, folder, filter),
        filter);
}

void replaceDialogs(Dialog open, Dialog save)
{
    openHook() = std::move(open);
    saveHook() = std::move(save);
}

} // namespace FileChooser
