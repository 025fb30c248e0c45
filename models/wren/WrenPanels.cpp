/*
 * Puts the shared strip, panel and popup classes on the Wren profile. The panel creates its strips
 * through the function it is given, and a static initialiser registers the two popup makers before
 * any window needs them.
 */
#include "models/wren/WrenPanels.h"

#include "models/wren/WrenProfile.h"

Wrenchn::Wrenchn(QWidget* parent)
    : ModelChnStrip(wrenProfile(), parent)
{ }

WrenAllchnPanel::WrenAllchnPanel(QWidget* parent)
    : ModelAllChnPanel(wrenProfile(), parent, [](QWidget* p) -> ModelChnStrip* { return new Wrenchn(p); })
{ }

WrenBassSetting::WrenBassSetting(int mask, QWidget* parent)
    : ModelBassSetting(wrenProfile(), mask, parent)
{ }

WrenInputVol::WrenInputVol(int source, QWidget* parent)
    : ModelInputVol(wrenProfile(), source, parent)
{ }

namespace {
// The scene-and-misc panel opens Wren's popups through its table.
const bool wrenPopupsRegistered = [] {
    registerProfilePopups(
        wrenProfile(), [](int mask) -> ModelBassSetting* { return new WrenBassSetting(mask); },
        [](int source) -> ModelInputVol* { return new WrenInputVol(source); });
    return true;
}();
} // namespace
