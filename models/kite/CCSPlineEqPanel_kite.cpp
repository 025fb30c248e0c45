/*
 * Binds the shared curve chart and curve editor to the Kite profile, passing Kite's own three
 * handle classes as template arguments.
 */
#include "models/kite/CCSPlineEqPanel_kite.h"

#include "models/kite/KiteProfile.h"

CCSPlineChart_kite::CCSPlineChart_kite(QWidget* parent)
    : ModelCurveChart(kiteProfile(), "CCSPlineChart_kite", parent)
{ }

CCSPlineEqPanel_kite::CCSPlineEqPanel_kite(QWidget* parent)
    : ModelCurveEditor(kiteProfile(), new CCSPlineChart_kite, "CCSPlineEqPanel_kite",
        curveHandles<CCDragButton_kite, CCPassButton_kite, CCQValueButton_kite>(), parent)
{ }
