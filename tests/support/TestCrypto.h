#pragma once

#include <QByteArray>
#include <QSslCertificate>
#include <QSslKey>

// Keys and certificates made at test time; nothing of them is kept.
namespace TestCrypto {

struct TlsIdentity
{
    QSslKey key;
    QSslCertificate certificate;
};

// A fresh P-256 key and a self-signed certificate for 127.0.0.1 and localhost, valid for one day.
TlsIdentity makeLoopbackIdentity();

struct SigningKey
{
    QByteArray privatePem;
    QByteArray publicPem;
};

// A fresh Ed25519 key pair.
SigningKey makeSigningKey();
// The detached Ed25519 signature of data.
QByteArray sign(const SigningKey& key, const QByteArray& data);

} // namespace TestCrypto
