#pragma once

#include "models/dove/CCSPlineEqPanel_dove.h"

// The Osprey curve editor: the Dove editor's code on the Osprey profile (twelve channels, no pair
// bridgeable, twelve link words).
class CCDragButton_osprey : public CCDragButton
{
    Q_OBJECT
public:
    using CCDragButton::CCDragButton;
};

class CCPassButton_osprey : public CCPassButton
{
    Q_OBJECT
public:
    using CCPassButton::CCPassButton;
};

class CCQValueButton_osprey : public CCQValueButton
{
    Q_OBJECT
public:
    using CCQValueButton::CCQValueButton;
};

class CCSPlineChart_osprey : public CCSPlineChart_dove
{
    Q_OBJECT
public:
    explicit CCSPlineChart_osprey(QWidget* parent = nullptr);
};

class CCSPlineEqPanel_osprey : public CCSPlineEqPanel_dove
{
    Q_OBJECT
public:
    explicit CCSPlineEqPanel_osprey(QWidget* parent = nullptr);
};
