#include "network/TlsTrust.h"

#include "base/Log.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <openssl/err.h>
#include <openssl/ssl.h>

namespace cocos2d {
namespace network {

namespace {

std::atomic<unsigned> authorityLoads{0};

std::string extraAuthoritiesFile() {
    const char* variable = std::getenv("ENGINE_TLS_CA_FILE");
    return variable ? variable : "";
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
    if (!extraFile.empty() && SSL_CTX_load_verify_locations(context, extraFile.c_str(), nullptr) != 1) {
        log("TLS: the certificate authorities in ENGINE_TLS_CA_FILE (%s) do not load: %s", extraFile.c_str(),
            takeTlsError("OpenSSL failed").c_str());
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
