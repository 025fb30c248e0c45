/*
 * Runs the base curve editor on a given profile: the chart takes its configuration from it and the
 * panel its first selected band. Both pass on the base classes' names, not their own.
 */
#include "models/ibis/IbisCurveEditor.h"

#include "models/common/ModelCurveEditor.h"

IbisSplineChart::IbisSplineChart(const ModelProfile& profile, QWidget* parent)
    : CCSPlineChart(curveEditorConfig(profile), "CCSPlineChart", parent)
{ }

namespace {
PanelOptions ibisOptions(const ModelProfile& profile)
{
    PanelOptions o;
    o.className = "CCSPlineEqPanel";
    o.selectedBand = profile.initialSelectedBand;
    return o;
}
} // namespace

IbisSplineEqPanel::IbisSplineEqPanel(const ModelProfile& profile, QWidget* parent)
    : CCSPlineEqPanel(new IbisSplineChart(profile), ibisOptions(profile), parent)
{ }
