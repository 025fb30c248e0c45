/*
 * Keeps the application on one language at a time: a number comes from the settings, is mapped to
 * a file name, and that file is loaded into the translator behind CurrentTranslator. Storing a
 * number does not switch anything; the switch happens in install.
 */
#include "presets/LanguageSwitch.h"

#include "presets/AppSettings.h"
#include "shell/Language.h"
#include "shell/SettingsStore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLocale>
#include <QTranslator>

namespace LanguageSwitch {

int storedLanguage()
{
    QSettings settings(AppSettings::organization(), AppSettings::application());
    return settings.value(QStringLiteral("Language"), QStringLiteral("0")).toString().toInt();
}

void storeLanguage(int lang)
{
    SettingsStore::write(QStringLiteral("Language"), QString::number(lang));
}

QString translationFile(int lang, const QString& systemLanguage)
{
    // The upper bound is inclusive, as 0 stands for the system language and is not one of the
    // shipped ones.
    if (lang < 0 || lang > kShippedLanguages)
        return {};
    return translationFileForLanguage(QString::number(lang), systemLanguage);
}

void install(int lang)
{
    QTranslator*& current = CurrentTranslator();
    if (current) {
        QCoreApplication::removeTranslator(current);
        delete current;
    }
    // current refers to the shared pointer itself, so this replaces the deleted translator for
    // other readers too, even when no file follows.
    current = new QTranslator;
    const QString file = translationFile(lang, QLocale::languageToString(QLocale::system().language()));
    qDebug() << "LanguageSwitch::install"
             << " lang: " << lang << " file: " << file;
    if (file.isEmpty())
        return;
    current->load(file);
    QCoreApplication::installTranslator(current);
    installQtTranslation(file);
}

} // namespace LanguageSwitch
