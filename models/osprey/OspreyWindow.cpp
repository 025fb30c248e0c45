/*
 * Assembles the Osprey main window from its profile, output panel and curve editor, then starts
 * the link. Scene reload and reset go to the shared handler, instantiated for 12 channels.
 */
#include "models/osprey/OspreyWindow.h"

#include "device/ModelFlags.h"
#include "models/common/CommonUIHandler.h"
#include "models/osprey/CCSPlineEqPanel_osprey.h"
#include "models/osprey/OspreyPanels.h"
#include "models/osprey/OspreyProfile.h"
#include "shell/ModelWindowFactory.h"

OspreyWindow::OspreyWindow(QWidget* parent)
    : ModelWindow(ospreyProfile(), parent)
{
    attachModelPanels(new OspreyAllchnPanel(this), new CCSPlineEqPanel_osprey(this));
    startLink();
}

OspreyWindow::~OspreyWindow() = default;

QStringList OspreyWindow::musicSourceNames() const
{
    // The order matters: low level is entry 4 and coaxial entry 5, the values OspreyInputVol
    // compares its source with when it maps rows.
    return {tr("高电平"), tr("Aux"), tr("光纤"), tr("蓝牙"), tr("低电平"), tr("同轴")};
}

void OspreyWindow::reloadScene()
{
    CommonUIHandler<OspreyWindow, 12>::onSceneDataReload(this);
}

void OspreyWindow::resetScene()
{
    CommonUIHandler<OspreyWindow, 12>::resetSceneData(this);
}

DSP_REGISTER_MODEL_WINDOW(Osprey, ModelOsprey, new OspreyWindow(nullptr))
