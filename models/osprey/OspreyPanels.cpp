#include "models/osprey/OspreyPanels.h"

#include "models/osprey/OspreyProfile.h"

OspreyChn::OspreyChn(QWidget* parent)
    : ModelChnStrip(ospreyProfile(), parent)
{ }

OspreyAllchnPanel::OspreyAllchnPanel(QWidget* parent)
    : ModelAllChnPanel(ospreyProfile(), parent, [](QWidget* p) -> ModelChnStrip* { return new OspreyChn(p); })
{ }

OspreyBassSetting::OspreyBassSetting(int mask, QWidget* parent)
    : ModelBassSetting(ospreyProfile(), mask, parent)
{ }

OspreyInputVol::OspreyInputVol(int source, QWidget* parent)
    : ModelInputVol(ospreyProfile(), source, parent)
{
    // The base constructor labelled the rows before this class's mapping existed.
    retranslate();
}

int OspreyInputVol::rowInput(int row) const
{
    // Source bits: 0-7 high, 8-9 AUX, 10-11 optical, 12-13 Bluetooth, 14-19 low, 20-21 coaxial.
    if (source() == LowLevelSource && row >= 0 && row < 6)
        return row + 14;
    if (source() == CoaxialSource && (row == 10 || row == 11))
        return row + 10;
    return row;
}

namespace {
// The scene-and-misc panel opens Osprey's popups through its table.
const bool ospreyPopupsRegistered = registerModelPopups<OspreyBassSetting, OspreyInputVol>(ospreyProfile());
} // namespace
