/*
 * Turns a model's profile into the settings of the shared curve chart and equalizer panel.
 * curveEditorConfig feeds the chart's base class and modelOptions the panel's, so the two families
 * need no knowledge of profiles. The editor's three make functions prefer the handle makers it was
 * given and fall back to the base class where a maker is empty.
 */
#include "models/common/ModelCurveEditor.h"

CurveEditorConfig curveEditorConfig(const ModelProfile& profile)
{
    CurveEditorConfig cfg;
    cfg.channels = profile.curveChannels > 0 ? profile.curveChannels : profile.outputs;
    cfg.bands = profile.bands;
    cfg.bandFreqs = IsoBandFreqs;
    // Entry k stands for bit k of the bridge word, so the list runs up to the last bridgeable pair.
    int last = -1;
    for (int k = 0; k < profile.pairCount(); ++k) {
        if (profile.pairBridgeable(k) && 2 * k + 1 < cfg.channels)
            last = k;
    }
    // Pairs below the last bridgeable one go in even if they cannot be bridged, or later entries
    // would slip to a wrong bit. With pairs 0 and 2 bridgeable and six channels, last is 2 and the
    // list is {0,1}, {2,3}, {4,5}.
    for (int k = 0; k <= last; ++k)
        cfg.bridgePairs.append({2 * k, 2 * k + 1});
    cfg.linkWords = profile.linkWords;
    cfg.crossover = true;
    return cfg;
}

ModelCurveChart::ModelCurveChart(const ModelProfile& profile, const char* className, QWidget* parent)
    : CCSPlineChartBase(curveEditorConfig(profile), className, parent)
{ }

namespace {
PanelOptions modelOptions(const ModelProfile& profile, const char* className)
{
    PanelOptions o;
    o.className = className;
    o.selectedBand = profile.initialSelectedBand;
    o.zeroBasedChannelSlot = false;
    return o;
}
} // namespace

ModelCurveEditor::ModelCurveEditor(const ModelProfile& profile, ModelCurveChart* chart, const char* className,
    const CurveHandleMakers& makers, QWidget* parent)
    : CCSPlineEqPanelBase(chart, modelOptions(profile, className), parent)
    , m_profile(profile)
    , m_makers(makers)
{
    // Called here because virtual calls reach this class's make functions only after the base
    // constructor has ended, and m_makers is set by then.
    finishSetup();
}

CCDragButton* ModelCurveEditor::makeBandButton()
{
    return m_makers.band ? m_makers.band(this) : CCSPlineEqPanelBase::makeBandButton();
}

CCPassButton* ModelCurveEditor::makePassButton()
{
    return m_makers.pass ? m_makers.pass(this) : CCSPlineEqPanelBase::makePassButton();
}

CCQValueButton* ModelCurveEditor::makeQButton(bool left)
{
    return m_makers.q ? m_makers.q(left, this) : CCSPlineEqPanelBase::makeQButton(left);
}
