/*
 * Binds the shared strip, panel and input mixer to the Egret profile, and registers this model's
 * popups during static initialisation.
 */
#include "models/egret/EgretPanels.h"

#include "models/egret/EgretProfile.h"
#include "models/kite/KitePanels.h"

Egretchn::Egretchn(QWidget* parent)
    : ModelChnStrip(egretProfile(), parent)
{ }

Egretallchnpanel::Egretallchnpanel(QWidget* parent)
    : ModelAllChnPanel(egretProfile(), parent, [](QWidget* p) -> ModelChnStrip* { return new Egretchn(p); })
{ }

Egretinputvol::Egretinputvol(int source, QWidget* parent)
    : ModelInputVol(egretProfile(), source, parent)
{ }

namespace {
// The scene-and-misc panel opens Kite's sub-woofer popup and Egret's input mixer for this model.
const bool egretPopupsRegistered = [] {
    // The two popups come from different models, so each gets its own maker function; both build
    // the popup without passing a parent.
    registerProfilePopups(
        egretProfile(), [](int mask) -> ModelBassSetting* { return new KiteBassSetting(mask); },
        [](int source) -> ModelInputVol* { return new Egretinputvol(source); });
    return true;
}();
} // namespace
