/*
 * Sends GET requests through one network manager and routes each reply's signals to its own slots.
 * The slots find their reply through sender(), not through the last one stored, which is what lets
 * requests overlap. When a reply ends, failed or not, the subclass hook runs first, then
 * finished(code) is emitted, and then the reply is scheduled for deletion. The timeout is shared
 * by all clients and read when a request starts, so a change leaves running requests alone.
 */
#include "presets/HttpClient.h"

#include "presets/UpdateService.h"

#include <QDebug>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

namespace {
int g_transferTimeoutMs = HttpClient::kDefaultTransferTimeoutMs;
} // namespace

int HttpClient::transferTimeoutMs()
{
    return g_transferTimeoutMs;
}

void HttpClient::setTransferTimeoutMs(int ms)
{
    g_transferTimeoutMs = ms > 0 ? ms : kDefaultTransferTimeoutMs;
}

HttpClient::HttpClient(QObject* parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
{ }

QNetworkReply* HttpClient::get(const QString& url)
{
    return get(QUrl(url, QUrl::TolerantMode));
}

QNetworkReply* HttpClient::get(const QUrl& url)
{
    qDebug() << "HttpClient::get" << UpdateService::logSafeUrl(url);
    // A relative address such as "update/check" is a valid QUrl but has no host, so it is refused
    // too. Callers must be ready for null.
    if (url.isEmpty() || !url.isValid() || url.host().isEmpty()) {
        qDebug() << "HttpClient::get"
                 << "no service address, nothing sent";
        return nullptr;
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setTransferTimeout(transferTimeoutMs());
    QNetworkReply* reply = m_manager->get(request);
    // A newer request replaces this pointer, but the older reply keeps its connections and is
    // still finished and released.
    m_currentReply = reply;
    qDebug() << "[ network ] get->" << static_cast<const void*>(reply);
    connect(reply, &QNetworkReply::finished, this, &HttpClient::replyFinished);
    connect(reply, &QNetworkReply::readyRead, this, &HttpClient::onReadyRead);
    connect(reply, &QNetworkReply::errorOccurred, this, &HttpClient::errorSlot);
    connect(reply, &QNetworkReply::downloadProgress, this, &HttpClient::onDownloadProgress);
    return reply;
}

void HttpClient::replyFinished()
{
    // Null when called directly instead of by a reply's signal; nothing is emitted then.
    QNetworkReply* reply = senderReply();
    if (!reply)
        return;
    const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError)
        qDebug() << "Response Error:" << UpdateService::logSafeText(reply->errorString(), reply->url());
    // Failed replies come here as well, so an override has to look at reply->error() before it
    // uses the data.
    handleReplyFinished(reply, code);
    emit finished(code);
    // Deletion waits for the event loop, since the reply is still emitting its signal. Whoever
    // needs its data must take it in the hook or in a directly connected slot.
    reply->deleteLater();
}

void HttpClient::errorSlot(QNetworkReply::NetworkError error)
{
    QNetworkReply* reply = senderReply();
    qDebug() << "HttpClient::errorSlot" << errorName(error)
             << (reply ? UpdateService::logSafeText(reply->errorString(), reply->url()) : QString());
}

void HttpClient::onReadyRead()
{
    qDebug() << "HttpClient::onReadyRead";
}

void HttpClient::onDownloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    qDebug() << "HttpClient::onDownloadProgress" << bytesReceived << bytesTotal;
}

void HttpClient::handleReplyFinished(QNetworkReply*, int) { }

QNetworkReply* HttpClient::senderReply() const
{
    return qobject_cast<QNetworkReply*>(sender());
}

QString HttpClient::errorName(QNetworkReply::NetworkError error)
{
    // valueToKey gives null for a value the enum does not name; the number is logged instead.
    const char* key = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error);
    return key ? QString::fromLatin1(key) : QString::number(static_cast<int>(error));
}
