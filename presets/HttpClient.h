#pragma once

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;

// A small GET client. Every signal of a reply is handled for the reply that sent it, so replies that overlap
// never take each other's data, errors or release.
class HttpClient : public QObject
{
    Q_OBJECT
public:
    explicit HttpClient(QObject* parent = nullptr);

    // Starts a GET request; returns its reply, or null when the address is empty or invalid (nothing is sent).
    QNetworkReply* get(const QString& url);
    QNetworkReply* get(const QUrl& url);

    QNetworkAccessManager* manager() const { return m_manager; }
    // Every request ends after this long without a byte from the service (a service that takes the
    // connection and never answers would otherwise be waited on for ever).
    static constexpr int kDefaultTransferTimeoutMs = 20000;
    static int transferTimeoutMs();
    // For tests; 0 or less restores the default.
    static void setTransferTimeoutMs(int ms);
    // The reply of the last get, while it exists.
    QNetworkReply* currentReply() const { return m_currentReply; }

signals:
    // A reply has finished; code is its HTTP status, 0 when it has none.
    void finished(int code);

public slots:
    void replyFinished();
    virtual void errorSlot(QNetworkReply::NetworkError error);
    virtual void onReadyRead();
    virtual void onDownloadProgress(qint64 bytesReceived, qint64 bytesTotal);

protected:
    // Runs for the finished reply just before finished(code) is emitted.
    virtual void handleReplyFinished(QNetworkReply* reply, int code);
    // The reply whose signal is being handled, or null.
    QNetworkReply* senderReply() const;
    static QString errorName(QNetworkReply::NetworkError error);

private:
    QNetworkAccessManager* m_manager;
    QPointer<QNetworkReply> m_currentReply;
};
