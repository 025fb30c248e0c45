#pragma once

#include "eq/CCSPlineEqPanel.h"
#include "models/common/ModelProfile.h"

// The base 8-output curve editor, tied only by the pairs the window's mode can bridge: a stored
// bridge of a pair the mode cannot bridge draws nothing across that pair.
class IbisSplineChart : public CCSPlineChart
{
    Q_OBJECT
public:
    explicit IbisSplineChart(const ModelProfile& profile, QWidget* parent = nullptr);
};

class IbisSplineEqPanel : public CCSPlineEqPanel
{
    Q_OBJECT
public:
    explicit IbisSplineEqPanel(const ModelProfile& profile, QWidget* parent = nullptr);
};
