#pragma once

#include <QByteArray>
#include <QString>

// The publisher signature of a downloaded program: a detached Ed25519 signature (64 bytes) over the whole
// file, checked against the public key the program carries, or the PEM of the setting "UpdatePublicKey".
namespace UpdateSignature {

QByteArray builtInPublicKeyPem();
// The setting "UpdatePublicKey" when it is set, else the built-in key.
QByteArray configuredPublicKeyPem();

// Why the key configuredPublicKeyPem() gives can verify nothing, for the log; empty when it is an Ed25519
// public key.
QString configuredKeyProblem();

bool verify(const QByteArray& data, const QByteArray& signature, const QByteArray& publicKeyPem);
bool verifyFile(const QString& filePath, const QByteArray& signature, const QByteArray& publicKeyPem);

} // namespace UpdateSignature
