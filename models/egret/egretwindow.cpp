/*
 * Puts the Egret window together from its own channel panel and the Kite curve editor, then starts
 * the link once both are attached. Scene reloads and resets go on to CommonUIHandler with the
 * output count 10, which has to match the profile.
 */
#include "models/egret/egretwindow.h"

#include "device/ModelFlags.h"
#include "models/common/CommonUIHandler.h"
#include "models/egret/EgretPanels.h"
#include "models/egret/EgretProfile.h"
#include "models/kite/CCSPlineEqPanel_kite.h"
#include "shell/ModelWindowFactory.h"

egretwindow::egretwindow(QWidget* parent)
    : ModelWindow(egretProfile(), parent)
{
    auto* allChannels = new Egretallchnpanel(this);
    attachModelPanels(allChannels, new CCSPlineEqPanel_kite(this));
    startLink();
}

egretwindow::~egretwindow() = default;

QStringList egretwindow::musicSourceNames() const
{
    return {tr("高/低电平"), tr("Aux"), tr("光纤"), tr("蓝牙")};
}

void egretwindow::rewriteUpgradeIdentity(QString& did, QString& ver) const
{
    // Upper-cased before the comparison: a lower-case "v" must not sort above "V4.2.6".
    did = did.toUpper();
    // In a plain string comparison "v4.2.5" would rank above "V4.2.6", since lower-case letters
    // have higher codes than upper-case ones.
    ver = ver.toUpper();
}

void egretwindow::reloadScene()
{
    CommonUIHandler<egretwindow, 10>::onSceneDataReload(this);
}

void egretwindow::resetScene()
{
    CommonUIHandler<egretwindow, 10>::resetSceneData(this);
}

DSP_REGISTER_MODEL_WINDOW(Egret, ModelEgret, new egretwindow(nullptr))
