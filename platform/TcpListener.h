#pragma once

#include <cstdint>
#include <string>

namespace platform {

// A blocking IPv4 TCP listener on the loopback address 127.0.0.1 only. The
// object owns the descriptor and closes it when it goes.
class TcpListener {
public:
    enum class OpenResult { Listening, ResolveFailed, OptionFailed, BindFailed };

    TcpListener() = default;
    ~TcpListener() { close(); }
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    // Resolves 127.0.0.1 at the port (0: the system chooses one), sets
    // SO_REUSEADDR, binds and listens with a backlog of 1. On ResolveFailed
    // the resolver's message is stored in resolveError; a port above 65535
    // fails there too, as the resolver would otherwise wrap it silently. On
    // OptionFailed and BindFailed errno holds the cause.
    OpenResult open(uint32_t port, std::string& resolveError);
    bool isOpen() const { return fd_ >= 0; }
    // The port bound, or 0.
    uint16_t port() const;
    // The address bound as dotted text (getsockname), or "" while closed.
    std::string address() const;

    // Waits for the next client; its connected descriptor (close-on-exec),
    // or -1 with errno set. EINTR is retried.
    int accept();
    // Wakes a waiting accept, which then fails; the descriptor stays open.
    void shutdown();
    void close();

private:
    int fd_ = -1;
};

} // namespace platform
