#pragma once

#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelPopups.h"

// The Smew interface's output area: the shared strip and panel classes on the Smew profile.
class SmewChn : public ModelChnStrip
{
    Q_OBJECT
public:
    explicit SmewChn(QWidget* parent = nullptr);
};

using SmewDoubleChn = ModelDoubleChn;
using SmewChnPanel = ModelChnPanel;

// Seven pairs (CH1/CH2 to CH13/CH14); pairs 1 to 5 can be bridged, pairs 6 and 7 show the fixed bridge.
class SmewAllChnPanel : public ModelAllChnPanel
{
    Q_OBJECT
public:
    explicit SmewAllChnPanel(QWidget* parent = nullptr);
};

// At most 4 of the 14 outputs as sub-woofer channels; both Smew revisions open it.
class SmewBassSetting : public ModelBassSetting
{
    Q_OBJECT
public:
    SmewBassSetting(int mask, QWidget* parent = nullptr);
};

// 14 outputs x 16 sources.
class SmewInputVol : public ModelInputVol
{
    Q_OBJECT
public:
    SmewInputVol(int source, QWidget* parent = nullptr);
};
