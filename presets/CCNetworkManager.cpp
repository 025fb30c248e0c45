/*
 * Sends update queries, recovery-code checks, downloads and signature fetches, and tells their
 * replies apart by pointer, since they share the same slots. Download bytes go straight to the
 * file and the running MD5 as they arrive, while other bodies gather in m_bodies until
 * handleReplyFinished parses or verifies them. An offer has to be handled before its download
 * ends, because finishDownload compares against the digest stored with it. Requests that fail
 * before they are sent report through queued calls, so a caller never gets that signal inside its
 * own call.
 */
#include "presets/CCNetworkManager.h"

#include "presets/LatestVersions.h"
#include "presets/UpdateService.h"
#include "presets/UpdateSignature.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QStorageInfo>

namespace {

// A detached Ed25519 signature is 64 bytes; anything much larger is no signature.
constexpr int kMaxSignatureSize = 4096;

// Both tests are needed: a reply can end without a network error and still carry another code,
// such as 204, which brings no usable content.
bool isHttpOk(QNetworkReply* reply, int code)
{
    return reply->error() == QNetworkReply::NoError && code == 200;
}

// Looks at the path alone, so a query string after it makes no difference: "/x/check_valid?a=1" is
// still a code check.
bool isCodeCheck(const QUrl& url)
{
    return url.path().endsWith(QLatin1String("/check_valid"));
}

} // namespace

CCNetworkManager::CCNetworkManager(QObject* parent)
    : HttpClient(parent)
    , m_md5(QCryptographicHash::Md5)
{
    // Both kinds are seeded because handleReplyText writes a digest only under a key that is
    // already here; an unknown upgrade_type thus adds no entry.
    m_digests.insert(QStringLiteral("sw"), QString());
    m_digests.insert(QStringLiteral("fw"), QString());
    connect(this, &HttpClient::finished, this, &CCNetworkManager::onFinished);
}

void CCNetworkManager::request(const QString& url)
{
    request(QUrl(url, QUrl::TolerantMode));
}

void CCNetworkManager::request(const QUrl& url)
{
    qDebug() << "CCNetworkManager::request" << UpdateService::logSafeUrl(url);
    // The installer waits on a code check; an update query is the program's own and may fail quietly.
    const bool codeCheck = isCodeCheck(url);
    // Queries are not queued behind a download: an update query is dropped without a signal, a
    // code check is answered with codeCheckFailed.
    if (m_downloading) {
        qDebug() << "File is downloading now, try it later";
        if (codeCheck)
            failCodeCheckLater();
        return;
    }
    QNetworkReply* reply = get(url);
    if (!reply)
        logNoService("CCNetworkManager::request");
    if (!codeCheck)
        return;
    // The mark is set on the reply itself, so handleReplyFinished can still tell that somebody is
    // waiting when the answer turns out unusable.
    if (reply)
        m_codeChecks.insert(reply);
    else
        failCodeCheckLater();
}

void CCNetworkManager::download(const QString& url, const QString& fileName)
{
    download(QUrl(url, QUrl::TolerantMode), fileName);
}

void CCNetworkManager::download(const QUrl& url, const QString& fileName)
{
    if (m_downloading) {
        // The running download is left alone; it reports its own end.
        qDebug() << "File is downloading now, try it later";
        return;
    }
    // Cleared before the checks below, so that a refused start does not report the full disk of an
    // earlier download.
    m_diskFull = false;
    const QString folder = downloadFolder();
    const QString name = safeFileName(fileName);
    if (name.isEmpty()) {
        qDebug() << "CCNetworkManager::download"
                 << "refused file name:" << fileName;
        refuseDownload(folder);
        return;
    }
    if (url.isEmpty() || !url.isValid() || url.host().isEmpty()) {
        logNoService("CCNetworkManager::download");
        refuseDownload(folder + name);
        return;
    }
    // A program folder the user may not write to: nothing is asked for that could not be kept.
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isWritable()) {
        qDebug() << "CCNetworkManager::download"
                 << "cannot create or write" << folder;
        refuseDownload(folder + name);
        return;
    }
    // From here on the download counts as running; every refusal above returns before this state
    // is touched.
    m_downloading = true;
    m_speedTimer.start();
    m_md5.reset();
    m_lastReceived = 0;
    m_targetPath = folder + name;
    m_file.setFileName(m_targetPath);
    // onReadyRead opens the file in append mode, so an older file of this name would stay in front
    // of the new bytes. The digest would not show it, as it is computed from the received data and
    // not from the file.
    if (QFile::exists(m_targetPath))
        QFile::remove(m_targetPath);
    m_downloadReply = get(url);
    if (!m_downloadReply) {
        // This clears m_targetPath, which is why the path is put together again for the report.
        resetDownload();
        refuseDownload(folder + name);
    }
}

void CCNetworkManager::cancelDownload()
{
    if (!m_downloading)
        return;
    // Reply and path are copied because resetDownload clears both members.
    QNetworkReply* reply = m_downloadReply;
    const QString path = m_targetPath;
    // Forgotten first: the abort's own error and end then belong to no download.
    resetDownload();
    if (reply) {
        // Its error is ours, not the service's.
        disconnect(reply, &QNetworkReply::errorOccurred, this, nullptr);
        // With m_downloadReply already null, the end of this reply takes the way of a plain failed
        // query in handleReplyFinished and emits nothing.
        reply->abort();
    }
    // The file was closed by resetDownload above; Windows would not remove it while it is open
    // here.
    if (!path.isEmpty() && QFile::exists(path))
        QFile::remove(path);
    qDebug() << "CCNetworkManager::download"
             << "cancelled:" << QFileInfo(path).fileName();
}

void CCNetworkManager::logNoService(const char* where)
{
    // The value itself stays out of the log: an address may carry a password.
    if (UpdateService::address() == UpdateService::Address::Unusable)
        qDebug() << where << "the setting UpdateServiceBaseUrl is not a usable https address, nothing sent";
    else
        qDebug() << where << "no service address, nothing sent";
}

void CCNetworkManager::refuseDownload(const QString& path)
{
    // The path is captured by value, as the caller's string may be gone when the queued call runs.
    // Passing this as context drops the call if the manager is destroyed first.
    QMetaObject::invokeMethod(
        this, [this, path] { emit downloadFailed(path); }, Qt::QueuedConnection);
}

void CCNetworkManager::failCodeCheckLater()
{
    QMetaObject::invokeMethod(
        this, [this] { emit codeCheckFailed(); }, Qt::QueuedConnection);
}

void CCNetworkManager::fetchSignature(const QString& filePath)
{
    const QString name = QFileInfo(filePath).fileName();
    // The signature lies beside the program on the service: "setup.exe" is checked with
    // "setup.exe.sig".
    const QUrl url = UpdateService::downloadUrl(name + QStringLiteral(".sig"));
    qDebug() << "CCNetworkManager::fetchSignature" << filePath;
    QNetworkReply* reply = url.isEmpty() ? nullptr : get(url);
    if (!reply) {
        // Without the service no signature can be had: the program stays unverified.
        QFile::remove(filePath);
        QMetaObject::invokeMethod(
            this, [this, filePath] { emit signatureChecked(filePath, false); }, Qt::QueuedConnection);
        return;
    }
    // The path is stored with the reply, so several signature fetches can run at once and each one
    // is checked against its own file.
    m_signatureReplies.insert(reply, filePath);
}

QString CCNetworkManager::downloadFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/tmp/");
}

QString CCNetworkManager::safeFileName(const QString& offered)
{
    QString name = offered;
    // Both separators count, whatever the platform, and the later one wins: in "a/b\c.exe" they
    // stand at 1 and 3, so the name becomes "c.exe". A name ending in a separator, such as "dir/",
    // leaves an empty text and is refused. Without a separator both searches give -1 and the name
    // stays whole.
    const int cut = qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    if (cut >= 0)
        name = name.mid(cut + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    return name;
}

// Divides in whole numbers, so the fraction is cut off and not rounded: 1536 gives "1 KB/S" and
// 1048575 gives "1023 KB/S". Zero and negative rates both show as "0 B/S".
QString CCNetworkManager::formatRate(qint64 bytesPerSecond)
{
    qint64 number = 0;
    const char* unit = " B";
    if (bytesPerSecond <= 0) {
        number = 0;
    } else if (bytesPerSecond < 1024) {
        number = bytesPerSecond;
    } else if (bytesPerSecond < 1048576) {
        number = bytesPerSecond / 1024;
        unit = " KB";
    } else if (bytesPerSecond < 1073741824) {
        number = bytesPerSecond / 1048576;
        unit = " MB";
    } else {
        number = bytesPerSecond / 1073741824;
        unit = " GB";
    }
    return QString::number(number) + QLatin1String(unit) + QStringLiteral("/S");
}

QString CCNetworkManager::formatSpeed(qint64 delta)
{
    // The timer runs since the previous progress report, or since download started it. Two reports
    // within the same millisecond would divide by zero, hence the minimum of 1.
    qint64 elapsed = m_speedTimer.elapsed();
    if (elapsed <= 0)
        elapsed = 1;
    // Bytes per second from bytes and milliseconds: 51200 bytes in 100 ms give 512000, shown as
    // "500 KB/S".
    const qint64 rate = delta * 1000 / elapsed;
    m_speedTimer.restart();
    return formatRate(rate);
}

void CCNetworkManager::handleMessage(QString msg)
{
    handleReplyText(msg);
}

// Understands two reply types and emits one signal for each. Text that is no JSON object, or is of
// another type, emits nothing and returns 0, which makes handleReplyFinished fail a waiting code
// check.
int CCNetworkManager::handleReplyText(const QString& msg)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(msg.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        qDebug() << "JSON Parse Error:" << parseError.errorString();
        return 0;
    }
    const QJsonObject root = doc.object();
    const QString status = root.value(QStringLiteral("status")).toString();
    const QJsonObject content = root.value(QStringLiteral("content")).toObject();
    const QJsonValue typeValue = root.value(QStringLiteral("type"));
    const double typeNumber = typeValue.toDouble();
    // Only a whole JSON number counts as a type; 1.5 and the string "1" both become 0 and are
    // ignored.
    const int type
        = (typeValue.isDouble() && typeNumber == static_cast<int>(typeNumber)) ? static_cast<int>(typeNumber) : 0;
    const bool successful = status == QLatin1String("successful");

    if (type == 1) {
        // An unsuccessful update reply is still announced, with an empty version and no lines, and
        // leaves the digest of the last good offer in place.
        const QString upgradeType = content.value(QStringLiteral("upgrade_type")).toString();
        // Set for unsuccessful replies too: the flags say that the service answered, not that it
        // offered something.
        if (upgradeType == QLatin1String("sw"))
            SoftwareCheckAnswered() = true;
        else if (upgradeType == QLatin1String("fw"))
            FirmwareCheckAnswered() = true;
        QString version;
        QStringList info;
        if (successful) {
            version = content.value(QStringLiteral("new_version")).toString();
            if (m_digests.contains(upgradeType))
                m_digests[upgradeType] = content.value(QStringLiteral("file_md5")).toString();
            // The lines are read from the root object, unlike the version and the digest, which
            // sit inside "content". Anything but an array leaves the list empty.
            const QJsonValue lines = root.value(QStringLiteral("upgrade_info"));
            if (lines.isArray()) {
                const QJsonArray array = lines.toArray();
                for (const QJsonValue& line : array)
                    info << line.toString();
            }
        }
        emit replyUpgrade(upgradeType, version, info);
        return type;
    }
    if (type == 3) {
        // A rejected code is an answer as well: it arrives as replyPwdValid(false), while
        // codeCheckFailed is kept for checks that got none.
        emit replyPwdValid(successful);
        return type;
    }
    return 0;
}

void CCNetworkManager::onFinished(int code)
{
    qDebug() << "CCNetworkManager::onFinished" << code;
}

// Qt reports an error before it ends the reply. failDownload clears m_downloadReply, so the end
// that follows is no longer taken for the download's and the failure is reported once.
void CCNetworkManager::errorSlot(QNetworkReply::NetworkError error)
{
    QNetworkReply* reply = senderReply();
    qDebug() << "CCNetworkManager::errorSlot" << errorName(error)
             << (reply ? UpdateService::logSafeText(reply->errorString(), reply->url()) : QString());
    // Qt ends a request that outlives its time-out as cancelled.
    if (error == QNetworkReply::OperationCanceledError)
        qDebug() << "CCNetworkManager::errorSlot"
                 << "aborted, or no answer from the update service within" << transferTimeoutMs() << "ms";
    // Only the download's own error ends it; errors of queries leave the download and the offers alone.
    if (reply && reply == m_downloadReply)
        failDownload();
}

void CCNetworkManager::onReadyRead()
{
    QNetworkReply* reply = senderReply();
    if (!reply)
        return;
    // Read before it is known whose data it is, so the bytes of an error page are taken off the
    // reply as well.
    const QByteArray data = reply->readAll();
    if (data.isEmpty()) {
        qDebug() << "CCNetworkManager::onReadyRead"
                 << "read data size 0, return.";
        return;
    }
    if (m_downloading && reply == m_downloadReply) {
        // An error page is not the file.
        const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (code != 200)
            return;
        // Opened with the first bytes, not in download(), so a reply without content creates no
        // file.
        if (!m_file.isOpen() && !m_file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            qDebug() << "CCNetworkManager::onReadyRead"
                     << "cannot write" << m_targetPath;
            // The abort raises an error on this reply, and errorSlot then ends the download and
            // reports it; emitting here too would report it twice.
            reply->abort();
            return;
        }
        // Flushed at once: a full disk shows when the bytes go out, not when the file is closed.
        if (m_file.write(data) != data.size() || !m_file.flush()) {
            // Besides the file's own error, free space smaller than this block counts as full:
            // 4096 bytes left for a block of 16384, for example. It has to be measured before the
            // partial file is removed, since removing it frees space again.
            m_diskFull = m_file.error() == QFileDevice::ResourceError
                || QStorageInfo(QFileInfo(m_targetPath).absolutePath()).bytesAvailable() < data.size();
            qDebug() << "CCNetworkManager::onReadyRead"
                     << "write failed" << m_targetPath << m_file.errorString() << (m_diskFull ? "(disk full)" : "");
            // What did fit goes at once: on a full disk it is what other programs lack.
            m_file.close();
            QFile::remove(m_targetPath);
            reply->abort();
            return;
        }
        // Hashed only after a complete write, so the digest covers the same bytes as the file.
        m_md5.addData(data);
        return;
    }
    QByteArray& body = m_bodies[reply];
    // Tested before appending, so a body never grows past the limit: 4000 bytes held and 100
    // arriving make 4100, over 4096. The aborted reply carries an error, so finishSignature
    // refuses it. Since body refers into m_bodies, it must not be used after the abort, which may
    // remove the entry.
    if (m_signatureReplies.contains(reply) && body.size() + data.size() > kMaxSignatureSize) {
        reply->abort();
        return;
    }
    body.append(data);
}

void CCNetworkManager::onDownloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    if (!m_downloading || senderReply() != m_downloadReply)
        return;
    qDebug() << "CCNetworkManager::onDownloadProgress" << bytesReceived << bytesTotal;
    // Qt counts from the start of the transfer, while formatSpeed needs only what came since the
    // last report.
    const qint64 delta = bytesReceived - m_lastReceived;
    m_lastReceived = bytesReceived;
    // The size may be unknown (-1) or 0: report 0 % until it is known.
    const int percent = bytesTotal > 0 ? static_cast<int>(static_cast<double>(bytesReceived) / bytesTotal * 100.0) : 0;
    const QString speed = formatSpeed(delta);
    qDebug() << "CCNetworkManager::onDownloadProgress"
             << "percent:" << percent << ",speed:" << speed;
    emit downloadProgress(percent, speed);
}

void CCNetworkManager::handleReplyFinished(QNetworkReply* reply, int code)
{
    // Taken out on every path, as are the other entries for this reply: a later reply may be
    // allocated at the same address and would inherit them.
    const QByteArray body = m_bodies.take(reply);
    if (m_downloadReply && reply == m_downloadReply) {
        finishDownload(reply, code);
        return;
    }
    if (m_signatureReplies.contains(reply)) {
        finishSignature(reply, code, m_signatureReplies.take(reply), body);
        return;
    }
    // A query: its whole reply, parsed once, only when the service answered it.
    const bool codeCheck = m_codeChecks.remove(reply);
    if (!isHttpOk(reply, code)) {
        if (codeCheck)
            emit codeCheckFailed();
        return;
    }
    qDebug() << "recv response:" << body;
    // Only the text before the first zero byte is parsed; without one, indexOf gives -1 and the
    // whole body is used.
    const int zero = body.indexOf('\0');
    const int handled = handleReplyText(QString::fromUtf8(zero >= 0 ? body.left(zero) : body));
    // A valid reply of another type does not answer the code check, so whoever waits for it is
    // told.
    if (codeCheck && handled != 3)
        emit codeCheckFailed();
}

void CCNetworkManager::finishDownload(QNetworkReply* reply, int code)
{
    // Cleared before any signal goes out, so a receiver may start the next download from its slot.
    m_downloading = false;
    m_downloadReply = nullptr;
    // Closed before the outcome is reported, so the receiver finds a complete file and a rejected
    // one can be removed.
    m_file.close();
    if (!isHttpOk(reply, code)) {
        failDownload();
        return;
    }
    const QString local = QString::fromLatin1(m_md5.result().toHex());
    // The file suffix alone decides which offer the download is checked against: ".img" takes the
    // firmware digest, anything else the software one.
    const QString kind = m_targetPath.endsWith(QLatin1String(".img")) ? QStringLiteral("fw") : QStringLiteral("sw");
    const QString remote = m_digests.value(kind);
    qDebug() << "file local md5:" << local << ",remote md5:" << remote;
    // toHex writes lower case and the comparison is exact, so the offered digest must be lower
    // case too. Without an offer of this kind the digest is empty and matches no file.
    if (local == remote) {
        if (QFile::exists(m_targetPath))
            emit downloadFinished(m_targetPath);
        else
            emit downloadFailed(m_targetPath);
    } else {
        // The offer stays, so the same file can be asked for again.
        if (QFile::exists(m_targetPath))
            QFile::remove(m_targetPath);
        qDebug() << "The file download is incomplete, please download again!";
        emit downloadFailed(m_targetPath);
    }
}

void CCNetworkManager::failDownload()
{
    // What arrived stays in "tmp" as it is (but on a full disk, where it went at once); it is never
    // offered as a finished file.
    const QString path = m_targetPath;
    resetDownload();
    qDebug() << "CCNetworkManager::download"
             << "failed:" << QFileInfo(path).fileName();
    emit downloadFailed(path);
}

void CCNetworkManager::finishSignature(
    QNetworkReply* reply, int code, const QString& filePath, const QByteArray& signature)
{
    // The file is verified only if the signature itself arrived properly; an error page is never
    // tried as one.
    const bool valid = isHttpOk(reply, code)
        && UpdateSignature::verifyFile(filePath, signature, UpdateSignature::configuredPublicKeyPem());
    qDebug() << "CCNetworkManager::fetchSignature" << filePath << (valid ? "verified" : "refused");
    const QString keyProblem = valid ? QString() : UpdateSignature::configuredKeyProblem();
    if (!keyProblem.isEmpty())
        qDebug().noquote() << "CCNetworkManager::fetchSignature refused because" << keyProblem;
    // Removed before the signal, so that receivers hear of a refused program only after its
    // removal has been attempted.
    if (!valid)
        QFile::remove(filePath);
    emit signatureChecked(filePath, valid);
}

// Returns to the idle state, but leaves m_diskFull for diskWasFull to report. Callers that still
// need the path or the reply must copy them first.
void CCNetworkManager::resetDownload()
{
    m_downloading = false;
    m_downloadReply = nullptr;
    m_file.close();
    m_lastReceived = 0;
    // The offers stay: a download that ended, however, may be asked for again and is checked as the first.
    m_targetPath.clear();
    m_md5.reset();
}
