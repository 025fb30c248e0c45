/*
 * Makes keys and certificates in memory with OpenSSL and gives them out as PEM text or as Qt
 * objects parsed from it. Each maker generates a key pair, writes it to memory BIOs and copies the
 * bytes out, so no OpenSSL object outlives the call. A failed generation shows as an empty result,
 * with no error told, so callers test for that. Signing parses the private PEM again on each call
 * and keeps no state between calls.
 */
#include "TestCrypto.h"

#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace TestCrypto {

namespace {

struct Free
{
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(EVP_PKEY_CTX* p) const { EVP_PKEY_CTX_free(p); }
    void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
    void operator()(X509* p) const { X509_free(p); }
    void operator()(BIO* p) const { BIO_free(p); }
    void operator()(X509_EXTENSION* p) const { X509_EXTENSION_free(p); }
};

// The pointer's type picks the overload of Free, so each early return below releases what was made
// so far.
template <typename T> using Owned = std::unique_ptr<T, Free>;

// The bytes are copied because data points into memory that the BIO frees with itself.
QByteArray bioBytes(BIO* bio)
{
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, static_cast<int>(size));
}

// A curve of 0 means the key type has none to choose, as with Ed25519; null on any failure.
Owned<EVP_PKEY> generate(int id, int curve)
{
    Owned<EVP_PKEY_CTX> ctx(EVP_PKEY_CTX_new_id(id, nullptr));
    EVP_PKEY* key = nullptr;
    if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1)
        return nullptr;
    if (curve && EVP_PKEY_CTX_set_ec_paramgen_curve_nid(ctx.get(), curve) != 1)
        return nullptr;
    if (EVP_PKEY_keygen(ctx.get(), &key) != 1)
        return nullptr;
    return Owned<EVP_PKEY>(key);
}

void addExtension(X509* cert, int nid, const char* value)
{
    // Subject and issuer are the same certificate, as it signs itself. There is no configuration
    // database, so value must hold the whole setting. X509_add_ext adds a copy (-1 puts it last),
    // so ext is still freed here.
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    Owned<X509_EXTENSION> ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value));
    if (ext)
        X509_add_ext(cert, ext.get(), -1);
}

} // namespace

TlsIdentity makeLoopbackIdentity()
{
    TlsIdentity identity;
    Owned<EVP_PKEY> key = generate(EVP_PKEY_EC, NID_X9_62_prime256v1);
    Owned<X509> cert(X509_new());
    if (!key || !cert)
        return identity;
    // The version field counts from 0: 2 means X.509 v3, the version that has extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // The start lies an hour back, so the certificate is already valid when a client checks it.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(
        name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    addExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(cert.get(), NID_subject_alt_name, "DNS:127.0.0.1,DNS:localhost,IP:127.0.0.1");
    // The signature covers every field set above, so signing comes last. It returns the
    // signature's length, hence the test for <= 0.
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) <= 0)
        return identity;

    Owned<BIO> keyBio(BIO_new(BIO_s_mem()));
    PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    Owned<BIO> certBio(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(certBio.get(), cert.get());
    identity.key = QSslKey(bioBytes(keyBio.get()), QSsl::Ec, QSsl::Pem);
    identity.certificate = QSslCertificate(bioBytes(certBio.get()), QSsl::Pem);
    return identity;
}

SigningKey makeSigningKey()
{
    SigningKey result;
    Owned<EVP_PKEY> key = generate(EVP_PKEY_ED25519, 0);
    if (!key)
        return result;
    Owned<BIO> priv(BIO_new(BIO_s_mem()));
    PEM_write_bio_PrivateKey(priv.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    Owned<BIO> pub(BIO_new(BIO_s_mem()));
    PEM_write_bio_PUBKEY(pub.get(), key.get());
    result.privatePem = bioBytes(priv.get());
    result.publicPem = bioBytes(pub.get());
    return result;
}

QByteArray sign(const SigningKey& key, const QByteArray& data)
{
    Owned<BIO> bio(BIO_new_mem_buf(key.privatePem.constData(), key.privatePem.size()));
    Owned<EVP_PKEY> pkey(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    Owned<EVP_MD_CTX> ctx(EVP_MD_CTX_new());
    // No digest is named because Ed25519 does its own hashing; OpenSSL refuses one here.
    if (!pkey || !ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1)
        return {};
    size_t size = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(data.constData());
    // With a null buffer this only asks for the size, 64 bytes for Ed25519; the second call signs.
    if (EVP_DigestSign(ctx.get(), nullptr, &size, in, static_cast<size_t>(data.size())) != 1)
        return {};
    QByteArray signature(static_cast<int>(size), Qt::Uninitialized);
    if (EVP_DigestSign(
            ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &size, in, static_cast<size_t>(data.size()))
        != 1)
        return {};
    signature.resize(static_cast<int>(size));
    return signature;
}

} // namespace TestCrypto
