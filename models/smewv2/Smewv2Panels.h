#pragma once

#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelPopups.h"

// The output area of the Smew second revision: the shared strip and panel classes on its profile
// (22 sources with the coaxial pair).
class Smewv2Chn : public ModelChnStrip
{
    Q_OBJECT
public:
    explicit Smewv2Chn(QWidget* parent = nullptr);
};

using Smewv2DoubleChn = ModelDoubleChn;
using Smewv2ChnPanel = ModelChnPanel;

// Seven pairs; pairs 1 to 5 can be bridged.
class Smewv2AllChnPanel : public ModelAllChnPanel
{
    Q_OBJECT
public:
    explicit Smewv2AllChnPanel(QWidget* parent = nullptr);
};

// 14 outputs x 22 sources.
class Smewv2InputVol : public ModelInputVol
{
    Q_OBJECT
public:
    Smewv2InputVol(int source, QWidget* parent = nullptr);
};
