#pragma once

#include <QString>

class QTranslator;

// The installed translation; the settings dialog replaces it when the language changes.
QTranslator*& CurrentTranslator();

// "Language" from the settings, "EN" when absent.
QString readLanguageSetting();

// The compiled translation for a stored language code. systemLanguage is the English name of
// the default locale's language (for code "0"). storeZero is set when the code is not one of
// "0" to "7", in which case "0" must be written back.
QString translationFileForLanguage(const QString& code, const QString& systemLanguage, bool* storeZero = nullptr);

// Reads "Language", writes "0" back when it is invalid, and loads and installs CurrentTranslator.
void installLanguage();
