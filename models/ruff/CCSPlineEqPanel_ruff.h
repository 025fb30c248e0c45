/*
 * Declares the Ruff chart, editor and three handle types. The handles only inherit their base
 * constructors, but Q_OBJECT gives each its own class name, which Qt style sheet selectors can
 * match.
 */
#pragma once

#include "models/common/ModelCurveEditor.h"

// The Ruff curve editor: sixteen channels, pairs 1 to 6 bridgeable, sixteen link words.
class CCDragButton_ruff : public CCDragButton
{
    Q_OBJECT
public:
    using CCDragButton::CCDragButton;
};

class CCPassButton_ruff : public CCPassButton
{
    Q_OBJECT
public:
    using CCPassButton::CCPassButton;
};

class CCQValueButton_ruff : public CCQValueButton
{
    Q_OBJECT
public:
    using CCQValueButton::CCQValueButton;
};

class CCSPlineChart_ruff : public ModelCurveChart
{
    Q_OBJECT
public:
    explicit CCSPlineChart_ruff(QWidget* parent = nullptr);
};

// Callers pass just a parent; the constructor supplies the profile, chart and handles.
class CCSPlineEqPanel_ruff : public ModelCurveEditor
{
    Q_OBJECT
public:
    explicit CCSPlineEqPanel_ruff(QWidget* parent = nullptr);
};
