#pragma once

#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelPopups.h"

// The Kite interface's output area: the shared strip and panel classes on the Kite profile.
class Kitechn : public ModelChnStrip
{
    Q_OBJECT
public:
    explicit Kitechn(QWidget* parent = nullptr);
};

using KiteDoubleChn = ModelDoubleChn;
using KiteChnPanel = ModelChnPanel;

// Five pairs (CH1/CH2 to CH9/CH10); pairs 1 to 4 can be bridged, pair 5 shows the fixed bridge.
class KiteAllChnPanel : public ModelAllChnPanel
{
    Q_OBJECT
public:
    explicit KiteAllChnPanel(QWidget* parent = nullptr);
};

// At most 4 of the 10 outputs as sub-woofer channels.
class KiteBassSetting : public ModelBassSetting
{
    Q_OBJECT
public:
    KiteBassSetting(int mask, QWidget* parent = nullptr);
};

// 10 outputs x 14 sources.
class KiteInputVol : public ModelInputVol
{
    Q_OBJECT
public:
    KiteInputVol(int source, QWidget* parent = nullptr);
};
