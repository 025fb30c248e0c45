/*
 * Binds the shared strip, panel and popup classes to the Dove profile, and registers the two
 * popups for that profile during static initialisation.
 */
#include "models/dove/DovePanels.h"

#include "models/dove/DoveProfile.h"

Dovechn::Dovechn(QWidget* parent)
    : ModelChnStrip(doveProfile(), parent)
{ }

// The shared panel creates its strips through this function, which is what makes them Dovechn.
DoveAllChnPanel::DoveAllChnPanel(QWidget* parent)
    : ModelAllChnPanel(doveProfile(), parent, [](QWidget* p) -> ModelChnStrip* { return new Dovechn(p); })
{ }

DoveBassSetting::DoveBassSetting(int mask, QWidget* parent)
    : ModelBassSetting(doveProfile(), mask, parent)
{ }

DoveInputVol::DoveInputVol(int source, QWidget* parent)
    : ModelInputVol(doveProfile(), source, parent)
{ }

namespace {
// The scene-and-misc panel opens Dove's popups through its table.
const bool dovePopupsRegistered = registerModelPopups<DoveBassSetting, DoveInputVol>(doveProfile());
} // namespace
