#include "models/smew/SmewProfile.h"

#include "device/ModelFlags.h"

QVector<QColor> smewDelayGroupColors()
{
    QVector<QColor> colors = standardDelayGroupColors();
    for (const char* n : {"#FF6CA0", "#9CFF53", "#00FFA8", "#5CF9FF"})
        colors.append(QColor(QLatin1String(n)));
    return colors;
}

ModelProfile smewCommonProfile(int inputs)
{
    ModelProfile p;
    p.outputs = 14;
    p.inputs = inputs;
    setHighLowSources(p, 6, inputs);
    // The strip is narrow: its optical caption takes the short form where a language has one.
    p.captions[2].variant = "narrow strip";
    p.bridgeablePairs = 0x1F;
    p.linkWords = 14;
    p.delayGroupWords = 14;
    p.linkColors = standardLinkColors();
    p.delayGroupColors = smewDelayGroupColors();
    p.pairGeometry = PairGeometry::ScrollArea;
    p.pairMinWidth = 326;
    // Strips of (W - W / 16) / 2 at W / 64 and W / 2 + W / 64.
    p.doubleStripEdgeDivisor = 64;
    p.doubleStripGapDivisor = 16;
    p.panelMinWidth = 1280;
    p.bridgeButtonSize = QSize(50, 20);
    p.curveChannels = 14;
    p.windowSize = QSize(1416, 830);
    p.windowSizeIsMinimum = false;
    p.allChannelHeightShare = 0.4;
    p.flatEqReportsToBypass = true;
    p.pollIntervalMs = 18;
    p.levelWheelNeedsFocus = true;

    p.stripRowSideMargin = 8;
    setRuffStripMetrics(p);
    p.stripSourceBottomMargin = 4;
    p.stripStyleSheet = QStringLiteral(
        "QFrame#spline1,#spline2,#spline3{background-color:rgba(255,255,255,8%);}QLabel{color:rgb(238,238,238);"
        "font 10px \"Microsoft YaHei\";}QToolTip{background-color:rgb(98,98,98);color:rgb(238,238,238);}");

    // Sub-woofer popup: four of the fourteen, four buttons a row.
    p.maxSubChannels = 4;
    p.bassPopupSize = QSize(453, 288);

    // Input-mix popup: the outputs are the columns, the inputs the rows.
    p.mixColumnPitch = 100;
    p.mixRowPitch = 40;
    p.mixCellOrigin = QPoint(53, 72);
    p.mixOutputLabelOrigin = QPoint(100, 15);
    p.mixSourceLabelOrigin = QPoint(10, 80);
    return p;
}

const ModelProfile& smewProfile()
{
    static const ModelProfile profile = [] {
        ModelProfile p = smewCommonProfile(10);
        p.modelBit = ModelSmew;
        p.word = QStringLiteral("Smew");
        p.debugPrefix = QStringLiteral("Smew");
        p.mixPopupSize = QSize(1460, 710);
        return p;
    }();
    return profile;
}

DSP_REGISTER_MODEL_PROFILE(Smew, smewProfile)
