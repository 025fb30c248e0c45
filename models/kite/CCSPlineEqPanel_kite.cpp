#include "models/kite/CCSPlineEqPanel_kite.h"

#include "models/kite/KiteProfile.h"

CCSPlineChart_kite::CCSPlineChart_kite(QWidget* parent)
    : ModelCurveChart(kiteProfile(), "CCSPlineChart_kite", parent)
{ }

namespace {
CurveHandleMakers kiteHandles()
{
    CurveHandleMakers m;
    m.band = [](QWidget* p) -> CCDragButton* { return new CCDragButton_kite(p); };
    m.pass = [](QWidget* p) -> CCPassButton* { return new CCPassButton_kite(p); };
    m.q = [](bool left, QWidget* p) -> CCQValueButton* { return new CCQValueButton_kite(left, p); };
    return m;
}
} // namespace

CCSPlineEqPanel_kite::CCSPlineEqPanel_kite(QWidget* parent)
    : ModelCurveEditor(kiteProfile(), new CCSPlineChart_kite, "CCSPlineEqPanel_kite", kiteHandles(), parent)
{ }
