/*
 * Makes a key and a certificate signed with it, then builds from them a server context, a client
 * context that verifies against that certificate, and a PEM file in /tmp. The constructor does all
 * the work; a step that fails leaves its member null or empty, which is how valid() learns of it.
 * The destructor frees the contexts and removes the file, so users must be done with both by then.
 */
#include "LoopbackCertificate.h"

#include <cstdio>
#include <cstdlib>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <unistd.h>

namespace {

// The certificate is passed as both issuer and subject, as it signs itself. X509_add_ext stores a
// copy, so the extension is freed on either outcome.
bool addExtension(X509* certificate, int id, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value);
    const bool added = extension && X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

// A certificate for 127.0.0.1, valid for a day, signed with its own key.
X509* selfSigned(EVP_PKEY* key) {
    X509* certificate = X509_new();
    X509_NAME* name = X509_get_subject_name(certificate);
    // The chain stops at the first failure. Its order matters: the issuer is copied from the
    // subject name once that is filled in, and the signature comes last because it covers
    // everything set before it. Version 2 is how X.509 encodes v3, which extensions need. The
    // start lies an hour back, so a slightly late clock still accepts it.
    const bool made = X509_set_version(certificate, 2) == 1 &&
                      ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1) == 1 &&
                      X509_gmtime_adj(X509_getm_notBefore(certificate), -3600) &&
                      X509_gmtime_adj(X509_getm_notAfter(certificate), 86400) &&
                      X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                                 reinterpret_cast<const unsigned char*>("loopback bench"), -1, -1, 0) &&
                      X509_set_issuer_name(certificate, name) == 1 && X509_set_pubkey(certificate, key) == 1 &&
                      addExtension(certificate, NID_basic_constraints, "critical,CA:TRUE") &&
                      addExtension(certificate, NID_subject_alt_name, "IP:127.0.0.1") &&
                      X509_sign(certificate, key, EVP_sha256()) > 0;
    if (made) return certificate;
    X509_free(certificate);
    return nullptr;
}

// Returns the path of the new file, or an empty string after removing a file that could not be
// written.
std::string writePem(X509* certificate) {
    char path[] = "/tmp/loopback-bench-XXXXXX";
    const int descriptor = mkstemp(path);
    if (descriptor < 0) return "";
    FILE* file = fdopen(descriptor, "w");
    const bool written = file && PEM_write_X509(file, certificate) == 1;
    if (file) std::fclose(file);
    if (written) return path;
    unlink(path);
    return "";
}

} // namespace

LoopbackCertificate::LoopbackCertificate() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = key ? selfSigned(key) : nullptr;
    if (certificate) {
        server_ = SSL_CTX_new(TLS_server_method());
        // A context without its certificate or key is dropped, leaving null.
        if (server_ && (SSL_CTX_use_certificate(server_, certificate) != 1 || SSL_CTX_use_PrivateKey(server_, key) != 1)) {
            SSL_CTX_free(server_);
            server_ = nullptr;
        }
        client_ = SSL_CTX_new(TLS_client_method());
        if (client_) {
            X509_STORE_add_cert(SSL_CTX_get_cert_store(client_), certificate);
            SSL_CTX_set_verify(client_, SSL_VERIFY_PEER, nullptr);
            X509_VERIFY_PARAM_set1_ip_asc(SSL_CTX_get0_param(client_), "127.0.0.1");
        }
        file_ = writePem(certificate);
    }
    // The contexts hold their own references, so the local ones are released here.
    X509_free(certificate);
    EVP_PKEY_free(key);
}

LoopbackCertificate::~LoopbackCertificate() {
    SSL_CTX_free(server_);
    SSL_CTX_free(client_);
    if (!file_.empty()) unlink(file_.c_str());
}
