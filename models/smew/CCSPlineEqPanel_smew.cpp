#include "models/smew/CCSPlineEqPanel_smew.h"

#include "models/smew/SmewProfile.h"

CCSPlineChart_smew::CCSPlineChart_smew(QWidget* parent)
    : ModelCurveChart(smewProfile(), "CCSPlineChart_smew", parent)
{ }

namespace {
CurveHandleMakers smewHandles()
{
    CurveHandleMakers m;
    m.band = [](QWidget* p) -> CCDragButton* { return new CCDragButton_smew(p); };
    m.pass = [](QWidget* p) -> CCPassButton* { return new CCPassButton_smew(p); };
    m.q = [](bool left, QWidget* p) -> CCQValueButton* { return new CCQValueButton_smew(left, p); };
    return m;
}
} // namespace

CCSPlineEqPanel_smew::CCSPlineEqPanel_smew(QWidget* parent)
    : ModelCurveEditor(smewProfile(), new CCSPlineChart_smew, "CCSPlineEqPanel_smew", smewHandles(), parent)
{ }
