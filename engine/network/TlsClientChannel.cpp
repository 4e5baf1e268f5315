#include "network/TlsClientChannel.h"

#include "base/Log.h"

#include <arpa/inet.h>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace cocos2d {
namespace network {

namespace {

bool isIpAddress(const std::string& host) {
    unsigned char address[16];
    return inet_pton(AF_INET, host.c_str(), address) == 1 || inet_pton(AF_INET6, host.c_str(), address) == 1;
}

// The first error OpenSSL queued on this thread, in words; the queue is
// emptied.
std::string queuedError() {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (!code) return "the TLS connection broke";
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

// A context that trusts the system's authorities and those in the file (a
// file that does not load is logged, and the system's still count); null
// with the reason when there is none.
SSL_CTX* makeContext(const std::string& extraFile, std::string& failure) {
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    if (!context || SSL_CTX_set_default_verify_paths(context) != 1) {
        failure = queuedError();
        SSL_CTX_free(context);
        return nullptr;
    }
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    if (!extraFile.empty() && SSL_CTX_load_verify_locations(context, extraFile.c_str(), nullptr) != 1) {
        log("TLS: the certificate authorities in ENGINE_TLS_CA_FILE (%s) do not load: %s", extraFile.c_str(),
            queuedError().c_str());
    }
    return context;
}

// The context of every channel, one reference more for the caller: loading
// the system's authorities takes tens of milliseconds. A new one is made
// when ENGINE_TLS_CA_FILE has changed.
SSL_CTX* sharedContext(std::string& failure) {
    static std::mutex lock;
    static SSL_CTX* shared = nullptr;
    static std::string sharedExtraFile;
    const char* variable = std::getenv("ENGINE_TLS_CA_FILE");
    const std::string extraFile = variable ? variable : "";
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

} // namespace

TlsClientChannel::TlsClientChannel(const std::string& host) {
    ERR_clear_error();
    if (configure(host)) handshake();
}

// The connection owns its memory BIOs.
TlsClientChannel::~TlsClientChannel() {
    SSL_free(ssl_);
    SSL_CTX_free(context_);
}

bool TlsClientChannel::configure(const std::string& host) {
    context_ = sharedContext(failure_);
    if (!context_) return false;
    ssl_ = SSL_new(context_);
    if (!ssl_) return fail(queuedError());
    fromServer_ = BIO_new(BIO_s_mem());
    toServer_ = BIO_new(BIO_s_mem());
    if (!fromServer_ || !toServer_) {
        BIO_free(fromServer_);
        BIO_free(toServer_);
        fromServer_ = toServer_ = nullptr;
        return fail(queuedError());
    }
    SSL_set_bio(ssl_, fromServer_, toServer_);
    SSL_set_connect_state(ssl_);
    return expectHost(host);
}

bool TlsClientChannel::expectHost(const std::string& host) {
    X509_VERIFY_PARAM* checks = SSL_get0_param(ssl_);
    if (isIpAddress(host)) {
        if (X509_VERIFY_PARAM_set1_ip_asc(checks, host.c_str()) != 1) return fail(queuedError());
        return true;
    }
    X509_VERIFY_PARAM_set_hostflags(checks, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    if (SSL_set1_host(ssl_, host.c_str()) != 1 || SSL_set_tlsext_host_name(ssl_, host.c_str()) != 1) {
        return fail(queuedError());
    }
    return true;
}

bool TlsClientChannel::handshake() {
    const int result = SSL_do_handshake(ssl_);
    if (result == 1) {
        established_ = true;
        return true;
    }
    return settle(result);
}

bool TlsClientChannel::receive(const char* bytes, size_t length, std::vector<char>& plaintext) {
    if (!failure_.empty()) return false;
    ERR_clear_error();
    if (length > INT_MAX || BIO_write(fromServer_, bytes, static_cast<int>(length)) != static_cast<int>(length)) {
        return fail(queuedError());
    }
    if (!established_ && !handshake()) return false;
    return !established_ || readPlaintext(plaintext);
}

bool TlsClientChannel::readPlaintext(std::vector<char>& plaintext) {
    char buffer[16384];
    while (true) {
        const int got = SSL_read(ssl_, buffer, sizeof buffer);
        if (got <= 0) return settle(got);
        plaintext.insert(plaintext.end(), buffer, buffer + got);
    }
}

bool TlsClientChannel::send(const unsigned char* bytes, size_t length) {
    if (!failure_.empty()) return false;
    ERR_clear_error();
    size_t written = 0;
    if (length == 0 || SSL_write_ex(ssl_, bytes, length, &written) == 1) return true;
    return fail(queuedError());
}

// A connection that never got established has nothing to end.
void TlsClientChannel::close() {
    if (closing_) return;
    closing_ = true;
    if (!established_ || !failure_.empty()) return;
    ERR_clear_error();
    SSL_shutdown(ssl_);
    ERR_clear_error();
}

void TlsClientChannel::takeCiphertext(std::vector<unsigned char>& out) {
    if (!toServer_) return;
    char* data = nullptr;
    const long size = BIO_get_mem_data(toServer_, &data);
    if (size > 0) out.insert(out.end(), data, data + size);
    BIO_reset(toServer_);
}

bool TlsClientChannel::hasCiphertext() const { return toServer_ && BIO_ctrl_pending(toServer_) > 0; }

// A certificate that does not pass gets its own words.
bool TlsClientChannel::settle(int result) {
    switch (SSL_get_error(ssl_, result)) {
    case SSL_ERROR_WANT_READ:
        return true;
    case SSL_ERROR_ZERO_RETURN:
        closedByPeer_ = true;
        return true;
    default:
        break;
    }
    const long verification = SSL_get_verify_result(ssl_);
    if (verification != X509_V_OK) {
        return fail(std::string("the server's certificate is refused: ") + X509_verify_cert_error_string(verification));
    }
    return fail(queuedError());
}

bool TlsClientChannel::fail(const std::string& reason) {
    failure_ = reason;
    return false;
}

} // namespace network
} // namespace cocos2d
