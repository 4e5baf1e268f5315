#pragma once

#include "TcpListener.h"
#include "TcpStream.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

// The byte side of the debugger channel: a server thread on 127.0.0.1 that
// serves one client at a time and queues what it sends as messages for the
// main thread, and the sending of the debugger script's replies. Messages
// carry no framing: each receive, cut at its first zero byte, is one message,
// and a new client's first message is "connected".
//
// Process-wide. The object stops and joins its thread before it goes, so no
// part of it is destroyed under a running thread.
class DebugServer {
public:
    // Inbound messages wait here; a client that sends more waits until the
    // main thread has taken some (each message is at most 1023 bytes).
    static constexpr size_t maxQueuedMessages = 1024;
    // A client that takes none of a reply for this long is dropped.
    static constexpr std::chrono::milliseconds defaultSendTimeout{5000};

    static DebugServer& getInstance();
    ~DebugServer();

    // Starts the server thread on the port, unless one is serving already.
    void start(uint32_t port);
    // Ends the client's connection and the server thread, and waits for it.
    void stop();
    // Ends the current client's connection; the next client is accepted.
    void dropClient();

    // Sends bytes to the client at once; they are dropped while no client is
    // connected. A client that fails to take them is dropped.
    void send(const std::string& bytes);

    // Takes the oldest message and tells how many remain; false when none.
    bool takeInput(std::string& message, size_t& remaining);
    size_t queuedInputCount();
    void clearInput();

    // The port listened on, or 0 while not listening (for tests).
    uint16_t boundPort() const { return boundPort_; }
    // Whether the server thread runs (for tests).
    bool isRunning() const { return running_; }
    // The send timeout for the clients accepted from now on (for tests).
    void setSendTimeout(std::chrono::milliseconds timeout);

private:
    DebugServer() = default;

    void debugServerThread(uint32_t port);
    bool openListener(uint32_t port);
    bool adoptClient(int fd);
    void serveClient();
    void closeClient();
    bool waitForRoom();
    void pumpDebugIo();
    void queueDebugInput(const std::string& message);
    void sendOutgoing();

    // Guards the listener's and the client's sockets and debugOutgoingBuffer_.
    // Taken before debugInputMutex_ when both are held.
    std::mutex debugIoMutex_;
    platform::TcpListener listener_;
    platform::TcpStream debugClientSocket_;
    std::string debugOutgoingBuffer_;
    std::chrono::milliseconds sendTimeout_ = defaultSendTimeout;

    std::mutex debugInputMutex_;
    std::condition_variable inputTaken_;
    std::deque<std::string> debugInputQueue_;

    // The server thread's alone.
    std::string debugReceiveBuffer_;

    std::mutex threadMutex_;
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<bool> stopping_{false};
    std::atomic<uint16_t> boundPort_{0};
};
