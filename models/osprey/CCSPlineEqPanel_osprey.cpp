#include "models/osprey/CCSPlineEqPanel_osprey.h"

#include "models/osprey/OspreyProfile.h"

CCSPlineChart_osprey::CCSPlineChart_osprey(QWidget* parent)
    : CCSPlineChart_dove(ospreyProfile(), "CCSPlineChart_osprey", parent)
{ }

namespace {
CurveHandleMakers ospreyHandles()
{
    CurveHandleMakers m;
    m.band = [](QWidget* p) -> CCDragButton* { return new CCDragButton_osprey(p); };
    m.pass = [](QWidget* p) -> CCPassButton* { return new CCPassButton_osprey(p); };
    m.q = [](bool left, QWidget* p) -> CCQValueButton* { return new CCQValueButton_osprey(left, p); };
    return m;
}
} // namespace

CCSPlineEqPanel_osprey::CCSPlineEqPanel_osprey(QWidget* parent)
    : CCSPlineEqPanel_dove(ospreyProfile(), new CCSPlineChart_osprey, "CCSPlineEqPanel_osprey", ospreyHandles(), parent)
{ }
