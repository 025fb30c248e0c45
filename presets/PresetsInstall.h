#pragma once

// Installs the preset dialog and the settings dialog behind the title bar's buttons (the shell's factories of
// CCPopSceneBase and CCIbisConfigBase). The program calls it once at start-up.
void installPresetDialogs();
