/*
 * Builds the request addresses of the update service from one base address, and prepares addresses
 * and texts for the log. A builder escapes its values, collects them in a query and lets withPath
 * join them to the base, which is read from the settings at each call, so a changed setting takes
 * effect with the next request. The log functions look for the same key that checkValidUrl writes,
 * so both must go on using kCodeKey.
 */
#include "presets/UpdateService.h"

#include "presets/AppSettings.h"

#include <QSettings>
#include <QUrlQuery>

namespace UpdateService {

namespace {

const QString kCodeKey = QStringLiteral("code");
const QString kHidden = QStringLiteral("<hidden>");

QUrl withPath(const QString& path, const QUrlQuery& query)
{
    QUrl url = baseUrl();
    if (url.isEmpty())
        return {};
    // The added path brings its own slash, so those at the end of the base are cut: /api/ and
    // /check_valid give /api/check_valid.
    QString basePath = url.path();
    while (basePath.endsWith(QLatin1Char('/')))
        basePath.chop(1);
    url.setPath(basePath + path);
    // QUrlQuery leaves '+' as it is, which form decoders on the service side read as a blank.
    QString encoded = query.toString(QUrl::FullyEncoded);
    // Done after the encoding, so that the inserted percent sign is not encoded again: a+b goes
    // out as a%2Bb.
    encoded.replace(QLatin1Char('+'), QLatin1String("%2B"));
    url.setQuery(encoded, QUrl::StrictMode);
    return url;
}

// QUrlQuery reads "%xx" in a value as an encoded character; a literal '%' must stay one.
QString literal(const QString& value)
{
    // A value 50%25 is passed on as 50%2525, which decodes to 50%25 again and not to 50%.
    QString text = value;
    return text.replace(QLatin1Char('%'), QLatin1String("%25"));
}

} // namespace

QString baseUrlSetting()
{
    QSettings settings(AppSettings::organization(), AppSettings::application());
    return settings.value(QStringLiteral("UpdateServiceBaseUrl")).toString().trimmed();
}

QUrl baseUrl()
{
    const QString text = baseUrlSetting();
    if (text.isEmpty())
        return {};
    // StrictMode rejects a malformed setting where Qt would otherwise try to repair it. A query in
    // the base is refused below, as withPath would overwrite it.
    const QUrl url(text, QUrl::StrictMode);
    // Recovery codes travel in the address: only a verified TLS connection may carry them.
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() || url.hasQuery()
        || url.hasFragment())
        return {};
    return url;
}

bool isConfigured()
{
    return !baseUrl().isEmpty();
}

Address address()
{
    // The raw text is needed here because baseUrl returns the same empty QUrl for a missing and a
    // rejected setting.
    if (baseUrlSetting().isEmpty())
        return Address::NotSet;
    return isConfigured() ? Address::Usable : Address::Unusable;
}

QUrl fetchUpgradeUrl(const QString& type, const QString& did, const QString& ver)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("type"), literal(type));
    query.addQueryItem(QStringLiteral("did"), literal(did));
    query.addQueryItem(QStringLiteral("ver"), literal(ver));
    return withPath(QStringLiteral("/fetch_upgrade"), query);
}

QUrl checkValidUrl(const QString& code)
{
    QUrlQuery query;
    query.addQueryItem(kCodeKey, literal(code));
    return withPath(QStringLiteral("/check_valid"), query);
}

QUrl downloadUrl(const QString& fileName)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("filename"), literal(fileName));
    return withPath(QStringLiteral("/download_file"), query);
}

QString logSafeUrl(const QUrl& url)
{
    QUrl safe = url;
    QUrlQuery query(safe);
    if (query.hasQueryItem(kCodeKey)) {
        // Removes repeated items as well, so one marker stands for them all.
        query.removeAllQueryItems(kCodeKey);
        query.addQueryItem(kCodeKey, kHidden);
        safe.setQuery(query);
    }
    safe.setUserInfo(QString());
    return safe.toString();
}

QString logSafeText(const QString& text, const QUrl& url)
{
    QString safe = text;
    const QUrlQuery query(url);
    const QStringList codes = query.allQueryItemValues(kCodeKey, QUrl::FullyDecoded);
    for (const QString& code : codes) {
        // Replacing an empty string would insert the marker between all the characters of the
        // text.
        if (code.isEmpty())
            continue;
        // The text may quote the code plain or percent-encoded, such as a/b or a%2Fb, so both
        // spellings are replaced.
        safe.replace(code, kHidden);
        safe.replace(QString::fromLatin1(QUrl::toPercentEncoding(code)), kHidden);
    }
    const QString password = url.password(QUrl::FullyDecoded);
    if (!password.isEmpty())
        safe.replace(password, kHidden);
    return safe;
}

} // namespace UpdateService
