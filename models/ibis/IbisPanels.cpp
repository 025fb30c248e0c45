#include "models/ibis/IbisPanels.h"

Ibischn::Ibischn(IbisMode mode, QWidget* parent)
    : ModelChnStrip(ibisProfile(mode), parent)
{ }

IbisAllChnsPanel::IbisAllChnsPanel(IbisMode mode, QWidget* parent)
    : ModelAllChnPanel(ibisProfile(mode), parent, [mode](QWidget* p) -> ModelChnStrip* { return new Ibischn(mode, p); })
{ }

IbisBassSetting::IbisBassSetting(int mask, QWidget* parent)
    : ModelBassSetting(ibisProfile(), mask, parent)
{ }

IbisInputVol::IbisInputVol(int source, QWidget* parent)
    : ModelInputVol(ibisProfile(), source, parent)
{ }

namespace {
// The scene-and-misc panel opens the same two popups for Ibis, Lark and Stilt.
const bool ibisPopupsRegistered = registerModelPopups<IbisBassSetting, IbisInputVol>(ibisProfile());
} // namespace
