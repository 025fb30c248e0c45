/*
 * Puts the shared strip, panel and popup classes on the Ruff profile.
 */
#include "models/ruff/RuffPanels.h"

#include "models/ruff/RuffProfile.h"

RuffChn::RuffChn(QWidget* parent)
    : ModelChnStrip(ruffProfile(), parent)
{ }

RuffAllChnPanel::RuffAllChnPanel(QWidget* parent)
    : ModelAllChnPanel(ruffProfile(), parent, [](QWidget* p) -> ModelChnStrip* { return new RuffChn(p); })
{ }

RuffBassSetting::RuffBassSetting(int mask, QWidget* parent)
    : ModelBassSetting(ruffProfile(), mask, parent)
{ }

RuffInputVol::RuffInputVol(int source, QWidget* parent)
    : ModelInputVol(ruffProfile(), source, parent)
{ }

namespace {
// Initialising this constant is what runs the registration; the call to ruffProfile() builds the
// profile if nothing has done so yet.
const bool ruffPopupsRegistered = registerModelPopups<RuffBassSetting, RuffInputVol>(ruffProfile());
} // namespace
