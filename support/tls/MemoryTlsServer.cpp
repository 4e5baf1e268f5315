/*
 * Runs the server side of a TLS connection over two memory BIOs instead of a socket. receive()
 * feeds fromClient_, and readAll() lets SSL_read advance the handshake and collect plaintext. What
 * OpenSSL has to send gathers in toClient_ until the caller fetches it with takeCiphertext(). A
 * fatal error is kept in failure_, after which receive() refuses input.
 */
#include "MemoryTlsServer.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

namespace {

// Counts the client's hellos in the connection's counter.
void onState(const SSL* ssl, int where, int) {
    if ((where & SSL_CB_LOOP) && SSL_get_state(ssl) == TLS_ST_SR_CLNT_HELLO) ++*static_cast<int*>(SSL_get_app_data(ssl));
}

} // namespace

MemoryTlsServer::MemoryTlsServer(SSL_CTX* context)
    : ssl_(SSL_new(context)), fromClient_(BIO_new(BIO_s_mem())), toClient_(BIO_new(BIO_s_mem())) {
    // The SSL object owns both BIOs from here on, so SSL_free releases them too.
    SSL_set_bio(ssl_, fromClient_, toClient_);
    SSL_set_accept_state(ssl_);
    SSL_set_app_data(ssl_, &hellos_);
    SSL_set_info_callback(ssl_, onState);
}

MemoryTlsServer::~MemoryTlsServer() { SSL_free(ssl_); }

bool MemoryTlsServer::receive(const void* bytes, size_t length) {
    if (!failure_.empty()) return false;
    BIO_write(fromClient_, bytes, static_cast<int>(length));
    readAll();
    return failure_.empty();
}

// Reading moves every handshake on, the first and those asked for later.
void MemoryTlsServer::readAll() {
    // SSL_get_error also looks at the thread's error queue, where an old entry would make a mere
    // lack of input look like a failure.
    ERR_clear_error();
    char buffer[16384];
    while (true) {
        const int got = SSL_read(ssl_, buffer, sizeof buffer);
        if (got <= 0) {
            noteFailure(got);
            return;
        }
        plaintext_.append(buffer, got);
    }
}

void MemoryTlsServer::noteFailure(int result) {
    const int error = SSL_get_error(ssl_, result);
    // Running out of input is how readAll() normally ends, and ZERO_RETURN is the client's orderly
    // close; neither counts as a failure.
    if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE || error == SSL_ERROR_ZERO_RETURN) return;
    const unsigned long code = ERR_peek_error();
    const char* reason = code ? ERR_reason_error_string(code) : nullptr;
    // An empty failure_ means no failure, so an error without a reason still needs a text.
    failure_ = reason ? reason : "the connection broke";
    ERR_clear_error();
}

std::string MemoryTlsServer::takePlaintext() {
    std::string taken;
    taken.swap(plaintext_);
    return taken;
}

bool MemoryTlsServer::send(const std::string& plaintext) {
    size_t written = 0;
    if (SSL_write_ex(ssl_, plaintext.data(), plaintext.size(), &written) == 1) return true;
    noteFailure(0);
    return false;
}

void MemoryTlsServer::renegotiate() {
    // This only schedules the handshake; SSL_do_handshake then puts the request into toClient_.
    SSL_renegotiate(ssl_);
    SSL_do_handshake(ssl_);
    ERR_clear_error();
}

std::vector<unsigned char> MemoryTlsServer::takeCiphertext() {
    std::vector<unsigned char> taken(BIO_ctrl_pending(toClient_));
    if (!taken.empty()) BIO_read(toClient_, taken.data(), static_cast<int>(taken.size()));
    return taken;
}

bool MemoryTlsServer::established() const { return SSL_is_init_finished(ssl_); }

std::string MemoryTlsServer::serverName() const {
    const char* name = SSL_get_servername(ssl_, TLSEXT_NAMETYPE_host_name);
    return name ? name : "";
}
