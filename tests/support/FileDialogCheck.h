#pragma once

// What the installer reads in the program's file dialog: the first file's date and size in the
// program's language, and every column wide enough for its title and its value.
#include <QAbstractItemModel>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QStringList>
#include <QStyle>
#include <QTreeView>
#include <QtTest>

#include <algorithm>

namespace FileDialogCheck {

// A file of 2345 bytes, last changed late on a December day, for the dialog to list.
inline bool writeFile(const QString& path, const QDateTime& stamp)
{
    QFile file(path);
    // Written out before the time is set: a later flush would stamp it anew.
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(2345, 'x')) != 2345 || !file.flush())
        return false;
    return file.setFileTime(stamp, QFileDevice::FileModificationTime);
}

inline QDateTime stamp()
{
    return QDateTime(QDate(2026, 12, 17), QTime(17, 19, 2));
}

// Empty when the dialog reads as it should for the file it lists under that name; otherwise each
// fault in words. Empty as well for the platform's own dialog (nothing to read).
inline QStringList faults(QFileDialog* dialog, const QLocale& locale, const QString& name)
{
    auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!details)
        return {};
    const QAbstractItemModel* model = details->model();
    QModelIndex row;
    const auto listed = [&] {
        for (int r = 0; r < model->rowCount(details->rootIndex()); ++r) {
            row = model->index(r, 0, details->rootIndex());
            if (row.data().toString() == name)
                return true;
        }
        return false;
    };
    if (!QTest::qWaitFor(listed, 30000))
        return {QStringLiteral("%1 not listed").arg(name)};
    // The dialog sizes its columns once the list has settled; the rows may move meanwhile.
    QCoreApplication::processEvents();
    if (!listed())
        return {QStringLiteral("%1 no longer listed").arg(name)};
    QStringList found;
    const QString date = row.siblingAtColumn(3).data().toString();
    const QString expectedDate = locale.toString(stamp(), QLocale::ShortFormat);
    if (date != expectedDate)
        found << QStringLiteral("date \"%1\", not \"%2\"").arg(date, expectedDate);
    const QString size = row.siblingAtColumn(1).data().toString();
    const QString expectedSize = locale.formattedDataSize(2345);
    if (size != expectedSize)
        found << QStringLiteral("size \"%1\", not \"%2\"").arg(size, expectedSize);
    QHeaderView* header = details->header();
    // A value takes the view's margin of a cell on either side.
    const int margin = details->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, details) + 1;
    for (int c = 0; c < header->count(); ++c) {
        const QString title = model->headerData(c, Qt::Horizontal).toString();
        const int value = details->fontMetrics().horizontalAdvance(row.siblingAtColumn(c).data().toString());
        const int need = std::max(header->sectionSizeHint(c), c > 0 ? value + 2 * margin : 0);
        if (header->isSectionHidden(c) || header->sectionSize(c) < need)
            found << QStringLiteral("column \"%1\" %2 px for %3 px").arg(title).arg(header->sectionSize(c)).arg(need);
    }
    return found;
}

} // namespace FileDialogCheck
