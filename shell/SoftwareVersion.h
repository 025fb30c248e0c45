#pragma once

#include <QString>

// The version text of this build, shown in the bottom bar and compared by update checks.
inline QString softwareVersionText()
{
    return QStringLiteral("V1.2.1-251203");
}
