#pragma once

#include <QString>
#include <QUrl>

// Addresses of the update service. The base address is the setting "UpdateServiceBaseUrl"; while it is empty
// (the default) or not an https address, every builder returns an empty QUrl and nothing is ever sent.
#include "presets/AppSettings.h"

namespace UpdateService {

// The program's settings store (kept here for the callers that reach it through the update client).
inline QString settingsOrganization()
{
    return AppSettings::organization();
}
inline QString settingsApplication()
{
    return AppSettings::application();
}

QString baseUrlSetting();
// The base address in use, or an empty QUrl when the service is not configured.
QUrl baseUrl();
bool isConfigured();

// A setting that is there but names no usable https address is told apart from none at all.
enum class Address { NotSet, Unusable, Usable };
Address address();

// "/fetch_upgrade" with type, did and ver.
QUrl fetchUpgradeUrl(const QString& type, const QString& did, const QString& ver);
// "/check_valid" with the recovery code.
QUrl checkValidUrl(const QString& code);
// "/download_file" with the offered file name.
QUrl downloadUrl(const QString& fileName);

// The address as it may appear in a log line: the value of "code" is left out.
QString logSafeUrl(const QUrl& url);
// A text (such as Qt's error text, which carries the full address) with the secrets of url left out.
QString logSafeText(const QString& text, const QUrl& url);

} // namespace UpdateService
