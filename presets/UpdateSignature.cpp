/*
 * Checks with OpenSSL that data carries a valid Ed25519 signature. The public key is PEM text from
 * the settings or else from a built-in resource; the caller passes it to verify, and verifyFile
 * does the same for a file's whole content. Failures along the way, from an unreadable key to a
 * signature that does not match, come back as plain false. configuredKeyProblem examines the
 * configured key without any data and puts the reason into words.
 */
#include "presets/UpdateSignature.h"

#include "presets/AppSettings.h"
#include "presets/UpdateService.h"

#include <QDebug>
#include <QFile>
#include <QSettings>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

// Q_INIT_RESOURCE declares a function of the global namespace, so it must not be used inside
// UpdateSignature. A resource in a static library needs this call, or the linker may drop it.
static void initKeyResource()
{
    Q_INIT_RESOURCE(presets_keys);
}

namespace UpdateSignature {

namespace {

constexpr int kSignatureSize = 64;

struct PkeyFree
{
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct BioFree
{
    void operator()(BIO* bio) const { BIO_free(bio); }
};
struct MdCtxFree
{
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

} // namespace

QByteArray builtInPublicKeyPem()
{
    initKeyResource();
    QFile file(QStringLiteral(":/keys/update_public.pem"));
    // The empty result needs no handling of its own: verify and configuredKeyProblem both treat it
    // as an unusable key.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

namespace {

QByteArray keySetting()
{
    QSettings settings(AppSettings::organization(), AppSettings::application());
    return settings.value(QStringLiteral("UpdatePublicKey")).toString().trimmed().toLatin1();
}

bool isEd25519Key(const QByteArray& pem)
{
    if (pem.isEmpty())
        return false;
    // The BIO reads the bytes of pem in place without copying them, so pem must outlive it.
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.constData(), pem.size()));
    std::unique_ptr<EVP_PKEY, PkeyFree> key(bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    const bool ok = key && EVP_PKEY_id(key.get()) == EVP_PKEY_ED25519;
    // A failed parse leaves entries in OpenSSL's error queue for this thread, which a later call
    // could take for its own.
    ERR_clear_error();
    return ok;
}

} // namespace

QByteArray configuredPublicKeyPem()
{
    const QByteArray configured = keySetting();
    // A setting that is present but unusable does not fall back to the built-in key; verification
    // with it fails.
    return configured.isEmpty() ? builtInPublicKeyPem() : configured;
}

QString configuredKeyProblem()
{
    const QByteArray configured = keySetting();
    if (configured.isEmpty())
        return isEd25519Key(builtInPublicKeyPem()) ? QString() : QStringLiteral("the built-in public key is unusable");
    if (isEd25519Key(configured))
        return {};
    // trimmed() keeps inner line breaks, so their absence means that the stored text had none.
    if (!configured.contains('\n'))
        return QStringLiteral("the setting UpdatePublicKey is no Ed25519 public key: it is on one line, and a PEM key "
                              "needs its line breaks (in the settings file: quoted, with \\n at each break)");
    return QStringLiteral("the setting UpdatePublicKey is no Ed25519 public key in PEM form");
}

bool verify(const QByteArray& data, const QByteArray& signature, const QByteArray& publicKeyPem)
{
    if (signature.size() != kSignatureSize || publicKeyPem.isEmpty())
        return false;
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(publicKeyPem.constData(), publicKeyPem.size()));
    if (!bio)
        return false;
    std::unique_ptr<EVP_PKEY, PkeyFree> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    bool valid = false;
    // PEM_read_bio_PUBKEY also accepts other kinds, such as RSA keys, so the type is checked
    // separately.
    if (key && EVP_PKEY_id(key.get()) == EVP_PKEY_ED25519) {
        std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
        // Ed25519 does its own hashing: the digest must be null, and the data must go in with a
        // single call.
        if (ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) == 1) {
            // Only 1 means a match; 0 and negative results are failures, so a plain test for
            // nonzero would accept errors.
            valid = EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                        static_cast<size_t>(signature.size()), reinterpret_cast<const unsigned char*>(data.constData()),
                        static_cast<size_t>(data.size()))
                == 1;
        }
    } else {
        qDebug() << "UpdateSignature::verify"
                 << "no Ed25519 public key";
    }
    // Leave no error behind for the TLS code that shares the library.
    ERR_clear_error();
    return valid;
}

bool verifyFile(const QString& filePath, const QByteArray& signature, const QByteArray& publicKeyPem)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The single-call check needs the whole file in memory at once.
    return verify(file.readAll(), signature, publicKeyPem);
}

} // namespace UpdateSignature
