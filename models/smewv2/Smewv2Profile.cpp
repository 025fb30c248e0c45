#include "models/smewv2/Smewv2Profile.h"

#include "device/ModelFlags.h"
#include "models/smew/SmewProfile.h"

#include <QCoreApplication>

const ModelProfile& smewv2Profile()
{
    static const ModelProfile profile = [] {
        ModelProfile p = smewCommonProfile(14);
        p.modelBit = ModelSmewV2;
        p.word = QStringLiteral("Smewv2");
        p.debugPrefix = QStringLiteral("Smewv2");
        using G = SourceGroup;
        p.sources += {{QT_TRANSLATE_NOOP("ModelProfile", "同左"), G::Coaxial},
            {QT_TRANSLATE_NOOP("ModelProfile", "同右"), G::Coaxial}};
        // The coaxial caption shares the Bluetooth row.
        p.captions.append({QT_TRANSLATE_NOOP("ModelProfile", "同轴:"), {G::Coaxial}, 30, 2});
        p.musicSourceGroups.append({G::Coaxial});
        // Coaxial is the worker's source 5 (4 is no source of this unit); the worker and the
        // heartbeat decoder swap optical and Bluetooth (2, 3) themselves.
        p.musicSourceCodes = {0, 1, 2, 3, 5};
        p.stripStyleSheet = QStringLiteral(
            "QFrame#spline1,#spline2,#spline3,#spline4{background-color:rgba(255,255,255,8%);}QLabel{color:rgb("
            "238,238,238);font 10px \"Microsoft YaHei\";}QToolTip{background-color:rgb(98,98,98);color:rgb(238,"
            "238,238);}");
        p.mixPopupSize = QSize(1460, 950);
        // The second revision's strips keep 5-pixel edges: (W - 20) / 2 at 5 and W / 2 + 5.
        p.doubleStripEdgeDivisor = 0;
        return p;
    }();
    return profile;
}

DSP_REGISTER_MODEL_PROFILE(SmewV2, smewv2Profile)
