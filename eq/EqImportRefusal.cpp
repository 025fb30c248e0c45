#include "eq/EqImportRefusal.h"

#include "eq/EqImportFile.h"
#include "shell/CCMessageBox.h"

#include <QCoreApplication>
#include <QDebug>

bool EqImportRefusal::importBands(const QString& fileName, EqBandParam* table, int count)
{
    int set = 0;
    if (!EqImportFile::read(fileName, table, count, &set)) {
        // Translated under the reader's name, as the message always was.
        CCMessageBox::showWarning(nullptr, QCoreApplication::translate("EqImportFile", "提示"),
            QCoreApplication::translate("EqImportFile", "EQ文件错误,加载失败！"), 0x400, CCMessageBox::WarningIcon);
        return false;
    }
    if (set == 0) {
        // A flat table from a wrong file would wipe the channel's EQ.
        qDebug() << "EqImportRefusal::importBands"
                 << " no band in the file, nothing changed";
        return false;
    }
    return true;
}
