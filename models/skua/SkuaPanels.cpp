/*
 * Puts the shared strip, panel and popup classes on the Skua profile and registers both popups
 * during static initialisation.
 */
#include "models/skua/SkuaPanels.h"

#include "models/skua/SkuaProfile.h"

Skuachn::Skuachn(QWidget* parent)
    : ModelChnStrip(skuaProfile(), parent)
{ }

// The shared panel calls this factory for its strips, so they are Skuachn objects rather than
// plain base strips.
SkuaAllChnPanel::SkuaAllChnPanel(QWidget* parent)
    : ModelAllChnPanel(skuaProfile(), parent, [](QWidget* p) -> ModelChnStrip* { return new Skuachn(p); })
{ }

SkuaBassSetting::SkuaBassSetting(int mask, QWidget* parent)
    : ModelBassSetting(skuaProfile(), mask, parent)
{ }

SkuaInputVol::SkuaInputVol(int source, QWidget* parent)
    : ModelInputVol(skuaProfile(), source, parent)
{ }

namespace {
// The scene-and-misc panel opens Skua's popups through its table.
const bool skuaPopupsRegistered = registerModelPopups<SkuaBassSetting, SkuaInputVol>(skuaProfile());
} // namespace
