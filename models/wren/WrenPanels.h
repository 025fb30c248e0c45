#pragma once

#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelPopups.h"

// The Wren interface's output area: the shared strip and panel classes on the Wren profile.
class Wrenchn : public ModelChnStrip
{
    Q_OBJECT
public:
    explicit Wrenchn(QWidget* parent = nullptr);
};

using WrenDoubleChn = ModelDoubleChn;
using WrenChnPanel = ModelChnPanel;

// Three pairs (CH1/CH2 to CH5/CH6) in painted columns of a third of the width each; pairs 1 and 2
// can be bridged, pair 3 shows the fixed bridge.
class WrenAllchnPanel : public ModelAllChnPanel
{
    Q_OBJECT
public:
    explicit WrenAllchnPanel(QWidget* parent = nullptr);
};

// At most 4 of the 6 outputs as sub-woofer channels.
class WrenBassSetting : public ModelBassSetting
{
    Q_OBJECT
public:
    WrenBassSetting(int mask, QWidget* parent = nullptr);
};

// 6 outputs x 8 sources.
class WrenInputVol : public ModelInputVol
{
    Q_OBJECT
public:
    WrenInputVol(int source, QWidget* parent = nullptr);
};
