#pragma once

#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelPopups.h"

// The Egret interface's output area: the shared strip and panel classes on the Egret profile.
class Egretchn : public ModelChnStrip
{
    Q_OBJECT
public:
    explicit Egretchn(QWidget* parent = nullptr);
};

using Egretdoublechn = ModelDoubleChn;
using Egretchnpanel = ModelChnPanel;

// Five pairs (CH1/CH2 to CH9/CH10) in a fixed-width row that scrolls; pairs 1 to 3 can be
// bridged, pairs 4 and 5 show the fixed bridge.
class Egretallchnpanel : public ModelAllChnPanel
{
    Q_OBJECT
public:
    explicit Egretallchnpanel(QWidget* parent = nullptr);
};

// 10 outputs x 12 sources. (The sub-woofer popup is Kite's.)
class Egretinputvol : public ModelInputVol
{
    Q_OBJECT
public:
    Egretinputvol(int source, QWidget* parent = nullptr);
};
