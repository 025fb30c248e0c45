/*
 * Binds the shared curve chart and editor to the Wren profile. The editor receives a set of
 * factory functions and through them gets Wren's own handle classes.
 */
#include "models/wren/CCSPlineEqPanel_wren.h"

#include "models/wren/WrenProfile.h"

CCSPlineChart_wren::CCSPlineChart_wren(QWidget* parent)
    : ModelCurveChart(wrenProfile(), "CCSPlineChart_wren", parent)
{ }

namespace {
CurveHandleMakers wrenHandles()
{
    CurveHandleMakers m;
    m.band = [](QWidget* p) -> CCDragButton* { return new CCDragButton_wren(p); };
    m.pass = [](QWidget* p) -> CCPassButton* { return new CCPassButton_wren(p); };
    // The side flag comes before the parent, unlike the other two makers.
    m.q = [](bool left, QWidget* p) -> CCQValueButton* { return new CCQValueButton_wren(left, p); };
    return m;
}
} // namespace

CCSPlineEqPanel_wren::CCSPlineEqPanel_wren(QWidget* parent)
    : ModelCurveEditor(wrenProfile(), new CCSPlineChart_wren, "CCSPlineEqPanel_wren", wrenHandles(), parent)
{ }
