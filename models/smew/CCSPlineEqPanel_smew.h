#pragma once

#include "models/common/ModelCurveEditor.h"

// The Smew curve editor, which both Smew revisions use: fourteen channels, pairs 1 to 5
// bridgeable, fourteen link words.
class CCDragButton_smew : public CCDragButton
{
    Q_OBJECT
public:
    using CCDragButton::CCDragButton;
};

class CCPassButton_smew : public CCPassButton
{
    Q_OBJECT
public:
    using CCPassButton::CCPassButton;
};

class CCQValueButton_smew : public CCQValueButton
{
    Q_OBJECT
public:
    using CCQValueButton::CCQValueButton;
};

class CCSPlineChart_smew : public ModelCurveChart
{
    Q_OBJECT
public:
    explicit CCSPlineChart_smew(QWidget* parent = nullptr);
};

class CCSPlineEqPanel_smew : public ModelCurveEditor
{
    Q_OBJECT
public:
    explicit CCSPlineEqPanel_smew(QWidget* parent = nullptr);
};
