#pragma once

#include "models/common/ModelCurveEditor.h"

// The Dove curve editor: twelve channels, pairs 1 to 4 bridgeable, twelve link words. The Osprey
// editor runs the same code on its own profile.
class CCDragButton_dove : public CCDragButton
{
    Q_OBJECT
public:
    using CCDragButton::CCDragButton;
};

class CCPassButton_dove : public CCPassButton
{
    Q_OBJECT
public:
    using CCPassButton::CCPassButton;
};

class CCQValueButton_dove : public CCQValueButton
{
    Q_OBJECT
public:
    using CCQValueButton::CCQValueButton;
};

class CCSPlineChart_dove : public ModelCurveChart
{
    Q_OBJECT
public:
    explicit CCSPlineChart_dove(QWidget* parent = nullptr);

protected:
    CCSPlineChart_dove(const ModelProfile& profile, const char* className, QWidget* parent);
};

class CCSPlineEqPanel_dove : public ModelCurveEditor
{
    Q_OBJECT
public:
    explicit CCSPlineEqPanel_dove(QWidget* parent = nullptr);

protected:
    CCSPlineEqPanel_dove(const ModelProfile& profile, ModelCurveChart* chart, const char* className,
        const CurveHandleMakers& makers, QWidget* parent);
};
