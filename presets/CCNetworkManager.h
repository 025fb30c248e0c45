#pragma once

#include "presets/HttpClient.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QStringList>

// The update service's client: update queries, recovery-code checks, and downloads into "tmp" under the
// application directory, checked against the digest of the last offer of their kind.
class CCNetworkManager : public HttpClient
{
    Q_OBJECT
public:
    explicit CCNetworkManager(QObject* parent = nullptr);

    // An update query or a code check. An empty address (service not configured) sends nothing. A code
    // check that is not sent, or that the service does not answer, ends with codeCheckFailed.
    void request(const QString& url);
    void request(const QUrl& url);
    // A download of the offered file fileName; it lands in downloadFolder() under the last component of
    // fileName. A name that is empty, "." or "..", a missing service address and a download folder that
    // cannot be made or written are refused with downloadFailed, after the call has returned; nothing is
    // sent then. While a download runs, another is ignored: the running one reports its own end.
    void download(const QString& url, const QString& fileName);
    void download(const QUrl& url, const QString& fileName);
    // Ends the running download at the installer's word: the reply is aborted, what arrived is removed
    // and neither downloadFinished nor downloadFailed follows. The offer stays, so it can be asked
    // for again. Without a running download nothing happens.
    void cancelDownload();
    // Fetches the publisher signature of a downloaded program (its name plus ".sig") and checks it;
    // the answer is signatureChecked. A program whose signature does not verify is removed.
    void fetchSignature(const QString& filePath);

    bool isDownloading() const { return m_downloading; }
    // Whether the last download that failed did so because its disk is full (its bytes are gone
    // then); cleared when the next download is asked for.
    bool diskWasFull() const { return m_diskFull; }
    // The digest of the last successful offer of kind "sw" or "fw". A download's end, whatever it is,
    // leaves it: the same file can be asked for again.
    QString offeredDigest(const QString& kind) const { return m_digests.value(kind); }

    static QString downloadFolder();
    // The last path component of an offered name, or an empty text when none is usable.
    static QString safeFileName(const QString& offered);
    // "512 KB/S" for a rate in bytes per second.
    static QString formatRate(qint64 bytesPerSecond);

signals:
    void replyUpgrade(QString type, QString version, QStringList info);
    void replyPwdValid(bool valid);
    // A recovery-code check ended without an answer: it could not be sent, or the service did not answer.
    void codeCheckFailed();
    void downloadProgress(int percent, QString speed);
    void downloadFinished(QString filename);
    // A download ended without a usable file (a refused start, an error, a refused answer, a cut-short or
    // altered file); filename is where it was to land (the folder alone when the offered name was refused).
    void downloadFailed(QString filename);
    void signatureChecked(QString filePath, bool valid);

public slots:
    void handleMessage(QString msg);
    void onFinished(int code);
    void errorSlot(QNetworkReply::NetworkError error) override;
    void onReadyRead() override;
    void onDownloadProgress(qint64 bytesReceived, qint64 bytesTotal) override;

protected:
    void handleReplyFinished(QNetworkReply* reply, int code) override;

private:
    void finishDownload(QNetworkReply* reply, int code);
    void finishSignature(QNetworkReply* reply, int code, const QString& filePath, const QByteArray& signature);
    void resetDownload();
    // The log line for a request that cannot go out for want of a usable service address.
    static void logNoService(const char* where);
    // Reports a download that was never started, once the caller has returned.
    void refuseDownload(const QString& path);
    void failCodeCheckLater();
    // The type of the reply handled (1 an update reply, 3 a code-check answer), 0 when none was.
    int handleReplyText(const QString& msg);
    // Ends the running download as failed and reports it.
    void failDownload();
    QString formatSpeed(qint64 delta);

    qint64 m_lastReceived = 0;
    QElapsedTimer m_speedTimer;
    QString m_targetPath;
    QMap<QString, QString> m_digests;
    bool m_downloading = false;
    bool m_diskFull = false;
    QCryptographicHash m_md5;
    QFile m_file;
    QPointer<QNetworkReply> m_downloadReply;
    QHash<QNetworkReply*, QByteArray> m_bodies;
    QHash<QNetworkReply*, QString> m_signatureReplies;
    QSet<QNetworkReply*> m_codeChecks;
};
