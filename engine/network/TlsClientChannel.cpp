#include "network/TlsClientChannel.h"

#include "network/TlsRecordBios.h"
#include "network/TlsTrust.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace cocos2d {
namespace network {

namespace {

// The room for ciphertext a connection keeps between writes; room that grew
// past it for a large message goes with that message.
constexpr size_t keptCiphertextCapacity = size_t(128) << 10;

// The most plaintext a record carries, and more than a record adds to it.
constexpr size_t recordPlaintextBytes = 16384;
constexpr size_t recordOverheadBytes = 256;

// The address a host stands for, as the resolver reads it without asking
// the name service ("127.1", "2130706433", "0x7f000001", "::1"), in its
// usual form; empty for a name.
std::string addressOf(const std::string& host) {
    addrinfo hints{};
    hints.ai_flags = AI_NUMERICHOST;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) return "";
    char text[INET6_ADDRSTRLEN] = {};
    const void* address = found->ai_family == AF_INET
                              ? static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr)
                              : static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(found->ai_addr)->sin6_addr);
    const bool written = inet_ntop(found->ai_family, address, text, sizeof text) != nullptr;
    freeaddrinfo(found);
    return written ? text : "";
}

// A name as the certificate and SNI carry it: without the dot that ends a
// fully qualified one.
std::string withoutTrailingDot(const std::string& name) {
    if (name.size() > 1 && name.back() == '.') return name.substr(0, name.size() - 1);
    return name;
}

std::string queuedError() { return takeTlsError("the TLS connection broke"); }

} // namespace

TlsClientChannel::TlsClientChannel(const std::string& host) {
    ERR_clear_error();
    if (configure(host)) handshake();
}

// The connection owns its two BIOs.
TlsClientChannel::~TlsClientChannel() {
    SSL_free(ssl_);
    SSL_CTX_free(context_);
}

// Writes may move in memory between tries (what waits for a new handshake
// is kept in a growing buffer).
bool TlsClientChannel::configure(const std::string& host) {
    context_ = sharedTlsClientContext(failure_);
    if (!context_) return false;
    ssl_ = SSL_new(context_);
    if (!ssl_) return fail(queuedError());
    fromServer_ = newTlsRecordSource(&fromServerBytes_);
    toServer_ = newTlsRecordSink(&ciphertext_);
    if (!fromServer_ || !toServer_) {
        BIO_free(fromServer_);
        BIO_free(toServer_);
        fromServer_ = toServer_ = nullptr;
        return fail(queuedError());
    }
    SSL_set_bio(ssl_, fromServer_, toServer_);
    SSL_set_mode(ssl_, SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    SSL_set_connect_state(ssl_);
    return expectHost(host);
}

bool TlsClientChannel::expectHost(const std::string& host) {
    X509_VERIFY_PARAM* checks = SSL_get0_param(ssl_);
    const std::string address = addressOf(host);
    if (!address.empty()) {
        if (X509_VERIFY_PARAM_set1_ip_asc(checks, address.c_str()) != 1) return fail(queuedError());
        return true;
    }
    const std::string name = withoutTrailingDot(host);
    X509_VERIFY_PARAM_set_hostflags(checks, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    if (SSL_set1_host(ssl_, name.c_str()) != 1 || SSL_set_tlsext_host_name(ssl_, name.c_str()) != 1) {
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

// Reading moves a new handshake the server asked for on; once it is done,
// what waited for it goes out.
bool TlsClientChannel::receive(const char* bytes, size_t length, std::vector<char>& plaintext) {
    if (!failure_.empty()) return false;
    ERR_clear_error();
    fromServerBytes_.next = bytes;
    fromServerBytes_.unread = length;
    const bool alive = readRecords(plaintext, length);
    // What the connection did not take after it ended or failed is dropped.
    fromServerBytes_ = TlsRecordInput();
    return alive;
}

bool TlsClientChannel::readRecords(std::vector<char>& plaintext, size_t received) {
    if (!established_ && !handshake()) return false;
    if (!established_) return true;
    return readPlaintext(plaintext, received) && writeUnsent();
}

// Records carry no more plaintext than their own length.
bool TlsClientChannel::readPlaintext(std::vector<char>& plaintext, size_t received) {
    plaintext.reserve(plaintext.size() + received);
    char buffer[16384];
    while (true) {
        const int got = SSL_read(ssl_, buffer, sizeof buffer);
        if (got <= 0) return settle(got);
        plaintext.insert(plaintext.end(), buffer, buffer + got);
    }
}

// While a new handshake is under way SSL_write_ex wants to read first: the
// bytes are kept and written again after the next read (nothing of them
// went out, as the sink takes every record whole).
bool TlsClientChannel::send(const unsigned char* bytes, size_t length) {
    if (!failure_.empty()) return false;
    if (length == 0) return true;
    if (!unsent_.empty()) {
        unsent_.insert(unsent_.end(), bytes, bytes + length);
        return true;
    }
    ERR_clear_error();
    size_t written = 0;
    makeRoomFor(length);
    if (SSL_write_ex(ssl_, bytes, length, &written) == 1) return true;
    if (SSL_get_error(ssl_, 0) != SSL_ERROR_WANT_READ) return fail(queuedError());
    unsent_.assign(bytes, bytes + length);
    return true;
}

bool TlsClientChannel::writeUnsent() {
    if (unsent_.empty()) return true;
    size_t written = 0;
    makeRoomFor(unsent_.size());
    if (SSL_write_ex(ssl_, unsent_.data(), unsent_.size(), &written) == 1) {
        std::vector<unsigned char>().swap(unsent_);
        return true;
    }
    return SSL_get_error(ssl_, 0) == SSL_ERROR_WANT_READ || fail(queuedError());
}

size_t TlsClientChannel::ciphertextBytesFor(size_t plaintextBytes) {
    const size_t records = plaintextBytes / recordPlaintextBytes + 1;
    return plaintextBytes + records * recordOverheadBytes;
}

// The records of that much plaintext are appended without growing the
// buffer on the way.
void TlsClientChannel::makeRoomFor(size_t plaintextBytes) {
    ciphertext_.reserve(ciphertext_.size() + ciphertextBytesFor(plaintextBytes));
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

// An empty `out` takes the records without a copy.
void TlsClientChannel::takeCiphertext(std::vector<unsigned char>& out) {
    if (out.empty()) {
        out.swap(ciphertext_);
    } else {
        out.insert(out.end(), ciphertext_.begin(), ciphertext_.end());
    }
    ciphertext_.clear();
    if (ciphertext_.capacity() > keptCiphertextCapacity) std::vector<unsigned char>().swap(ciphertext_);
}

bool TlsClientChannel::hasCiphertext() const { return !ciphertext_.empty(); }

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
