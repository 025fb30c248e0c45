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
// The scene-and-misc panel opens Smew's popups through its table.
const bool smewPopupsRegistered = [] {
    registerProfilePopups(
        smewProfile(), [](int mask) -> ModelBassSetting* { return new SmewBassSetting(mask); },
        [](int source) -> ModelInputVol* { return new SmewInputVol(source); });
    return true;
}();
} // namespace
