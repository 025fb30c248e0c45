/*
 * Builds one profile for each of the three modes from a shared recipe and registers each of them.
 * The modes differ only in model bit and bridgeable pairs; name, sizes and counts are the same, so
 * a change in makeIbisProfile reaches all three.
 */
#include "models/ibis/IbisProfile.h"

#include "device/ModelFlags.h"

namespace {
ModelProfile makeIbisProfile(uint32_t modelBit, uint32_t bridgeablePairs)
{
    ModelProfile p;
    p.modelBit = modelBit;
    p.word = QStringLiteral("Ibis");
    p.debugPrefix = QStringLiteral("Ibis");
    p.outputs = 8;
    p.inputs = 6;
    p.bridgeablePairs = bridgeablePairs;
    setHighLowSources(p, 6, 6);
    p.linkWords = 8;
    p.delayGroupWords = 8;
    p.linkColors = standardLinkColors();
    // Keeps the first eight shared colours, one for each delay group word.
    p.delayGroupColors = standardDelayGroupColors().mid(0, 8);
    p.bridgeShowOnCurrent = true;
    // Stays 0x07 in each mode, unlike bridgeablePairs, which the caller chooses.
    p.bridgeShowPairs = 0x07;
    p.stripButtonMinWidth = 35;
    p.stripUnitWidth = 30;
    p.pairGeometry = PairGeometry::PaintedColumns;
    p.pairBottomMargin = 5;
    p.bridgeButtonSize = QSize(80, 20);
    p.panelMinWidth = 1280;
    p.mixPopupSize = QSize(1050, 560);
    p.mixColumnPitch = 120;
    p.mixRowPitch = 40;
    p.mixCellOrigin = QPoint(80, 70);
    p.mixOutputLabelOrigin = QPoint(100, 15);
    p.mixSourceLabelOrigin = QPoint(10, 80);
    p.curveChannels = 8;
    p.windowSize = QSize(1366, 792);
    p.windowSizeIsMinimum = true;
    p.pollIntervalMs = 10;
    p.upgradePauseMs = 4000;
    return p;
}
} // namespace

const ModelProfile& ibisProfile(IbisMode mode)
{
    // Each profile is built on the first call and then kept, so the returned references stay
    // valid, and callers in static initialisers get a finished profile. Bit k stands for pair k +
    // 1: 0x07 allows pairs 1 to 3, 0x03 pairs 1 and 2, 0x00 none.
    static const ModelProfile ibis = makeIbisProfile(ModelIbis, 0x07);
    static const ModelProfile lark = makeIbisProfile(ModelLark, 0x03);
    static const ModelProfile stilt = makeIbisProfile(ModelStilt, 0x00);
    switch (mode) {
    case IbisMode::Lark:
        return lark;
    case IbisMode::Stilt:
        return stilt;
    // Leaves the switch for the last return, which also covers a value outside the enum.
    case IbisMode::Ibis:
        break;
    }
    return ibis;
}

const ModelProfile& larkProfile()
{
    return ibisProfile(IbisMode::Lark);
}

const ModelProfile& stiltProfile()
{
    return ibisProfile(IbisMode::Stilt);
}

namespace {
// Gives the registration below a function without parameters, as larkProfile and stiltProfile do
// for their modes.
const ModelProfile& ibisModeProfile()
{
    return ibisProfile(IbisMode::Ibis);
}
} // namespace

DSP_REGISTER_MODEL_PROFILE(Ibis, ibisModeProfile)
DSP_REGISTER_MODEL_PROFILE(Lark, larkProfile)
DSP_REGISTER_MODEL_PROFILE(Stilt, stiltProfile)
