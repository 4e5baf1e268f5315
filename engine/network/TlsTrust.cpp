#include "network/TlsTrust.h"

#include "base/Log.h"
#include "files/RegularFile.h"

#include <atomic>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <vector>

namespace cocos2d {
namespace network {

namespace {

std::atomic<unsigned> authorityLoads{0};

std::string extraAuthoritiesFile() {
    const char* variable = std::getenv("ENGINE_TLS_CA_FILE");
    return variable ? variable : "";
}

// Adds the certificates and revocation lists of a PEM file to the store. The
// file is read through the file utilities, never by OpenSSL: a FIFO or a
// device in its place is refused at once. False with the reason.
bool addAuthorities(X509_STORE* store, const std::string& file, std::string& failure) {
    constexpr std::size_t largestFile = 64u << 20;
    std::vector<unsigned char> bytes;
    std::string cause;
    if (!readFileAt(AT_FDCWD, file, &bytes, &cause, largestFile)) {
        failure = "can't read " + file + ": " + cause;
        return false;
    }
    BIO* source = BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size()));
    STACK_OF(X509_INFO)* read = source ? PEM_X509_INFO_read_bio(source, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(source);
    int added = 0;
    for (int i = 0; read && i < sk_X509_INFO_num(read); ++i) {
        const X509_INFO* item = sk_X509_INFO_value(read, i);
        if (item->x509 && X509_STORE_add_cert(store, item->x509) == 1) ++added;
        if (item->crl && X509_STORE_add_crl(store, item->crl) == 1) ++added;
    }
    sk_X509_INFO_pop_free(read, X509_INFO_free);
    if (added == 0) failure = takeTlsError("no certificate in the file");
    return added > 0;
}

// A context that trusts the system's authorities and those in the file;
// null with the reason when there is none.
SSL_CTX* makeContext(const std::string& extraFile, std::string& failure) {
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    if (!context || SSL_CTX_set_default_verify_paths(context) != 1) {
        failure = takeTlsError("OpenSSL failed");
        SSL_CTX_free(context);
        return nullptr;
    }
    ++authorityLoads;
    // A chain is checked as curl checks it by default, for the engine's own
    // connections and curl's alike: it may end at any certificate the store
    // holds (an intermediate authority, or the server's own certificate,
    // pinned in the file), which is found before one the server sends. curl
    // sets these flags on the store of every connection it makes (this one,
    // shared): set here first, so that curl changes nothing on it.
    X509_STORE_set_flags(SSL_CTX_get_cert_store(context), X509_V_FLAG_TRUSTED_FIRST | X509_V_FLAG_PARTIAL_CHAIN);
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    std::string unloaded;
    if (!extraFile.empty() && !addAuthorities(SSL_CTX_get_cert_store(context), extraFile, unloaded)) {
        log("TLS: the certificate authorities in ENGINE_TLS_CA_FILE (%s) do not load: %s", extraFile.c_str(),
            unloaded.c_str());
    }
    return context;
}

} // namespace

// Loading the system's authorities takes tens of milliseconds: they load
// once for every value of the setting.
SSL_CTX* sharedTlsClientContext(std::string& failure) {
    static std::mutex lock;
    static SSL_CTX* shared = nullptr;
    static std::string sharedExtraFile;
    const std::string extraFile = extraAuthoritiesFile();
    std::lock_guard<std::mutex> guard(lock);
    if (!shared || extraFile != sharedExtraFile) {
        SSL_CTX* made = makeContext(extraFile, failure);
        if (!made) return nullptr;
        SSL_CTX_free(shared);
        shared = made;
        sharedExtraFile = extraFile;
    }
    SSL_CTX_up_ref(shared);
    return shared;
}

// The context takes the shared store of authorities, and the checks set on
// it, in place of its own.
bool trustEngineAuthorities(SSL_CTX* context) {
    std::string failure;
    SSL_CTX* shared = sharedTlsClientContext(failure);
    if (!shared) {
        log("TLS: no context with the engine's certificate authorities: %s", failure.c_str());
        return false;
    }
    SSL_CTX_set1_cert_store(context, SSL_CTX_get_cert_store(shared));
    SSL_CTX_free(shared);
    return true;
}

unsigned tlsAuthorityLoads() { return authorityLoads; }

std::string takeTlsError(const char* fallback) {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (!code) return fallback;
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

} // namespace network
} // namespace cocos2d
