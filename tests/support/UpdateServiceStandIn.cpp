/*
 * Serves one scripted answer per HTTPS connection on the loopback address. The bytes of a
 * connection are gathered until the blank line that ends the request's head; the request is then
 * recorded, matched to a reply, and the reply's body handed to a sender that writes it in timed
 * pieces. Signals and timers drive all of it, so the server's thread must run an event loop.
 * start() has to succeed before the base URL or the trust is used, since the port and the
 * certificate come from it.
 */
#include "UpdateServiceStandIn.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>

#include <memory>

UpdateServiceStandIn::UpdateServiceStandIn(QObject* parent)
    : QTcpServer(parent)
{ }

bool UpdateServiceStandIn::start()
{
    m_identity = TestCrypto::makeLoopbackIdentity();
    if (m_identity.key.isNull() || m_identity.certificate.isNull())
        return false;
    // Port 0 lets the system pick a free one, so servers running side by side don't collide;
    // baseUrl() reads it back.
    return listen(QHostAddress::LocalHost, 0);
}

QUrl UpdateServiceStandIn::baseUrl() const
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(serverPort());
    return url;
}

void UpdateServiceStandIn::trustInThisProcess() const
{
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> cas = config.caCertificates();
    // The certificate is its own issuer, so it can stand among the authorities. The default
    // configuration is a copy until it is set again below, and sockets that already exist keep
    // theirs.
    cas << m_identity.certificate;
    config.setCaCertificates(cas);
    QSslConfiguration::setDefaultConfiguration(config);
}

StandInReply UpdateServiceStandIn::json(const QByteArray& body, int writes, int delayMs)
{
    StandInReply reply;
    reply.body = body;
    reply.writes = writes;
    reply.delayMs = delayMs;
    return reply;
}

StandInReply UpdateServiceStandIn::offer(
    const QString& kind, const QString& fileName, const QString& md5, const QStringList& info, bool infoAtTop)
{
    QJsonObject content {{"upgrade_type", kind}, {"new_version", fileName}, {"file_md5", md5}};
    QJsonObject root {{"status", "successful"}, {"type", 1}};
    if (!info.isEmpty()) {
        if (infoAtTop)
            root.insert("upgrade_info", QJsonArray::fromStringList(info));
        else
            content.insert("upgrade_info", QJsonArray::fromStringList(info));
    }
    // Inserted last because insert() stores a copy: info added to content after this would not
    // reach the reply.
    root.insert("content", content);
    return json(QJsonDocument(root).toJson(QJsonDocument::Compact));
}

StandInReply UpdateServiceStandIn::noOffer(const QString& kind)
{
    const QJsonObject root {{"status", "no_update"}, {"type", 1}, {"content", QJsonObject {{"upgrade_type", kind}}}};
    return json(QJsonDocument(root).toJson(QJsonDocument::Compact));
}

StandInReply UpdateServiceStandIn::codeCheck(bool valid)
{
    const QJsonObject root {{"status", valid ? "successful" : "failed"}, {"type", 3}};
    return json(QJsonDocument(root).toJson(QJsonDocument::Compact));
}

StandInReply UpdateServiceStandIn::file(const QByteArray& bytes, int writes, int delayMs)
{
    StandInReply reply;
    reply.body = bytes;
    reply.contentType = "application/octet-stream";
    reply.writes = writes;
    reply.delayMs = delayMs;
    return reply;
}

StandInReply UpdateServiceStandIn::status(int code, const QByteArray& body)
{
    StandInReply reply;
    reply.status = code;
    reply.body = body;
    reply.contentType = "text/plain";
    return reply;
}

StandInReply UpdateServiceStandIn::silence()
{
    StandInReply reply;
    reply.silent = true;
    return reply;
}

StandInReply UpdateServiceStandIn::answer(const StandInRequest& request) const
{
    // A handler takes every request, and the routes are then not looked at. Routes match the path
    // alone, without the query.
    if (m_handler)
        return m_handler(request);
    return m_routes.value(request.path, status(404, "not found"));
}

void UpdateServiceStandIn::incomingConnection(qintptr socketDescriptor)
{
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        delete socket;
        return;
    }
    socket->setLocalCertificate(m_identity.certificate);
    socket->setPrivateKey(m_identity.key);
    // Shared by the calls of the slot below, since a head may arrive in several reads.
    auto head = std::make_shared<QByteArray>();
    connect(socket, &QSslSocket::readyRead, this, [this, socket, head] {
        // True once the head was served, because it is cut right after its blank line: of "GET /
        // HTTP/1.1\r\n\r\nabc" the "abc" is dropped. Without the cut, later bytes could be taken
        // for a second request.
        if (head->endsWith("\r\n\r\n"))
            return; // one request a connection
        head->append(socket->readAll());
        const int end = head->indexOf("\r\n\r\n");
        if (end < 0)
            return;
        head->truncate(end + 4);
        serve(socket, *head);
    });
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, QOverload<const QList<QSslError>&>::of(&QSslSocket::sslErrors), socket,
        [socket](const QList<QSslError>&) { socket->abort(); });
    // Comes after the key, the certificate and the connections, as the handshake needs the first
    // two and its signals the last.
    socket->startServerEncryption();
}

namespace {

// Sends a body piece by piece, each in its own write after a pause; at the end it closes the connection, which for
// a cut reply comes before Content-Length bytes were sent, or (held) leaves it open without a further byte. It
// lives as a child of its socket.
class PieceSender : public QObject
{
public:
    enum class End { Close, Cut, Hold };
    PieceSender(QSslSocket* socket, QList<QByteArray> pieces, int delayMs, End end)
        : QObject(socket)
        , m_socket(socket)
        , m_pieces(std::move(pieces))
        , m_delayMs(delayMs)
        , m_end(end)
    {
        // The first piece goes out inside the constructor, so the header must already be written.
        // With no pieces the connection's end is handled here at once.
        sendNext();
    }

private:
    void sendNext()
    {
        if (m_next < m_pieces.size()) {
            m_socket->write(m_pieces.at(m_next));
            m_socket->flush();
            ++m_next;
            // Three pieces with a delay of 50 go out at about 0, 50 and 100 ms, and the end
            // follows one timer turn later without a pause. The timer is bound to this object, so
            // when the socket is deleted the pending call goes with it.
            QTimer::singleShot(m_next < m_pieces.size() ? m_delayMs : 0, this, [this] { sendNext(); });
            return;
        }
        // abort() closes at once, while disconnectFromHost() first sends what is still buffered.
        // Hold does neither.
        if (m_end == End::Cut)
            m_socket->abort();
        else if (m_end == End::Close)
            m_socket->disconnectFromHost();
    }

    // Also the parent, so it outlives this object.
    QSslSocket* m_socket;
    QList<QByteArray> m_pieces;
    int m_delayMs;
    End m_end;
    int m_next = 0;
};

} // namespace

static QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

void UpdateServiceStandIn::serve(QSslSocket* socket, const QByteArray& head)
{
    // "GET /a?b=1 HTTP/1.1" gives "/a?b=1" as its second word; a line without one gives an empty
    // target through value().
    const QList<QByteArray> words = head.left(head.indexOf("\r\n")).split(' ');
    StandInRequest request;
    request.target = words.value(1);
    const QUrl url = QUrl::fromEncoded(request.target, QUrl::StrictMode);
    request.path = url.path();
    request.query = QUrlQuery(url);
    // Recorded and told before the answer is chosen, so silent requests count too, and a directly
    // connected slot can still change the route for this very request.
    m_requests << request;
    emit requestServed(request.path);

    const StandInReply reply = answer(request);
    if (reply.silent)
        return;
    QByteArray header = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    header += "Content-Type: " + reply.contentType + "\r\n";
    // The full size even when the body is cut or held, so the client knows that bytes are missing.
    header += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    header += "Connection: close\r\n\r\n";
    socket->write(header);

    // With both limits set the smaller one decides the length, and the hold decides the end.
    QByteArray body = reply.cutAfter >= 0 ? reply.body.left(reply.cutAfter) : reply.body;
    if (reply.holdAfter >= 0)
        body = body.left(reply.holdAfter);
    const int writes = qMax(1, reply.writes);
    // Rounded up, so there are never more pieces than writes: 10 bytes in 3 writes give 4, 4 and
    // 2. There can be fewer: 2 bytes in 5 writes give two pieces of 1. The minimum of 1 keeps the
    // loop's step above zero.
    const int piece = qMax(1, (body.size() + writes - 1) / writes);
    QList<QByteArray> pieces;
    for (int at = 0; at < body.size(); at += piece)
        pieces << body.mid(at, piece);
    const PieceSender::End end = reply.holdAfter >= 0 ? PieceSender::End::Hold
        : reply.cutAfter >= 0                         ? PieceSender::End::Cut
                                                      : PieceSender::End::Close;
    // The socket owns the sender as its child, so the pointer isn't kept.
    new PieceSender(socket, pieces, reply.delayMs, end);
}
