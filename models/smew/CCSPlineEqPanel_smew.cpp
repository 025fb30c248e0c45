/*
 * Binds the shared curve chart and editor to the Smew profile, and hands the editor Smew's own
 * handle classes for its buttons.
 */
#include "models/smew/CCSPlineEqPanel_smew.h"

#include "models/smew/SmewProfile.h"

CCSPlineChart_smew::CCSPlineChart_smew(QWidget* parent)
    : ModelCurveChart(smewProfile(), "CCSPlineChart_smew", parent)
{ }

CCSPlineEqPanel_smew::CCSPlineEqPanel_smew(QWidget* parent)
    : ModelCurveEditor(smewProfile(), new CCSPlineChart_smew, "CCSPlineEqPanel_smew",
        curveHandles<CCDragButton_smew, CCPassButton_smew, CCQValueButton_smew>(), parent)
{ }
