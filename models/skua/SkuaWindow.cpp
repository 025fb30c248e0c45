/*
 * Ties the Skua profile to its window: the constructor attaches the strip panel and the curve
 * editor, then starts the link. Scene reload and reset go to the shared handler, instantiated for
 * this class and nine outputs.
 */
#include "models/skua/SkuaWindow.h"

#include "device/ModelFlags.h"
#include "models/common/CommonUIHandler.h"
#include "models/skua/CCSPlineEqPanel_skua.h"
#include "models/skua/SkuaPanels.h"
#include "models/skua/SkuaProfile.h"
#include "shell/ModelWindowFactory.h"

SkuaWindow::SkuaWindow(QWidget* parent)
    : ModelWindow(skuaProfile(), parent)
{
    attachModelPanels(new SkuaAllChnPanel(this), new CCSPlineEqPanel_skua(this));
    startLink();
}

SkuaWindow::~SkuaWindow() = default;

QStringList SkuaWindow::musicSourceNames() const
{
    return {tr("高电平"), tr("Aux"), tr("光纤"), tr("蓝牙")};
}

void SkuaWindow::reloadScene()
{
    // The 9 repeats the profile's outputs; change both together.
    CommonUIHandler<SkuaWindow, 9>::onSceneDataReload(this);
}

void SkuaWindow::resetScene()
{
    CommonUIHandler<SkuaWindow, 9>::resetSceneData(this);
}

DSP_REGISTER_MODEL_WINDOW(Skua, ModelSkua, new SkuaWindow(nullptr))
