/*
 * Hands out one shared string, built empty on first call.
 */
#include "shell/DeviceModelText.h"

QString& DeviceModelText()
{
    static QString text;
    return text;
}
