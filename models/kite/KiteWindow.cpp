/*
 * Assembles the Kite main window from its profile, output panel and curve editor, and starts the
 * link once both panels are attached. Scene reload and reset are passed to the shared handler
 * template.
 */
#include "models/kite/KiteWindow.h"

#include "device/ModelFlags.h"
#include "models/common/CommonUIHandler.h"
#include "models/kite/CCSPlineEqPanel_kite.h"
#include "models/kite/KitePanels.h"
#include "models/kite/KiteProfile.h"
#include "shell/ModelWindowFactory.h"

#include <QDebug>

KiteWindow::KiteWindow(QWidget* parent)
    : ModelWindow(kiteProfile(), parent)
{
    auto* allChannels = new KiteAllChnPanel(this);
    attachModelPanels(allChannels, new CCSPlineEqPanel_kite(this));
    startLink();
}

KiteWindow::~KiteWindow() = default;

QStringList KiteWindow::musicSourceNames() const
{
    return {tr("高电平"), tr("Aux"), tr("光纤"), tr("蓝牙")};
}

void KiteWindow::reloadScene()
{
    // The channel count is a template argument fixed at compile time, so it must be kept equal to
    // outputs in kiteProfile() by hand.
    CommonUIHandler<KiteWindow, 10>::onSceneDataReload(this);
}

void KiteWindow::resetScene()
{
    CommonUIHandler<KiteWindow, 10>::resetSceneData(this);
}

DSP_REGISTER_MODEL_WINDOW(Kite, ModelKite, new KiteWindow(nullptr))
