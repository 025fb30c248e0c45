#include "shell/Language.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

namespace {
QSettings appSettings()
{
    return QSettings(QStringLiteral("Veltro-Nuvo"), QStringLiteral("dsp-tuner"));
}
} // namespace

QTranslator*& CurrentTranslator()
{
    static QTranslator* translator = nullptr;
    return translator;
}

QString readLanguageSetting()
{
    return appSettings().value(QStringLiteral("Language"), QStringLiteral("EN")).toString();
}

QString translationFileForLanguage(const QString& code, const QString& systemLanguage, bool* storeZero)
{
    static const char* const byCode[] = {nullptr, "cn", "en", "de", "fr", "it", "sp", "kr"};
    static const struct
    {
        const char* language;
        const char* file;
    } bySystem[] = {{"Chinese", "cn"}, {"English", "en"}, {"French", "fr"}, {"German", "de"}, {"Italian", "it"},
        {"Spanish", "sp"}, {"Korean", "kr"}};
    if (storeZero)
        *storeZero = false;
    const auto file
        = [](const char* lang) { return QStringLiteral(":/language/veltro_%1.qm").arg(QLatin1String(lang)); };
    if (code == QLatin1String("0")) {
        for (const auto& row : bySystem)
            if (systemLanguage == QLatin1String(row.language))
                return file(row.file);
        return file("en");
    }
    for (int i = 1; i <= 7; ++i)
        if (code == QString::number(i))
            return file(byCode[i]);
    if (storeZero)
        *storeZero = true;
    return file("en");
}

void installLanguage()
{
    if (!CurrentTranslator())
        CurrentTranslator() = new QTranslator;
    bool storeZero = false;
    const QString file = translationFileForLanguage(
        readLanguageSetting(), QLocale::languageToString(QLocale().language()), &storeZero);
    if (storeZero)
        appSettings().setValue(QStringLiteral("Language"), QStringLiteral("0"));
    const bool loaded = CurrentTranslator()->load(file);
    qDebug() << "installLanguage file:" << file << "loaded:" << loaded;
    QCoreApplication::installTranslator(CurrentTranslator());
}
