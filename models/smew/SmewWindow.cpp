/*
 * Ties the first-revision Smew profile to its window: the constructor attaches the strip panel and
 * curve editor, then starts the link. Scene work goes to the shared handler, instantiated for
 * fourteen outputs.
 */
#include "models/smew/SmewWindow.h"

#include "device/ModelFlags.h"
#include "models/common/CommonUIHandler.h"
#include "models/smew/CCSPlineEqPanel_smew.h"
#include "models/smew/SmewPanels.h"
#include "models/smew/SmewProfile.h"
#include "shell/ModelWindowFactory.h"

SmewWindow::SmewWindow(QWidget* parent)
    : ModelWindow(smewProfile(), parent)
{
    attachModelPanels(new SmewAllChnPanel(this), new CCSPlineEqPanel_smew(this));
    startLink();
}

SmewWindow::~SmewWindow() = default;

// Static, so that Smewv2Window can extend the same list without a SmewWindow object.
QStringList SmewWindow::sourceNames()
{
    return {tr("高/低电平"), tr("Aux"), tr("光纤"), tr("蓝牙")};
}

QStringList SmewWindow::musicSourceNames() const
{
    return sourceNames();
}

void SmewWindow::reloadScene()
{
    CommonUIHandler<SmewWindow, 14>::onSceneDataReload(this);
}

void SmewWindow::resetScene()
{
    CommonUIHandler<SmewWindow, 14>::resetSceneData(this);
}

DSP_REGISTER_MODEL_WINDOW(Smew, ModelSmew, new SmewWindow(nullptr))
