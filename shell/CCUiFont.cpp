#include "shell/CCUiFont.h"

#include <QCoreApplication>
#include <QFont>

QStringList uiFontSubstitutes()
{
    // Chinese sans fonts that carry their own Latin letters: both scripts share one set of metrics.
    return {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Source Han Sans SC"),
        QStringLiteral("Source Han Sans CN"), QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("PingFang SC")};
}

void installUiFontSubstitutes()
{
    const QString family = QStringLiteral("Microsoft YaHei");
    // Once only: a later change would give text already laid out other metrics than new text.
    if (!QFont::substitutes(family).isEmpty())
        return;
    QFont::insertSubstitutions(family, uiFontSubstitutes());
}

QFont programFont(QFont base)
{
    base.setStyleStrategy(QFont::PreferAntialias);
    base.setHintingPreference(QFont::PreferVerticalHinting);
    base.setFamily(QStringLiteral("Microsoft YaHei"));
    return base;
}

Q_COREAPP_STARTUP_FUNCTION(installUiFontSubstitutes)
