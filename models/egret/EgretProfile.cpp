#include "models/egret/EgretProfile.h"

#include "device/ModelFlags.h"

#include <QCoreApplication>

const ModelProfile& egretProfile()
{
    static const ModelProfile profile = [] {
        ModelProfile p;
        p.modelBit = ModelEgret;
        p.word = QStringLiteral("Egret");
        p.debugPrefix = QStringLiteral("Egret");
        p.classNames.insert(QStringLiteral("Window"), QStringLiteral("egretwindow"));
        p.classNames.insert(QStringLiteral("ChnPanel"), QStringLiteral("Egretchnpanel"));
        p.classNames.insert(QStringLiteral("AllChnPanel"), QStringLiteral("Egretallchnpanel"));
        p.classNames.insert(QStringLiteral("InputVol"), QStringLiteral("Egretinputvol"));
        p.classNames.insert(QStringLiteral("BassSetting"), QStringLiteral("KiteBassSetting"));
        p.outputs = 10;
        p.inputs = 6;
        p.bridgeablePairs = 0x07;
        setHighLowSources(p, 6, 6);
        // Three caption lines under the scroll bar's row: tight spacing keeps the last line whole.
        p.sourceRowSpacing = 1;
        p.linkWords = 10;
        p.delayGroupWords = 10;
        p.linkColors = standardLinkColors();
        // Groups 9 and 10 couple delays as 1 to 8 do: they are coloured like Kite's, not as no group.
        p.delayGroupColors = standardDelayGroupColors();
        // A member shifted along with the edited output stops at 250 samples.
        p.maxDelaySamples = 1000;
        p.maxDelayShift = 250;
        p.pairGeometry = PairGeometry::ScrollArea;
        p.pairMinWidth = 326;
        p.pairRowFixedWidth = true;
        p.pairRowWidth = 5 * 326;
        p.panelMinWidth = 1280;
        p.bridgeButtonSize = QSize(70, 20);
        p.mixPopupSize = QSize(1150, 560);
        p.mixColumnPitch = 105;
        p.curveChannels = 10;
        p.windowSize = QSize(1366, 792);
        p.windowSizeIsMinimum = true;
        p.pollIntervalMs = 10;
        return p;
    }();
    return profile;
}

DSP_REGISTER_MODEL_PROFILE(Egret, egretProfile)
