#include "models/smewv2/Smewv2Panels.h"

#include "models/smewv2/Smewv2Profile.h"

Smewv2Chn::Smewv2Chn(QWidget* parent)
    : ModelChnStrip(smewv2Profile(), parent)
{ }

Smewv2AllChnPanel::Smewv2AllChnPanel(QWidget* parent)
    : ModelAllChnPanel(smewv2Profile(), parent, [](QWidget* p) -> ModelChnStrip* { return new Smewv2Chn(p); })
{ }

Smewv2InputVol::Smewv2InputVol(int source, QWidget* parent)
    : ModelInputVol(smewv2Profile(), source, parent)
{ }

namespace {
// Only the input mixer: the panel's table serves both revisions with the first one's sub-woofer popup.
const bool smewv2PopupsRegistered = [] {
    registerProfilePopups(smewv2Profile(), {}, [](int source) -> ModelInputVol* { return new Smewv2InputVol(source); });
    return true;
}();
} // namespace
