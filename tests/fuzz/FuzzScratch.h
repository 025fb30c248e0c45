#pragma once

#include <QString>
#include <QTemporaryDir>

// The path of a file in the target's own folder under the temporary folder. The folder is made at
// the first call (after the application, so that it is named after the target) and removed when
// the run exits: libFuzzer ends a timed run with exit(), which destroys it.
inline QString fuzzScratchFile(const char* name)
{
    static QTemporaryDir dir;
    return dir.filePath(QString::fromLatin1(name));
}
