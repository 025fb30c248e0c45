#pragma once

#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelPopups.h"

// The Skua interface's output area: the shared strip and panel classes on the Skua profile.
class Skuachn : public ModelChnStrip
{
    Q_OBJECT
public:
    explicit Skuachn(QWidget* parent = nullptr);
};

using SkuaDoubleChn = ModelDoubleChn;
using SkuaChnPanel = ModelChnPanel;

// Five pairs: CH1/CH2 to CH7/CH8 and CH9 alone, half as wide; pairs 1 and 2 can be bridged, the
// others show no bridge button.
class SkuaAllChnPanel : public ModelAllChnPanel
{
    Q_OBJECT
public:
    explicit SkuaAllChnPanel(QWidget* parent = nullptr);
};

// At most 4 of the 9 outputs as sub-woofer channels.
class SkuaBassSetting : public ModelBassSetting
{
    Q_OBJECT
public:
    SkuaBassSetting(int mask, QWidget* parent = nullptr);
};

// 9 outputs x 10 sources.
class SkuaInputVol : public ModelInputVol
{
    Q_OBJECT
public:
    SkuaInputVol(int source, QWidget* parent = nullptr);
};
