/*
 * Ties the Wren profile to its window: the constructor attaches the strip panel and curve editor,
 * then starts the link. Scene reload and reset go to the shared handler, instantiated for six
 * outputs.
 */
#include "models/wren/WrenWindow.h"

#include "device/ModelFlags.h"
#include "models/common/CommonUIHandler.h"
#include "models/wren/CCSPlineEqPanel_wren.h"
#include "models/wren/WrenPanels.h"
#include "models/wren/WrenProfile.h"
#include "shell/ModelWindowFactory.h"

WrenWindow::WrenWindow(QWidget* parent)
    : ModelWindow(wrenProfile(), parent)
{
    auto* allChannels = new WrenAllchnPanel(this);
    attachModelPanels(allChannels, new CCSPlineEqPanel_wren(this));
    startLink();
}

WrenWindow::~WrenWindow() = default;

QStringList WrenWindow::musicSourceNames() const
{
    // No optical entry: the position in this list must match the profile's musicSourceGroups.
    return {tr("高电平"), tr("Aux"), tr("蓝牙")};
}

void WrenWindow::reloadScene()
{
    CommonUIHandler<WrenWindow, 6>::onSceneDataReload(this);
}

void WrenWindow::resetScene()
{
    CommonUIHandler<WrenWindow, 6>::resetSceneData(this);
}

DSP_REGISTER_MODEL_WINDOW(Wren, ModelWren, new WrenWindow(nullptr))
