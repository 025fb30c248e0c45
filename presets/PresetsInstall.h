#pragma once

// Installs what the lower layers show through this library, once at start-up: the preset dialog and the
// settings dialog behind the title bar's buttons (the shell's factories of CCPopSceneBase and CCIbisConfigBase),
// and the device link's popups (its DeviceUiHooks: the saved and deleted notices, message boxes and the password
// box of a locked preset).
void installPresetDialogs();
