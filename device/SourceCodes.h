#pragma once

// The heartbeat's source byte and the window's source code differ only in 2 and 3, which the unit
// numbers the other way round; the swap is its own inverse.
inline int swappedSourceCode(int code)
{
    return code == 2 ? 3 : code == 3 ? 2 : code;
}
