/*
 * Puts the Dove chart and editor on the Osprey profile through their constructors that take a
 * profile and a name, adding Osprey's handle classes.
 */
#include "models/osprey/CCSPlineEqPanel_osprey.h"

#include "models/osprey/OspreyProfile.h"

CCSPlineChart_osprey::CCSPlineChart_osprey(QWidget* parent)
    : CCSPlineChart_dove(ospreyProfile(), "CCSPlineChart_osprey", parent)
{ }

CCSPlineEqPanel_osprey::CCSPlineEqPanel_osprey(QWidget* parent)
    : CCSPlineEqPanel_dove(ospreyProfile(), new CCSPlineChart_osprey, "CCSPlineEqPanel_osprey",
        curveHandles<CCDragButton_osprey, CCPassButton_osprey, CCQValueButton_osprey>(), parent)
{ }
