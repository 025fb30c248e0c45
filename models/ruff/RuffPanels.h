#pragma once

#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelPopups.h"

// The Ruff interface's output area: the shared strip and panel classes on the Ruff profile.
class RuffChn : public ModelChnStrip
{
    Q_OBJECT
public:
    explicit RuffChn(QWidget* parent = nullptr);
};

using RuffDoubleChn = ModelDoubleChn;
using RuffChnPanel = ModelChnPanel;

// Eight pairs (CH1/CH2 to CH15/CH16) in a scrolling row; pairs 1 to 6 can be bridged.
class RuffAllChnPanel : public ModelAllChnPanel
{
    Q_OBJECT
public:
    explicit RuffAllChnPanel(QWidget* parent = nullptr);
};

// At most 4 of the 16 outputs as sub-woofer channels.
class RuffBassSetting : public ModelBassSetting
{
    Q_OBJECT
public:
    RuffBassSetting(int mask, QWidget* parent = nullptr);
};

// 16 outputs x 18 sources.
class RuffInputVol : public ModelInputVol
{
    Q_OBJECT
public:
    RuffInputVol(int source, QWidget* parent = nullptr);
};
