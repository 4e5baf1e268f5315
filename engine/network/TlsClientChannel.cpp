#include "network/TlsClientChannel.h"

#include "network/TlsRecordBios.h"
#include "network/TlsTrust.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

namespace cocos2d {
namespace network {

namespace {

// The room for ciphertext a connection keeps between writes; room that grew
// past it for a large message goes with that message.
constexpr size_t keptCiphertextCapacity = size_t(128) << 10;

// The most plaintext a record carries, and more than a record adds to it.
constexpr size_t recordPlaintextBytes = 16384;
constexpr size_t recordOverheadBytes = 256;

// Checks the host once the chain has passed, at the server's own
// certificate; a certificate for another host fails the handshake with the
// words OpenSSL has for it.
int verifyWithHost(int passed, X509_STORE_CTX* store) {
    if (!passed || X509_STORE_CTX_get_error_depth(store) != 0) return passed;
    auto* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
    const auto* host = static_cast<const TlsExpectedHost*>(SSL_get_app_data(ssl));
    if (host->matches(X509_STORE_CTX_get_current_cert(store))) return 1;
    X509_STORE_CTX_set_error(store, host->isAddress() ? X509_V_ERR_IP_ADDRESS_MISMATCH : X509_V_ERR_HOSTNAME_MISMATCH);
    return 0;
}

std::string queuedError() { return takeTlsError("the TLS connection broke"); }

} // namespace

TlsClientChannel::TlsClientChannel(const std::string& host) : expectedHost_(host) {
    ERR_clear_error();
    if (configure()) handshake();
}

// The connection owns its two BIOs.
TlsClientChannel::~TlsClientChannel() {
    SSL_free(ssl_);
    SSL_CTX_free(context_);
}

// Writes may move in memory between tries (what waits for a new handshake
// is kept in a growing buffer).
bool TlsClientChannel::configure() {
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
    return expectHost();
}

// An address goes out without SNI.
bool TlsClientChannel::expectHost() {
    SSL_set_app_data(ssl_, &expectedHost_);
    SSL_set_verify(ssl_, SSL_VERIFY_PEER, verifyWithHost);
    const std::string name = expectedHost_.serverName();
    if (!name.empty() && SSL_set_tlsext_host_name(ssl_, name.c_str()) != 1) return fail(queuedError());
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
