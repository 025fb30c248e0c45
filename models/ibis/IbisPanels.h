#pragma once

#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelPopups.h"
#include "models/ibis/IbisProfile.h"

// The Ibis window's output area: the shared strip and panel classes on the profile of its mode.
class Ibischn : public ModelChnStrip
{
    Q_OBJECT
public:
    explicit Ibischn(IbisMode mode, QWidget* parent = nullptr);
};

using IbisDoubleChn = ModelDoubleChn;
using IbisChnPanel = ModelChnPanel;

// Four pairs (CH1/CH2 to CH7/CH8) in four painted columns; the mode decides which can be bridged.
class IbisAllChnsPanel : public ModelAllChnPanel
{
    Q_OBJECT
public:
    explicit IbisAllChnsPanel(IbisMode mode, QWidget* parent = nullptr);
};

// At most 4 of the 8 outputs as sub-woofer channels (all three modes).
class IbisBassSetting : public ModelBassSetting
{
    Q_OBJECT
public:
    IbisBassSetting(int mask, QWidget* parent = nullptr);
};

// 8 outputs x 12 sources.
class IbisInputVol : public ModelInputVol
{
    Q_OBJECT
public:
    IbisInputVol(int source, QWidget* parent = nullptr);
};
