#pragma once

#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelPopups.h"

// The Puffin interface's output area: the shared strip and panel classes on the Puffin profile.
class Puffinchn : public ModelChnStrip
{
    Q_OBJECT
public:
    explicit Puffinchn(QWidget* parent = nullptr);
};

using PuffinDoubleChn = ModelDoubleChn;
using PuffinChnPanel = ModelChnPanel;

// Four pairs (CH1/CH2 to CH7/CH8); pairs 1 and 2 can be bridged, pairs 3 and 4 show the fixed bridge.
class PuffinAllchnPanel : public ModelAllChnPanel
{
    Q_OBJECT
public:
    explicit PuffinAllchnPanel(QWidget* parent = nullptr);
};

// At most 4 of the 8 outputs as sub-woofer channels.
class PuffinBassSetting : public ModelBassSetting
{
    Q_OBJECT
public:
    PuffinBassSetting(int mask, QWidget* parent = nullptr);
};

// 8 outputs x 8 sources.
class PuffinInputVol : public ModelInputVol
{
    Q_OBJECT
public:
    PuffinInputVol(int source, QWidget* parent = nullptr);
};
