/*
 * Puts the shared strip, panel and popup classes on the Kite profile and registers the two popups
 * during static initialisation.
 */
#include "models/kite/KitePanels.h"

#include "models/kite/KiteProfile.h"

Kitechn::Kitechn(QWidget* parent)
    : ModelChnStrip(kiteProfile(), parent)
{ }

// The lambda lets the shared panel create Kitechn strips while it knows only the base type.
KiteAllChnPanel::KiteAllChnPanel(QWidget* parent)
    : ModelAllChnPanel(kiteProfile(), parent, [](QWidget* p) -> ModelChnStrip* { return new Kitechn(p); })
{ }

KiteBassSetting::KiteBassSetting(int mask, QWidget* parent)
    : ModelBassSetting(kiteProfile(), mask, parent)
{ }

KiteInputVol::KiteInputVol(int source, QWidget* parent)
    : ModelInputVol(kiteProfile(), source, parent)
{ }

namespace {
// The scene-and-misc panel opens Kite's popups through its table.
const bool kitePopupsRegistered = registerModelPopups<KiteBassSetting, KiteInputVol>(kiteProfile());
} // namespace
