/*
 * Accepts TLS clients on a loopback port, decrypts what they send and passes it in plain to a
 * server on another port, then encrypts the answers back. One thread accepts and one more serves
 * each client; each has its own TLS state, and they share the notes, kept under a lock, and the
 * stop pipe. Depending on the manner, a connection asks for a new handshake or damages a record at
 * a fixed point, and the notes tell a test how far it came.
 */
#include "TlsRelay.h"

#include "MemoryTlsServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// How long the client's answer to a request for a new handshake is held
// back: its messages sent meanwhile must wait for the handshake. Held "for
// good", it waits longer than any test.
constexpr std::chrono::milliseconds answerHeldFor{500};
constexpr std::chrono::milliseconds answerHeldForGood = std::chrono::hours(1);

// A send may take only part of the bytes, so it repeats until all are gone. MSG_NOSIGNAL turns a
// closed peer into a false return instead of a SIGPIPE that would end the process. No bytes at all
// count as success.
bool sendAll(int socket, const void* bytes, size_t size) {
    const char* next = static_cast<const char*>(bytes);
    for (size_t done = 0; done < size;) {
        const ssize_t sent = ::send(socket, next + done, size - done, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        done += size_t(sent);
    }
    return true;
}

int connectTo(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(port));
    if (socket >= 0 && ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return socket;
    if (socket >= 0) ::close(socket);
    return -1;
}

} // namespace

// One client: its TLS connection, the plain connection to the server, and
// how far each has come.
class TlsRelay::Connection {
public:
    // Takes over both sockets and closes them when it ends.
    Connection(TlsRelay& relay, int client, int server) : relay_(relay), client_(client), server_(server) {}
    ~Connection() {
        ::close(client_);
        ::close(server_);
    }

    // Carries bytes until a side ends or the relay stops.
    void run() {
        pollfd watched[] = {{relay_.stopPipe_[0], POLLIN, 0}, {client_, POLLIN, 0}, {server_, POLLIN, 0}};
        while (true) {
            // The timeout wakes the loop when held bytes fall due, even if no socket has news. The
            // stop pipe interrupts the longest hold too.
            if (::poll(watched, 3, heldFor()) < 0 || watched[0].revents) return;
            if (watched[1].revents && !readClient()) return;
            if (!feedHeld()) return;
            if (watched[2].revents && !readServer()) return;
        }
    }

private:
    // Milliseconds until the bytes held back go in; -1 when none are held.
    int heldFor() const {
        if (held_.empty()) return -1;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(holdUntil_ - Clock::now());
        // A deadline already past must give 0, since poll would take a negative timeout as waiting
        // without end.
        return int(std::max<long long>(0, left.count()));
    }

    bool readClient() {
        char buffer[65536];
        const ssize_t got = ::recv(client_, buffer, sizeof buffer, 0);
        if (got <= 0) {
            relay_.note("client hung up");
            return false;
        }
        // All client bytes go through here. With no hold set, holdUntil_ is the clock's epoch,
        // long past, so feedHeld() takes them in the same round.
        held_.insert(held_.end(), buffer, buffer + got);
        return true;
    }

    bool feedHeld() {
        if (held_.empty() || Clock::now() < holdUntil_) return true;
        tls_.receive(held_.data(), held_.size());
        held_.clear();
        if (!tls_.failure().empty()) {
            relay_.note("failed: " + tls_.failure());
            return false;
        }
        noteProgress();
        const std::string plaintext = tls_.takePlaintext();
        const bool unanswered = relay_.manner_ == Manner::RENEGOTIATE_UNANSWERED;
        // A message here is whatever plaintext one feed yields. Handshake bytes yield none and
        // leave the count at 0; the next two feeds with plaintext make it 1 and 2, and the second
        // starts the new handshake.
        if (!plaintext.empty() && ++clientMessages_ == 2 && (relay_.manner_ == Manner::RENEGOTIATE || unanswered)) {
            tls_.renegotiate();
            holdUntil_ = Clock::now() + (unanswered ? answerHeldForGood : answerHeldFor);
        }
        // The second message still reaches the server, and the flush carries the handshake request
        // to the client. Only the client's later bytes wait; server answers keep flowing.
        return sendAll(server_, plaintext.data(), plaintext.size()) && flushToClient();
    }

    // Runs after every feed, so the two flags keep each note to one per connection.
    void noteProgress() {
        if (!tls_.established()) return;
        if (!named_) relay_.note("sni " + (tls_.serverName().empty() ? std::string("None") : tls_.serverName()));
        if (!renegotiated_ && tls_.hellos() == 2) relay_.note("renegotiated");
        named_ = true;
        renegotiated_ = renegotiated_ || tls_.hellos() == 2;
    }

    bool readServer() {
        char buffer[65536];
        const ssize_t got = ::recv(server_, buffer, sizeof buffer, 0);
        if (got <= 0) return false;
        const std::string piece(buffer, size_t(got));
        if (!tls_.send(piece)) {
            relay_.note("cannot send: " + tls_.failure());
            return false;
        }
        if (++serverMessages_ == 2 && relay_.manner_ == Manner::SPOIL_RECORD) {
            tls_.send("spoiled");
            std::vector<unsigned char> records = tls_.takeCiphertext();
            // The last byte belongs to the extra "spoiled" record, so the real answer before it
            // stays intact and only the final record fails the client's integrity check.
            records.back() ^= 1;
            return sendAll(client_, records.data(), records.size());
        }
        return flushToClient();
    }

    bool flushToClient() {
        const std::vector<unsigned char> records = tls_.takeCiphertext();
        return sendAll(client_, records.data(), records.size());
    }

    TlsRelay& relay_;
    const int client_;
    const int server_;
    // Members are initialised in the order declared, so relay_ must stay above this one.
    MemoryTlsServer tls_{relay_.context_};
    std::vector<unsigned char> held_;
    Clock::time_point holdUntil_;
    int clientMessages_ = 0;
    int serverMessages_ = 0;
    bool named_ = false;
    bool renegotiated_ = false;
};

// Port 0 lets the system choose a free port, which getsockname() then reads back. If any step
// fails, no thread starts and port_ is not set here.
TlsRelay::TlsRelay(SSL_CTX* context, int serverPort, Manner manner)
    : context_(context), serverPort_(serverPort), manner_(manner) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listener_ < 0 || ::pipe(stopPipe_) != 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0 || ::listen(listener_, 16) != 0) {
        return;
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptClients(); });
}

// The order matters: the acceptor is joined first because it alone adds to connections_, and the
// descriptors are closed last because the threads poll them. One byte stops every thread, as none
// reads it out of the pipe.
TlsRelay::~TlsRelay() {
    const char stop = 0;
    if (stopPipe_[1] >= 0) (void)!::write(stopPipe_[1], &stop, 1);
    if (acceptor_.joinable()) acceptor_.join();
    for (std::thread& connection : connections_) connection.join();
    for (int descriptor : {stopPipe_[0], stopPipe_[1], listener_}) {
        if (descriptor >= 0) ::close(descriptor);
    }
}

void TlsRelay::acceptClients() {
    pollfd watched[] = {{stopPipe_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
    while (::poll(watched, 2, -1) >= 0 && !watched[0].revents) {
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        const int server = connectTo(serverPort_);
        if (server < 0) {
            ::close(client);
            continue;
        }
        // The sockets are captured by value, since these locals are gone by the next round.
        connections_.emplace_back([this, client, server] { Connection(*this, client, server).run(); });
    }
}

void TlsRelay::note(const std::string& text) {
    std::lock_guard<std::mutex> guard(lock_);
    notes_.push_back(text);
}

std::vector<std::string> TlsRelay::notes() {
    std::lock_guard<std::mutex> guard(lock_);
    return notes_;
}

// Matches a whole note, not a part of one. It looks before it checks the time, so even a wait of 0
// looks once.
bool TlsRelay::waitForNote(const std::string& note, std::chrono::milliseconds within) {
    const auto deadline = Clock::now() + within;
    while (true) {
        const std::vector<std::string> seen = notes();
        if (std::find(seen.begin(), seen.end(), note) != seen.end()) return true;
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
