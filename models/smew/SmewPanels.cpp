#include "models/smew/SmewPanels.h"

#include "models/smew/SmewProfile.h"

SmewChn::SmewChn(QWidget* parent)
    : ModelChnStrip(smewProfile(), parent)
{ }

SmewAllChnPanel::SmewAllChnPanel(QWidget* parent)
    : ModelAllChnPanel(smewProfile(), parent, [](QWidget* p) -> ModelChnStrip* { return new SmewChn(p); })
{ }

SmewBassSetting::SmewBassSetting(int mask, QWidget* parent)
    : ModelBassSetting(smewProfile(), mask, parent)
{ }

SmewInputVol::SmewInputVol(int source, QWidget* parent)
    : ModelInputVol(smewProfile(), source, parent)
{ }

namespace {
// The scene-and-misc panel opens Smew's popups through its table; the second revision's window
// opens the same sub-woofer popup.
const bool smewPopupsRegistered = registerModelPopups<SmewBassSetting, SmewInputVol>(smewProfile());
} // namespace
