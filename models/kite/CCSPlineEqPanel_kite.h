#pragma once

#include "models/common/ModelCurveEditor.h"

// The Kite curve editor (also Egret's): ten channels, pairs 1 to 4 bridgeable, ten link words.
class CCDragButton_kite : public CCDragButton
{
    Q_OBJECT
public:
    using CCDragButton::CCDragButton;
};

class CCPassButton_kite : public CCPassButton
{
    Q_OBJECT
public:
    using CCPassButton::CCPassButton;
};

class CCQValueButton_kite : public CCQValueButton
{
    Q_OBJECT
public:
    using CCQValueButton::CCQValueButton;
};

class CCSPlineChart_kite : public ModelCurveChart
{
    Q_OBJECT
public:
    explicit CCSPlineChart_kite(QWidget* parent = nullptr);
};

class CCSPlineEqPanel_kite : public ModelCurveEditor
{
    Q_OBJECT
public:
    explicit CCSPlineEqPanel_kite(QWidget* parent = nullptr);
};
