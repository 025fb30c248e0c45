#include "models/dove/CCSPlineEqPanel_dove.h"

#include "models/dove/DoveProfile.h"

CCSPlineChart_dove::CCSPlineChart_dove(QWidget* parent)
    : CCSPlineChart_dove(doveProfile(), "CCSPlineChart_dove", parent)
{ }

CCSPlineChart_dove::CCSPlineChart_dove(const ModelProfile& profile, const char* className, QWidget* parent)
    : ModelCurveChart(profile, className, parent)
{ }

namespace {
CurveHandleMakers doveHandles()
{
    CurveHandleMakers m;
    m.band = [](QWidget* p) -> CCDragButton* { return new CCDragButton_dove(p); };
    m.pass = [](QWidget* p) -> CCPassButton* { return new CCPassButton_dove(p); };
    m.q = [](bool left, QWidget* p) -> CCQValueButton* { return new CCQValueButton_dove(left, p); };
    return m;
}
} // namespace

CCSPlineEqPanel_dove::CCSPlineEqPanel_dove(QWidget* parent)
    : CCSPlineEqPanel_dove(doveProfile(), new CCSPlineChart_dove, "CCSPlineEqPanel_dove", doveHandles(), parent)
{ }

CCSPlineEqPanel_dove::CCSPlineEqPanel_dove(const ModelProfile& profile, ModelCurveChart* chart, const char* className,
    const CurveHandleMakers& makers, QWidget* parent)
    : ModelCurveEditor(profile, chart, className, makers, parent)
{ }
