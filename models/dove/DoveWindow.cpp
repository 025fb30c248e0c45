/*
 * Puts the Dove window together from the shared ModelWindow, the Dove channel panel and the Dove
 * curve editor, and registers it with the window factory. Scene reloads and resets go on to
 * CommonUIHandler.
 */
#include "models/dove/DoveWindow.h"

#include "device/ModelFlags.h"
#include "models/common/CommonUIHandler.h"
#include "models/dove/CCSPlineEqPanel_dove.h"
#include "models/dove/DovePanels.h"
#include "models/dove/DoveProfile.h"
#include "shell/ModelWindowFactory.h"

DoveWindow::DoveWindow(QWidget* parent)
    : ModelWindow(doveProfile(), parent)
{
    // Both panels are attached before the link starts, so they are in place by then.
    attachModelPanels(new DoveAllChnPanel(this), new CCSPlineEqPanel_dove(this));
    startLink();
}

DoveWindow::~DoveWindow() = default;

QStringList DoveWindow::musicSourceNames() const
{
    // The first entry stands for inputs 1 to 8, which take high- or low-level signals.
    return {tr("高/低电平"), tr("Aux"), tr("光纤"), tr("蓝牙")};
}

void DoveWindow::reloadScene()
{
    // The 12 matches the profile's output count; the two are set separately and have to be changed
    // together, here and in resetScene.
    CommonUIHandler<DoveWindow, 12>::onSceneDataReload(this);
}

void DoveWindow::resetScene()
{
    CommonUIHandler<DoveWindow, 12>::resetSceneData(this);
}

DSP_REGISTER_MODEL_WINDOW(Dove, ModelDove, new DoveWindow(nullptr))
