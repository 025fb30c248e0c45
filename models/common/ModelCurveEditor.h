#pragma once

#include "eq/CCSPlineEqPanel.h"
#include "models/common/ModelProfile.h"

#include <functional>

// The curve-editor family on a model's profile: its channels, bridgeable pairs and link words.
CurveEditorConfig curveEditorConfig(const ModelProfile& profile);

// The chart of a model's editor.
class ModelCurveChart : public CCSPlineChartBase
{
    Q_OBJECT
public:
    ModelCurveChart(const ModelProfile& profile, const char* className, QWidget* parent = nullptr);
};

// The handle classes a model's editor is built with; empty makers give the family's own.
struct CurveHandleMakers
{
    std::function<CCDragButton*(QWidget* parent)> band;
    std::function<CCPassButton*(QWidget* parent)> pass;
    std::function<CCQValueButton*(bool left, QWidget* parent)> q;
};

// The makers of a model's own handle classes.
template <class Drag, class Pass, class Q> CurveHandleMakers curveHandles()
{
    CurveHandleMakers m;
    m.band = [](QWidget* p) -> CCDragButton* { return new Drag(p); };
    m.pass = [](QWidget* p) -> CCPassButton* { return new Pass(p); };
    m.q = [](bool left, QWidget* p) -> CCQValueButton* { return new Q(left, p); };
    return m;
}

// A model's editor. Its onChannelChange takes the all-channel panel's 1-based channel; its chart's ties
// come from the window (CCSPlineChartBase::setTies).
class ModelCurveEditor : public CCSPlineEqPanelBase
{
    Q_OBJECT
public:
    ModelCurveEditor(const ModelProfile& profile, ModelCurveChart* chart, const char* className,
        const CurveHandleMakers& makers, QWidget* parent = nullptr);

    const ModelProfile& profile() const { return m_profile; }

protected:
    CCDragButton* makeBandButton() override;
    CCPassButton* makePassButton() override;
    CCQValueButton* makeQButton(bool left) override;

private:
    const ModelProfile& m_profile;
    CurveHandleMakers m_makers;
};
