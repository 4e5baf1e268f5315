/*
 * Makes throwaway certificate authorities and the server certificates they sign, using OpenSSL and
 * new P-256 keys. The constructor builds a self-signed root, or an intermediate signed by the
 * given issuer. issueServerCertificate() signs leaves with that authority's key, and
 * serverContext() and writeServerFiles() put them into a TLS context or PEM files, while
 * clientContext() makes a client that trusts the authority. If construction fails, certificate_ is
 * null and these methods return null or false.
 */
#include "TestAuthority.h"

#include <cstdio>
#include <initializer_list>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace {

constexpr long validSeconds = 2 * 24 * 3600;

EVP_PKEY* makeKey() { return EVP_EC_gen("P-256"); }

// The value is in OpenSSL's configuration syntax, where a leading "critical," marks the extension
// critical. X509_add_ext stores a copy, so the extension is freed here whether or not it was
// added.
bool addExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension) return false;
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

// The common name (UTF-8) as the entry of a subject: a BMPString when asked
// (characters below U+10000), else the string type OpenSSL picks for it.
bool addCommonName(X509_NAME* name, const std::string& commonName, TestAuthority::NameForm form) {
    if (form == TestAuthority::NameForm::Chosen) {
        return X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                                          reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0) == 1;
    }
    ASN1_STRING* bmp = nullptr;
    // With B_ASN1_BMPSTRING as the only type in the mask, OpenSSL must convert the name to two
    // bytes per character or fail.
    if (ASN1_mbstring_copy(&bmp, reinterpret_cast<const unsigned char*>(commonName.c_str()),
                           static_cast<int>(commonName.size()), MBSTRING_UTF8, B_ASN1_BMPSTRING) < 0) {
        return false;
    }
    // The length is passed explicitly because BMPString data holds zero bytes: "A" is 00 41, and a
    // length of -1 would end the name at the first byte.
    const bool added = X509_NAME_add_entry_by_txt(name, "CN", V_ASN1_BMPSTRING, ASN1_STRING_get0_data(bmp),
                                                  ASN1_STRING_length(bmp), -1, 0) == 1;
    ASN1_STRING_free(bmp);
    return added;
}

// A certificate for the key with the common name, issued by the issuer (by
// itself when there is none), valid for two days from now or expired since
// yesterday; still to be signed.
X509* makeCertificate(EVP_PKEY* key, const std::string& commonName, X509* issuer, bool expired = false,
                      TestAuthority::NameForm form = TestAuthority::NameForm::Chosen) {
    X509* certificate = X509_new();
    unsigned char serial[8];
    // A random 64-bit serial keeps certificates of the same issuer apart without a stored counter.
    RAND_bytes(serial, sizeof serial);
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate));
    BN_free(number);
    X509_set_version(certificate, X509_VERSION_3);
    // A normal certificate starts a minute back, so a clock slightly behind still accepts it. An
    // expired one runs from six days ago (-3 * 2 days) to one day ago (-2 days / 2), so its start
    // still lies before its end.
    X509_gmtime_adj(X509_getm_notBefore(certificate), expired ? -3 * validSeconds : -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate), expired ? -validSeconds / 2 : validSeconds);
    X509_set_pubkey(certificate, key);
    // The name belongs to the certificate, so the entry added to it goes straight into the subject
    // and nothing is freed here.
    X509_NAME* name = X509_get_subject_name(certificate);
    addCommonName(name, commonName, form);
    // The issuer name has to equal the issuer's subject for a verifier to link the two. Without an
    // issuer the certificate names itself, which is why the common name must be set first.
    X509_set_issuer_name(certificate, issuer ? X509_get_subject_name(issuer) : name);
    return certificate;
}

// Writes the certificates, one after another, as PEM.
bool writeCertificates(const std::string& path, std::initializer_list<X509*> certificates) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    bool written = true;
    for (X509* certificate : certificates) written = written && PEM_write_X509(file, certificate) == 1;
    // fclose flushes buffered data and can fail where the writes did not, so its result counts
    // too; it runs first so that the file is closed either way.
    return std::fclose(file) == 0 && written;
}

bool writeKey(const std::string& path, EVP_PKEY* key) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    // With no cipher given, the key is written unencrypted and can be loaded without a passphrase.
    const bool written = PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    return std::fclose(file) == 0 && written;
}

// The signature covers the names, dates and extensions, so signing must come last. X509_sign
// returns the size of the signature, or 0 on failure.
bool sign(X509* certificate, EVP_PKEY* key) { return X509_sign(certificate, key, EVP_sha256()) > 0; }

} // namespace

void TestAuthority::ContextFree::operator()(SSL_CTX* context) const { SSL_CTX_free(context); }

TestAuthority::TestAuthority(const TestAuthority* issuer) : key_(makeKey()), intermediate_(issuer != nullptr) {
    if (!key_ || (issuer && !issuer->certificate_)) return;
    X509* issuerCertificate = issuer ? issuer->certificate_ : nullptr;
    certificate_ = makeCertificate(key_, issuer ? "Throwaway Intermediate CA" : "Throwaway Test CA", issuerCertificate);
    // A root is its own issuer when its extensions are made.
    if (!issuerCertificate) issuerCertificate = certificate_;
    // Verifiers accept a certificate as an issuer only if it is marked as a CA and, where key
    // usage is given, may sign certificates. An intermediate is signed with its issuer's key, a
    // root with its own.
    if (!addExtension(certificate_, issuerCertificate, NID_basic_constraints, "critical,CA:TRUE") ||
        !addExtension(certificate_, issuerCertificate, NID_key_usage, "critical,keyCertSign,cRLSign") ||
        !sign(certificate_, issuer ? issuer->key_ : key_)) {
        X509_free(certificate_);
        certificate_ = nullptr;
    }
}

TestAuthority::~TestAuthority() {
    X509_free(certificate_);
    EVP_PKEY_free(key_);
}

bool TestAuthority::writeCertificate(const std::string& path) const {
    return certificate_ && writeCertificates(path, {certificate_});
}

// The caller frees the returned certificate and keeps its key. The names are in OpenSSL's syntax
// for alternative names, such as "DNS:localhost,DNS:example"; an empty text leaves the extension
// out.
X509* TestAuthority::issueServerCertificate(EVP_PKEY* key, const std::string& names, const std::string& commonName,
                                            bool expired, NameForm form) const {
    if (!certificate_ || !key) return nullptr;
    X509* certificate = makeCertificate(key, commonName, certificate_, expired, form);
    if (addExtension(certificate, certificate_, NID_basic_constraints, "CA:FALSE") &&
        addExtension(certificate, certificate_, NID_ext_key_usage, "serverAuth") &&
        (names.empty() || addExtension(certificate, certificate_, NID_subject_alt_name, names.c_str())) &&
        sign(certificate, key_)) {
        return certificate;
    }
    X509_free(certificate);
    return nullptr;
}

TestAuthority::Context TestAuthority::serverContext(const std::string& names, bool tls12Only,
                                                   const std::string& commonName) const {
    Context context(SSL_CTX_new(TLS_server_method()));
    EVP_PKEY* key = makeKey();
    X509* certificate = issueServerCertificate(key, names, commonName, false);
    const bool made = context && certificate && SSL_CTX_use_certificate(context.get(), certificate) == 1 &&
                      SSL_CTX_use_PrivateKey(context.get(), key) == 1 &&
                      (!tls12Only || SSL_CTX_set_max_proto_version(context.get(), TLS1_2_VERSION) == 1);
    // The context holds its own references to the certificate and key, so both are freed here on
    // success and failure alike.
    X509_free(certificate);
    EVP_PKEY_free(key);
    return made ? std::move(context) : nullptr;
}

bool TestAuthority::writeServerFiles(const std::string& names, bool expired, const std::string& folder,
                                     const std::string& commonName, NameForm form) const {
    EVP_PKEY* key = makeKey();
    X509* certificate = issueServerCertificate(key, names, commonName, expired, form);
    const bool written =
        certificate && writeCertificates(folder + "/leaf.pem", {certificate}) &&
        (intermediate_ ? writeCertificates(folder + "/served.pem", {certificate, certificate_})
                       : writeCertificates(folder + "/served.pem", {certificate})) &&
        writeKey(folder + "/server.key", key);
    X509_free(certificate);
    EVP_PKEY_free(key);
    return written;
}

TestAuthority::Context TestAuthority::clientContext(const std::string& address) const {
    if (!certificate_) return nullptr;
    Context context(SSL_CTX_new(TLS_client_method()));
    // The store takes its own reference to the certificate. The address must be an IP address in
    // text form, and the server's certificate has to list it among its alternative names as an IP
    // entry; an address that does not parse gives a null context.
    const bool made = context && X509_STORE_add_cert(SSL_CTX_get_cert_store(context.get()), certificate_) == 1 &&
                      X509_VERIFY_PARAM_set1_ip_asc(SSL_CTX_get0_param(context.get()), address.c_str()) == 1;
    // With SSL_VERIFY_PEER the handshake itself fails when the chain or the address does not check
    // out.
    if (made) SSL_CTX_set_verify(context.get(), SSL_VERIFY_PEER, nullptr);
    return made ? std::move(context) : nullptr;
}
