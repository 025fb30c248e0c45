#include "models/ruff/CCSPlineEqPanel_ruff.h"

#include "models/ruff/RuffProfile.h"

CCSPlineChart_ruff::CCSPlineChart_ruff(QWidget* parent)
    : ModelCurveChart(ruffProfile(), "CCSPlineChart_ruff", parent)
{ }

namespace {
CurveHandleMakers ruffHandles()
{
    CurveHandleMakers m;
    m.band = [](QWidget* p) -> CCDragButton* { return new CCDragButton_ruff(p); };
    m.pass = [](QWidget* p) -> CCPassButton* { return new CCPassButton_ruff(p); };
    m.q = [](bool left, QWidget* p) -> CCQValueButton* { return new CCQValueButton_ruff(left, p); };
    return m;
}
} // namespace

CCSPlineEqPanel_ruff::CCSPlineEqPanel_ruff(QWidget* parent)
    : ModelCurveEditor(ruffProfile(), new CCSPlineChart_ruff, "CCSPlineEqPanel_ruff", ruffHandles(), parent)
{ }
