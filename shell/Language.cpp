/*
 * Turns the stored language code into a translation file and installs it together with Qt's own
 * translation and a matching default locale. installLanguage runs the whole path: setting, file,
 * the program's translator, then installQtTranslation, which works from the file's name alone.
 * Both translators live in static pointers handed out by reference, so that they can be replaced
 * elsewhere, and removeLanguage deletes them. The table of shipped languages drives every lookup.
 */
#include "shell/Language.h"

#include "shell/SettingsStore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

namespace {

// QSettings can be neither copied nor moved, so the temporary has to be returned directly; a named
// local would not compile.
QSettings appSettings()
{
    return QSettings(QStringLiteral("Veltro-Nuvo"), QStringLiteral("dsp-tuner"));
}

// The shipped languages, in the order of their codes 1 to 7.
struct Shipped
{
    const char* file; // veltro_<file>.qm
    const char* systemName; // QLocale's English name of the language
    const char* nativeName; // UTF-8
    const char* qtName; // qtbase_<qtName>.qm; null where Qt's built-in English serves
    QLocale::Language locale; // the language of Qt's default locale (dates, numbers)
};

// A row's index is its code minus 1, and the codes are stored in users' settings: a row moved or
// inserted changes what they mean. english() also relies on index 1.
const Shipped kShipped[] = {
    {"cn", "Chinese", "简体中文", "zh_CN", QLocale::Chinese},
    {"en", "English", "English", nullptr, QLocale::English},
    {"de", "German", "Deutsch", "de", QLocale::German},
    {"fr", "French", "Français", "fr", QLocale::French},
    {"it", "Italian", "Italiano", "it", QLocale::Italian},
    {"sp", "Spanish", "Español", "es", QLocale::Spanish},
    {"kr", "Korean", "한국어", "ko", QLocale::Korean},
};
static_assert(sizeof(kShipped) / sizeof(kShipped[0]) == kShippedLanguages, "one row per language code");

QString fileOf(const Shipped& language)
{
    return QStringLiteral(":/language/veltro_%1.qm").arg(QLatin1String(language.file));
}

const Shipped& english()
{
    return kShipped[1];
}

// Takes the pointer by reference so that the static behind the accessor becomes null and a second
// call does nothing.
void dropTranslator(QTranslator*& translator)
{
    if (!translator)
        return;
    QCoreApplication::removeTranslator(translator);
    delete translator;
    translator = nullptr;
}

} // namespace

QTranslator*& CurrentTranslator()
{
    static QTranslator* translator = nullptr;
    return translator;
}

QTranslator*& CurrentQtTranslator()
{
    static QTranslator* translator = nullptr;
    return translator;
}

QString readLanguageSetting()
{
    // "EN" is none of the codes, so an absent setting goes the invalid way: English for this run,
    // and "0" stored.
    return appSettings().value(QStringLiteral("Language"), QStringLiteral("EN")).toString();
}

QString translationFileForLanguage(const QString& code, const QString& systemLanguage, bool* storeZero)
{
    if (storeZero)
        *storeZero = false;
    // "0" is valid even where the system's language is not shipped: "Polish" gives English and
    // leaves storeZero false.
    if (code == QLatin1String("0")) {
        for (const Shipped& language : kShipped)
            if (systemLanguage == QLatin1String(language.systemName))
                return fileOf(language);
        return fileOf(english());
    }
    // Compared as text: "3" gives kShipped[2], ":/language/veltro_de.qm", while "03" matches
    // nothing and counts as invalid.
    for (int i = 1; i <= kShippedLanguages; ++i)
        if (code == QString::number(i))
            return fileOf(kShipped[i - 1]);
    if (storeZero)
        *storeZero = true;
    return fileOf(english());
}

QString nativeLanguageName(int code)
{
    if (code < 1 || code > kShippedLanguages)
        return {};
    return QString::fromUtf8(kShipped[code - 1].nativeName);
}

QString qtTranslationBaseName(const QString& translationFile)
{
    for (const Shipped& language : kShipped)
        if (translationFile == fileOf(language))
            return language.qtName ? QStringLiteral("qtbase_%1").arg(QLatin1String(language.qtName)) : QString();
    return {};
}

QLocale localeForTranslation(const QString& translationFile)
{
    for (const Shipped& language : kShipped) {
        if (translationFile != fileOf(language))
            continue;
        // The system's own country where it speaks the language (en_GB keeps its dates).
        const QLocale system = QLocale::system();
        // For the German file, a de_AT system keeps de_AT, while an fr_FR system gets QLocale's
        // default for German.
        if (system.language() == language.locale)
            return system;
        return QLocale(language.locale);
    }
    return QLocale::system();
}

void installQtTranslation(const QString& translationFile)
{
    // The old translator goes and the locale is set before the early returns, so English and a
    // failed load get the right dates without a leftover translation.
    dropTranslator(CurrentQtTranslator());
    QLocale::setDefault(localeForTranslation(translationFile));
    const QString name = qtTranslationBaseName(translationFile);
    if (name.isEmpty())
        return;
    const QString folder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator;
    if (!translator->load(name, folder)) {
        qDebug() << "installQtTranslation" << name << "not found in" << folder;
        delete translator;
        return;
    }
    qDebug() << "installQtTranslation" << name << "from" << folder;
    QCoreApplication::installTranslator(translator);
    CurrentQtTranslator() = translator;
}

void installLanguage()
{
    if (!CurrentTranslator())
        CurrentTranslator() = new QTranslator;
    bool storeZero = false;
    // Asks the system locale, not the default one, which installQtTranslation overwrites.
    const QString file = translationFileForLanguage(
        readLanguageSetting(), QLocale::languageToString(QLocale::system().language()), &storeZero);
    if (storeZero)
        SettingsStore::write(QStringLiteral("Language"), QStringLiteral("0"));
    // If the load fails, the texts appear as written in the source.
    const bool loaded = CurrentTranslator()->load(file);
    qDebug() << "installLanguage file:" << file << "loaded:" << loaded;
    QCoreApplication::installTranslator(CurrentTranslator());
    installQtTranslation(file);
}

void removeLanguage()
{
    dropTranslator(CurrentQtTranslator());
    dropTranslator(CurrentTranslator());
    QLocale::setDefault(QLocale::system());
}
