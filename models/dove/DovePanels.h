#pragma once

#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelPopups.h"

// The Dove interface's output area: the shared strip and panel classes on the Dove profile.
class Dovechn : public ModelChnStrip
{
    Q_OBJECT
public:
    explicit Dovechn(QWidget* parent = nullptr);
};

using DoveDoubleChn = ModelDoubleChn;
using DoveChnPanel = ModelChnPanel;

// Six pairs (CH1/CH2 to CH11/CH12); pairs 1 to 4 can be bridged, pairs 5 and 6 show the fixed bridge.
class DoveAllChnPanel : public ModelAllChnPanel
{
    Q_OBJECT
public:
    explicit DoveAllChnPanel(QWidget* parent = nullptr);
};

// At most 4 of the 12 outputs as sub-woofer channels.
class DoveBassSetting : public ModelBassSetting
{
    Q_OBJECT
public:
    DoveBassSetting(int mask, QWidget* parent = nullptr);
};

// 12 outputs x 14 sources.
class DoveInputVol : public ModelInputVol
{
    Q_OBJECT
public:
    DoveInputVol(int source, QWidget* parent = nullptr);
};
