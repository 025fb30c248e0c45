/*
 * Serves three models with one window class: the integer given at registration becomes an
 * IbisMode, which selects the profile for the base window and is kept for the all-channels panel.
 * The constructor attaches both panels before it starts the link. Scene reload and reset go to the
 * shared handler, instantiated for 8 channels.
 */
#include "models/ibis/IbisWindow.h"

#include "device/ModelFlags.h"
#include "models/common/CommonUIHandler.h"
#include "models/ibis/IbisCurveEditor.h"
#include "models/ibis/IbisPanels.h"
#include "shell/ModelWindowFactory.h"

#include <QRegularExpression>

namespace {
IbisMode modeOf(int mode)
{
    // Values other than 1 and 2, negative ones included, fall back to Ibis.
    return mode == 1 ? IbisMode::Lark : mode == 2 ? IbisMode::Stilt : IbisMode::Ibis;
}
} // namespace

// The mode is converted twice because the base class is initialised before m_mode exists.
IbisWindow::IbisWindow(int mode, QWidget* parent)
    : ModelWindow(ibisProfile(modeOf(mode)), parent)
    , m_mode(modeOf(mode))
{
    auto* allChannels = new IbisAllChnsPanel(m_mode, this);
    attachModelPanels(allChannels, new IbisSplineEqPanel(profile(), this));
    startLink();
}

IbisWindow::~IbisWindow() = default;

QStringList IbisWindow::musicSourceNames() const
{
    return {tr("高/低电平"), tr("Aux"), tr("光纤"), tr("蓝牙")};
}

namespace {
// Every "Lark" becomes "Larkplus" once: a text that already says "Larkplus" keeps it.
QString larkPlus(QString text)
{
    // The lookahead rejects a match already followed by "plus", so "Lark-2" becomes "Larkplus-2"
    // and a second pass changes nothing.
    static const QRegularExpression lark(QStringLiteral("Lark(?!plus)"));
    return text.replace(lark, QStringLiteral("Larkplus"));
}
} // namespace

void IbisWindow::rewriteUpgradeIdentity(QString& did, QString& ver) const
{
    // Only ver picks the branch, and the test is case-sensitive; if it holds neither word, did and
    // ver both stay as they came.
    if (ver.contains(QLatin1String("Lark"))) {
        did = larkPlus(did);
        ver = larkPlus(ver);
    } else if (ver.contains(QLatin1String("Stilt"))) {
        did = did.toUpper();
        ver = ver.toUpper();
    }
}

void IbisWindow::reloadScene()
{
    CommonUIHandler<IbisWindow, 8>::onSceneDataReload(this);
}

void IbisWindow::resetScene()
{
    CommonUIHandler<IbisWindow, 8>::resetSceneData(this);
}

DSP_REGISTER_MODEL_WINDOW(Ibis, ModelIbis, new IbisWindow(0, nullptr))
DSP_REGISTER_MODEL_WINDOW(Lark, ModelLark, new IbisWindow(1, nullptr))
DSP_REGISTER_MODEL_WINDOW(Stilt, ModelStilt, new IbisWindow(2, nullptr))
