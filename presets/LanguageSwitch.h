#pragma once

#include <QString>

// The settings dialog's language switch over the shell's translation (CurrentTranslator, shell/Language.h):
// the setting "Language" holds the decimal strings "0" to "7"; 0 follows the system language.
namespace LanguageSwitch {

// The stored "Language" as a number (0 when missing or not a number).
int storedLanguage();
void storeLanguage(int lang);
// The translation file of lang for a system language given by its English name; empty outside 0 to 7.
QString translationFile(int lang, const QString& systemLanguage);
// Removes and deletes CurrentTranslator, then loads a new one with the file of lang and installs it, and Qt's
// own translation of that language beside it; an index outside 0 to 7 loads and installs nothing (and leaves
// Qt's translation as it was).
void install(int lang);

} // namespace LanguageSwitch
