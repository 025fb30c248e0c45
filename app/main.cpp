#include "presets/PresetsInstall.h"
#include "shell/Startup.h"

int main(int argc, char* argv[])
{
    installPresetDialogs(); // the dialogs and popups the lower layers reach through hooks
    return runDspTuner(argc, argv);
}
