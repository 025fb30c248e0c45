/*
 * Assembles the Puffin main window from its profile, its own output panel and the base curve
 * editor, then starts the link. Scene reload and reset go to the shared handler for 8 channels.
 */
#include "models/puffin/PuffinWindow.h"

#include "device/ModelFlags.h"
#include "eq/CCSPlineEqPanel.h"
#include "models/common/CommonUIHandler.h"
#include "models/puffin/PuffinPanels.h"
#include "models/puffin/PuffinProfile.h"
#include "shell/ModelWindowFactory.h"

PuffinWindow::PuffinWindow(QWidget* parent)
    : ModelWindow(puffinProfile(), parent)
{
    // The base 8-output editor; the window hands it only the bridge bits of pairs 1 and 2.
    attachModelPanels(new PuffinAllchnPanel(this), new CCSPlineEqPanel(this));
    startLink();
}

PuffinWindow::~PuffinWindow() = default;

QStringList PuffinWindow::musicSourceNames() const
{
    // Two entries, matching the profile's two musicSourceCodes: entry 0 has code 0, and entry 1,
    // Bluetooth, has code 3.
    return {tr("高/低电平"), tr("蓝牙")};
}

void PuffinWindow::reloadScene()
{
    CommonUIHandler<PuffinWindow, 8>::onSceneDataReload(this);
}

void PuffinWindow::resetScene()
{
    CommonUIHandler<PuffinWindow, 8>::resetSceneData(this);
}

DSP_REGISTER_MODEL_WINDOW(Puffin, ModelPuffin, new PuffinWindow(nullptr))
