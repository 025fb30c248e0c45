#pragma once

#include <QLocale>
#include <QString>

class QTranslator;

// The installed translation; the settings dialog replaces it when the language changes.
QTranslator*& CurrentTranslator();
// Qt's own translation (file dialogs and the like) for the same language; null while none is installed.
QTranslator*& CurrentQtTranslator();

// "Language" from the settings, "EN" when absent.
QString readLanguageSetting();

// The compiled translation for a stored language code. systemLanguage is the English name of
// the default locale's language (for code "0"). storeZero is set when the code is not one of
// "0" to "7", in which case "0" must be written back.
QString translationFileForLanguage(const QString& code, const QString& systemLanguage, bool* storeZero = nullptr);

// The shipped languages have the codes 1 to 7; 0 follows the system language.
constexpr int kShippedLanguages = 7;

// The name of language code 1 to 7 in that language ("Deutsch", "한국어"); empty for any other code.
QString nativeLanguageName(int code);

// The base name of Qt's translation ("qtbase_de") that goes with one of our translation files; empty for
// English, whose texts Qt has built in, and for a file that is not ours.
QString qtTranslationBaseName(const QString& translationFile);
// The locale that goes with one of our translation files: the system's where it speaks that language,
// else the language's own; the system's for a file that is not ours.
QLocale localeForTranslation(const QString& translationFile);
// Replaces Qt's own translation by the one that goes with translationFile, from Qt's translations folder,
// and makes its locale Qt's default (the file dialog's dates). Where Qt ships no translation for that
// language, none stays installed and Qt speaks English.
void installQtTranslation(const QString& translationFile);

// Reads "Language", writes "0" back when it is invalid, and loads and installs CurrentTranslator
// and Qt's translation of the same language.
void installLanguage();
// Removes and deletes both translations (at the end of the program) and gives Qt the system's locale again.
void removeLanguage();
