/*
 * Binds the shared curve chart and curve editor to the Ruff profile; the editor's constructor also
 * creates the chart it works with.
 */
#include "models/ruff/CCSPlineEqPanel_ruff.h"

#include "models/ruff/RuffProfile.h"

CCSPlineChart_ruff::CCSPlineChart_ruff(QWidget* parent)
    : ModelCurveChart(ruffProfile(), "CCSPlineChart_ruff", parent)
{ }

CCSPlineEqPanel_ruff::CCSPlineEqPanel_ruff(QWidget* parent)
    : ModelCurveEditor(ruffProfile(), new CCSPlineChart_ruff, "CCSPlineEqPanel_ruff",
        curveHandles<CCDragButton_ruff, CCPassButton_ruff, CCQValueButton_ruff>(), parent)
{ }
