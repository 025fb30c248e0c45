/*
 * Sets up the shared curve chart and editor with the Dove profile, class names and handle types.
 * The public constructors delegate to the protected ones, through which a derived class can run
 * the same code on another profile.
 */
#include "models/dove/CCSPlineEqPanel_dove.h"

#include "models/dove/DoveProfile.h"

CCSPlineChart_dove::CCSPlineChart_dove(QWidget* parent)
    : CCSPlineChart_dove(doveProfile(), "CCSPlineChart_dove", parent)
{ }

CCSPlineChart_dove::CCSPlineChart_dove(const ModelProfile& profile, const char* className, QWidget* parent)
    : ModelCurveChart(profile, className, parent)
{ }

// The chart is created without a parent, because the editor that receives it is not constructed
// yet.
CCSPlineEqPanel_dove::CCSPlineEqPanel_dove(QWidget* parent)
    : CCSPlineEqPanel_dove(doveProfile(), new CCSPlineChart_dove, "CCSPlineEqPanel_dove",
        curveHandles<CCDragButton_dove, CCPassButton_dove, CCQValueButton_dove>(), parent)
{ }

CCSPlineEqPanel_dove::CCSPlineEqPanel_dove(const ModelProfile& profile, ModelCurveChart* chart, const char* className,
    const CurveHandleMakers& makers, QWidget* parent)
    : ModelCurveEditor(profile, chart, className, makers, parent)
{ }
