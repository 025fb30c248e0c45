/*
 * Ties the second-revision Smew profile to its window, with its own strip panel but the first
 * revision's curve editor. Scene reload and reset go to the shared handler, instantiated for
 * fourteen outputs.
 */
#include "models/smewv2/Smewv2Window.h"

#include "device/ModelFlags.h"
#include "models/common/CommonUIHandler.h"
#include "models/smew/CCSPlineEqPanel_smew.h"
#include "models/smew/SmewWindow.h"
#include "models/smewv2/Smewv2Panels.h"
#include "models/smewv2/Smewv2Profile.h"
#include "shell/ModelWindowFactory.h"

Smewv2Window::Smewv2Window(QWidget* parent)
    : ModelWindow(smewv2Profile(), parent)
{
    attachModelPanels(new Smewv2AllChnPanel(this), new CCSPlineEqPanel_smew(this));
    startLink();
}

Smewv2Window::~Smewv2Window() = default;

QStringList Smewv2Window::musicSourceNames() const
{
    // Coaxial goes last, at index 4, matching the group the profile appends; there
    // musicSourceCodes maps index 4 to code 5.
    return SmewWindow::sourceNames() << tr("同轴");
}

void Smewv2Window::reloadScene()
{
    CommonUIHandler<Smewv2Window, 14>::onSceneDataReload(this);
}

void Smewv2Window::resetScene()
{
    CommonUIHandler<Smewv2Window, 14>::resetSceneData(this);
}

DSP_REGISTER_MODEL_WINDOW(SmewV2, ModelSmewV2, new Smewv2Window(nullptr))
