#include "presets/PresetsInstall.h"

#include "presets/CCIbisConfig.h"
#include "presets/CCPopScene.h"

void installPresetDialogs()
{
    CCPopSceneBase::setFactory([](QWidget* parent) -> CCPopSceneBase* { return new CCPopScene(parent); });
    CCIbisConfigBase::setFactory(
        [](QWidget* parent, bool online) -> CCIbisConfigBase* { return new CCIbisConfig(parent, online); });
}
