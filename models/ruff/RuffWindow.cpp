/*
 * Assembles the Ruff main window from its profile, output panel and curve editor, and starts the
 * link after the panels are attached. Scene reload and reset go to the shared handler for 16
 * channels, the profile's output count.
 */
#include "models/ruff/RuffWindow.h"

#include "device/ModelFlags.h"
#include "models/common/CommonUIHandler.h"
#include "models/ruff/CCSPlineEqPanel_ruff.h"
#include "models/ruff/RuffPanels.h"
#include "models/ruff/RuffProfile.h"
#include "shell/ModelWindowFactory.h"

#include <QDebug>

RuffWindow::RuffWindow(QWidget* parent)
    : ModelWindow(ruffProfile(), parent)
{
    auto* allChannels = new RuffAllChnPanel(this);
    attachModelPanels(allChannels, new CCSPlineEqPanel_ruff(this));
    startLink();
}

RuffWindow::~RuffWindow() = default;

QStringList RuffWindow::musicSourceNames() const
{
    return {tr("高/低电平"), tr("Aux"), tr("光纤"), tr("蓝牙")};
}

void RuffWindow::reloadScene()
{
    CommonUIHandler<RuffWindow, 16>::onSceneDataReload(this);
}

void RuffWindow::resetScene()
{
    CommonUIHandler<RuffWindow, 16>::resetSceneData(this);
}

void RuffWindow::changeEvent(QEvent* event)
{
    qDebug() << "RuffWindow::changeEvent";
    // The override only adds the log line, so this call must stay for the base window to see the
    // event.
    ModelWindow::changeEvent(event);
}

DSP_REGISTER_MODEL_WINDOW(Ruff, ModelRuff, new RuffWindow(nullptr))
