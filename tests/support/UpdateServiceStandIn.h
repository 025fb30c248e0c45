#pragma once

#include "TestCrypto.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>
#include <QUrlQuery>

#include <functional>

// A local HTTPS stand-in for the update service, for tests only. It listens on 127.0.0.1 with a certificate made
// when it starts; trustInThisProcess() makes the test process (and only it) trust that certificate. Its answers
// are scripted per test.
struct StandInRequest
{
    QString path;
    QUrlQuery query;
    QByteArray target; // the request target exactly as sent
};

struct StandInReply
{
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    int writes = 1; // the body is sent in this many pieces
    int delayMs = 0; // pause before each piece after the first
    int cutAfter = -1; // close the connection after this many body bytes, Content-Length still the full size
    int holdAfter = -1; // after this many body bytes nothing more is sent, and the connection stays open
    bool silent = false; // the request is read and never answered; the connection stays open
};

class UpdateServiceStandIn : public QTcpServer
{
    Q_OBJECT
public:
    using Handler = std::function<StandInReply(const StandInRequest&)>;

    explicit UpdateServiceStandIn(QObject* parent = nullptr);

    bool start();
    QUrl baseUrl() const;
    QSslCertificate certificate() const { return m_identity.certificate; }
    void trustInThisProcess() const;

    // Answers by path ("/fetch_upgrade", ...); a path without a route or handler answers 404.
    void setRoute(const QString& path, const StandInReply& reply) { m_routes.insert(path, reply); }
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    QList<StandInRequest> requests() const { return m_requests; }

    static StandInReply json(const QByteArray& body, int writes = 1, int delayMs = 0);
    static StandInReply offer(const QString& kind, const QString& fileName, const QString& md5,
        const QStringList& info = {}, bool infoAtTop = true);
    static StandInReply noOffer(const QString& kind);
    static StandInReply codeCheck(bool valid);
    static StandInReply file(const QByteArray& bytes, int writes = 1, int delayMs = 0);
    static StandInReply status(int code, const QByteArray& body = "error");
    // Takes the request and never answers it.
    static StandInReply silence();

signals:
    void requestServed(QString path);

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    void serve(class QSslSocket* socket, const QByteArray& head);
    StandInReply answer(const StandInRequest& request) const;

    TestCrypto::TlsIdentity m_identity;
    QHash<QString, StandInReply> m_routes;
    Handler m_handler;
    QList<StandInRequest> m_requests;
};
