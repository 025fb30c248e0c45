/*
 * Puts the shared strip, panel and popup classes on the Puffin profile; the popups are registered
 * during static initialisation, before any window is built.
 */
#include "models/puffin/PuffinPanels.h"

#include "models/puffin/PuffinProfile.h"

Puffinchn::Puffinchn(QWidget* parent)
    : ModelChnStrip(puffinProfile(), parent)
{ }

// The strip factory receives the parent widget from the shared panel and returns a Puffinchn as
// its base type.
PuffinAllchnPanel::PuffinAllchnPanel(QWidget* parent)
    : ModelAllChnPanel(puffinProfile(), parent, [](QWidget* p) -> ModelChnStrip* { return new Puffinchn(p); })
{ }

PuffinBassSetting::PuffinBassSetting(int mask, QWidget* parent)
    : ModelBassSetting(puffinProfile(), mask, parent)
{ }

PuffinInputVol::PuffinInputVol(int source, QWidget* parent)
    : ModelInputVol(puffinProfile(), source, parent)
{ }

namespace {
// The scene-and-misc panel opens Puffin's popups through its table.
const bool puffinPopupsRegistered = registerModelPopups<PuffinBassSetting, PuffinInputVol>(puffinProfile());
} // namespace
