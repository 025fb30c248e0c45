/*
 * Keeps one replaceable factory per dialog kind, which setFactory() stores and create() calls.
 */
#include "shell/DialogInterfaces.h"

namespace {
CCPopSceneBase::Factory& popSceneFactory()
{
    // Built on first use, so a setFactory() call during static initialisation already finds it.
    static CCPopSceneBase::Factory factory;
    return factory;
}

CCIbisConfigBase::Factory& configFactory()
{
    static CCIbisConfigBase::Factory factory;
    return factory;
}
} // namespace

void CCPopSceneBase::setFactory(Factory factory)
{
    // Replaces any earlier factory; an empty one uninstalls it.
    popSceneFactory() = std::move(factory);
}

bool CCPopSceneBase::hasFactory()
{
    return bool(popSceneFactory());
}

CCPopSceneBase* CCPopSceneBase::create(QWidget* parent)
{
    return popSceneFactory() ? popSceneFactory()(parent) : nullptr;
}

void CCIbisConfigBase::setFactory(Factory factory)
{
    configFactory() = std::move(factory);
}

bool CCIbisConfigBase::hasFactory()
{
    return bool(configFactory());
}

CCIbisConfigBase* CCIbisConfigBase::create(QWidget* parent, bool online)
{
    // Calling an empty std::function would throw, hence the test.
    return configFactory() ? configFactory()(parent, online) : nullptr;
}
