#include "models/puffin/PuffinWindow.h"

#include "device/ModelFlags.h"
#include "models/common/CommonUIHandler.h"
#include "models/common/ModelCurveEditor.h"
#include "models/puffin/PuffinPanels.h"
#include "models/puffin/PuffinProfile.h"
#include "shell/ModelWindowFactory.h"

PuffinWindow::PuffinWindow(QWidget* parent)
    : ModelWindow(puffinProfile(), parent)
{
    attachModelPanels(new PuffinAllchnPanel(this),
        new ModelCurveEditor(puffinProfile(), new ModelCurveChart(puffinProfile(), "CCSPlineChart"), "CCSPlineEqPanel",
            CurveHandleMakers(), this));
    startLink();
}

PuffinWindow::~PuffinWindow() = default;

QStringList PuffinWindow::musicSourceNames() const
{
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
