/*
 * Binds the shared curve chart and curve editor to the Skua profile, with Skua's drag, pass and
 * Q-value handles as template arguments.
 */
#include "models/skua/CCSPlineEqPanel_skua.h"

#include "models/skua/SkuaProfile.h"

CCSPlineChart_skua::CCSPlineChart_skua(QWidget* parent)
    : ModelCurveChart(skuaProfile(), "CCSPlineChart_skua", parent)
{ }

CCSPlineEqPanel_skua::CCSPlineEqPanel_skua(QWidget* parent)
    : ModelCurveEditor(skuaProfile(), new CCSPlineChart_skua, "CCSPlineEqPanel_skua",
        curveHandles<CCDragButton_skua, CCPassButton_skua, CCQValueButton_skua>(), parent)
{ }
