/*
 * Registers Select with Qt's meta-type system once, on first use.
 */
#include "shell/Select.h"

int registerSelectMetaType()
{
    static const int id = qRegisterMetaType<Select>("Select");
    return id;
}
