/*
 * Holds the one installed interface pointer, null until install() is called; nothing here deletes
 * it.
 */
#include "device/FirmwareTransferUi.h"

namespace {
FirmwareTransferUi* g_ui = nullptr;
}

FirmwareTransferUi* FirmwareTransferUi::installed()
{
    return g_ui;
}

void FirmwareTransferUi::install(FirmwareTransferUi* ui)
{
    g_ui = ui;
}
