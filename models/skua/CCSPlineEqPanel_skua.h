/*
 * Declares the Skua chart, editor and handle types on top of the shared ones. The three handles
 * add no behaviour; Q_OBJECT gives them distinct meta-objects, so className() tells them from
 * other models' handles.
 */
#pragma once

#include "models/common/ModelCurveEditor.h"

// The Skua curve editor: nine channels, pairs 1 and 2 bridgeable, nine link words.
class CCDragButton_skua : public CCDragButton
{
    Q_OBJECT
public:
    using CCDragButton::CCDragButton;
};

class CCPassButton_skua : public CCPassButton
{
    Q_OBJECT
public:
    using CCPassButton::CCPassButton;
};

class CCQValueButton_skua : public CCQValueButton
{
    Q_OBJECT
public:
    using CCQValueButton::CCQValueButton;
};

class CCSPlineChart_skua : public ModelCurveChart
{
    Q_OBJECT
public:
    explicit CCSPlineChart_skua(QWidget* parent = nullptr);
};

class CCSPlineEqPanel_skua : public ModelCurveEditor
{
    Q_OBJECT
public:
    explicit CCSPlineEqPanel_skua(QWidget* parent = nullptr);
};
