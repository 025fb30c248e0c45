#pragma once

#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelPopups.h"

// The Osprey interface's output area: the shared strip and panel classes on the Osprey profile.
class OspreyChn : public ModelChnStrip
{
    Q_OBJECT
public:
    explicit OspreyChn(QWidget* parent = nullptr);
};

using OspreyDoubleChn = ModelDoubleChn;
using OspreyPanel = ModelChnPanel;

// Six pairs (CH1/CH2 to CH11/CH12), none bridgeable: every pair shows the fixed bridge.
class OspreyAllchnPanel : public ModelAllChnPanel
{
    Q_OBJECT
public:
    explicit OspreyAllchnPanel(QWidget* parent = nullptr);
};

// At most 4 of the 12 outputs as sub-woofer channels.
class OspreyBassSetting : public ModelBassSetting
{
    Q_OBJECT
public:
    OspreyBassSetting(int mask, QWidget* parent = nullptr);
};

// 12 outputs x 14 rows. Under the low-level source rows 1 to 6 stand for the low-level inputs
// 15 to 20, under the coaxial source rows 11 and 12 for the coaxial inputs 21 and 22.
class OspreyInputVol : public ModelInputVol
{
    Q_OBJECT
public:
    // The music-source box entries whose rows stand for other inputs.
    enum { LowLevelSource = 4, CoaxialSource = 5 };

    OspreyInputVol(int source, QWidget* parent = nullptr);

protected:
    int rowInput(int row) const override;
};
