/*
 * Gives the shared curve chart, editor and handle buttons Wren class names of their own. The
 * handles inherit their constructors and add no behaviour; the chart and editor differ from their
 * bases just in the profile their constructors pass.
 */
#pragma once

#include "models/common/ModelCurveEditor.h"

// The Wren curve editor: six channels, pairs 1 and 2 bridgeable, six link words.
class CCDragButton_wren : public CCDragButton
{
    Q_OBJECT
public:
    using CCDragButton::CCDragButton;
};

class CCPassButton_wren : public CCPassButton
{
    Q_OBJECT
public:
    using CCPassButton::CCPassButton;
};

class CCQValueButton_wren : public CCQValueButton
{
    Q_OBJECT
public:
    using CCQValueButton::CCQValueButton;
};

class CCSPlineChart_wren : public ModelCurveChart
{
    Q_OBJECT
public:
    explicit CCSPlineChart_wren(QWidget* parent = nullptr);
};

class CCSPlineEqPanel_wren : public ModelCurveEditor
{
    Q_OBJECT
public:
    explicit CCSPlineEqPanel_wren(QWidget* parent = nullptr);
};
