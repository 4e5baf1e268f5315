/*
 * Carries debugger traffic between a TCP client and the main thread. The server thread accepts a
 * client, receives its chunks and queues them; takeInput hands them out to the consumer, which
 * also makes room for further receives. Replies travel the other way on whichever thread calls
 * send, sharing the client socket under debugIoMutex_. Connections end in two steps: stop,
 * dropClient and a failed send shut a socket down so that the server thread's blocking calls
 * return, and that thread then closes it itself.
 */
#include "DebugServer.h"

#include "ScriptingCore.h"

#include <cerrno>
#include <cstring>

namespace {

constexpr size_t receiveChunk = 1023;

} // namespace

DebugServer& DebugServer::getInstance() {
    static DebugServer server;
    return server;
}

DebugServer::~DebugServer() { stop(); }

void DebugServer::start(uint32_t port) {
    std::lock_guard<std::mutex> guard(threadMutex_);
    if (running_) return;
    // A server thread that ended by itself, say because it could not listen, is still joinable,
    // and assigning over a joinable std::thread terminates the process.
    if (thread_.joinable()) thread_.join();
    stopping_ = false;
    // Set before the thread exists, since a thread that fails at once clears it and a later store
    // would undo that.
    running_ = true;
    thread_ = std::thread(&DebugServer::debugServerThread, this, port);
}

void DebugServer::stop() {
    std::lock_guard<std::mutex> guard(threadMutex_);
    {
        // The lock keeps the flag from changing between waitForRoom's test and its sleep, where
        // the wake-up would be lost.
        std::lock_guard<std::mutex> inputGuard(debugInputMutex_);
        stopping_ = true;
    }
    inputTaken_.notify_all();
    {
        std::lock_guard<std::mutex> ioGuard(debugIoMutex_);
        listener_.shutdown();
        debugClientSocket_.shutdown();
    }
    if (thread_.joinable()) thread_.join();
}

void DebugServer::dropClient() {
    std::lock_guard<std::mutex> guard(debugIoMutex_);
    debugClientSocket_.shutdown();
}

void DebugServer::setSendTimeout(std::chrono::milliseconds timeout) {
    std::lock_guard<std::mutex> guard(debugIoMutex_);
    sendTimeout_ = timeout;
}

void DebugServer::debugServerThread(uint32_t port) {
    if (openListener(port)) {
        for (;;) {
            const int client = listener_.accept();
            // A connection that died before it was accepted does not end the server; other accept
            // errors do.
            if (client < 0 && (errno == ECONNABORTED || errno == EPROTO) && !stopping_) continue;
            if (client < 0 || !adoptClient(client)) break;
            serveClient();
        }
    }
    std::lock_guard<std::mutex> guard(debugIoMutex_);
    listener_.close();
    boundPort_ = 0;
    running_ = false;
}

bool DebugServer::openListener(uint32_t port) {
    std::string resolveError;
    std::lock_guard<std::mutex> guard(debugIoMutex_);
    const auto result = listener_.open(port, resolveError);
    if (result == platform::TcpListener::OpenResult::ResolveFailed) {
        scriptLog("getaddrinfo error : %s\n", resolveError.c_str());
    } else if (result != platform::TcpListener::OpenResult::Listening) {
        scriptLog("the debugger cannot listen on port %u: %s", port, std::strerror(errno));
    }
    // stop sets the flag before it takes debugIoMutex_, so either this test sees it or the
    // shutdown there finds the listener open.
    if (result != platform::TcpListener::OpenResult::Listening || stopping_) return false;
    boundPort_ = listener_.port();
    return true;
}

bool DebugServer::adoptClient(int fd) {
    std::lock_guard<std::mutex> guard(debugIoMutex_);
    debugClientSocket_.adopt(fd);
    if (stopping_) {
        debugClientSocket_.close();
        return false;
    }
    debugClientSocket_.setSendTimeout(sendTimeout_);
    return true;
}

void DebugServer::serveClient() {
    debugReceiveBuffer_ = "connected";
    pumpDebugIo();
    char chunk[receiveChunk + 1];
    while (waitForRoom()) {
        // Received without debugIoMutex_, so a send or dropClient can go on while this blocks.
        const ssize_t received = debugClientSocket_.receiveSome(chunk, receiveChunk);
        if (received <= 0) break;
        chunk[received] = '\0';
        // Five bytes a, b, zero, c, d append just "ab"; a chunk that begins with a zero byte
        // appends nothing, and pumpDebugIo then queues no message.
        debugReceiveBuffer_.append(chunk, std::strlen(chunk));
        pumpDebugIo();
    }
    closeClient();
}

void DebugServer::closeClient() {
    std::lock_guard<std::mutex> guard(debugIoMutex_);
    debugClientSocket_.close();
}

bool DebugServer::waitForRoom() {
    std::unique_lock<std::mutex> lock(debugInputMutex_);
    inputTaken_.wait(lock, [this] { return stopping_ || debugInputQueue_.size() < maxQueuedMessages; });
    return !stopping_;
}

void DebugServer::pumpDebugIo() {
    std::lock_guard<std::mutex> guard(debugIoMutex_);
    if (!debugReceiveBuffer_.empty()) {
        queueDebugInput(debugReceiveBuffer_);
        debugReceiveBuffer_.clear();
    }
    sendOutgoing();
}

void DebugServer::queueDebugInput(const std::string& message) {
    std::lock_guard<std::mutex> guard(debugInputMutex_);
    debugInputQueue_.push_back(message);
}

void DebugServer::send(const std::string& bytes) {
    std::lock_guard<std::mutex> guard(debugIoMutex_);
    debugOutgoingBuffer_ += bytes;
    sendOutgoing();
}

void DebugServer::sendOutgoing() {
    if (debugOutgoingBuffer_.empty()) return;
    // A stream cut short cannot be resumed: the rest is dropped and so is
    // the client.
    if (debugClientSocket_.isOpen() &&
        !debugClientSocket_.sendAll(debugOutgoingBuffer_.data(), debugOutgoingBuffer_.size())) {
        debugClientSocket_.shutdown();
    }
    // Cleared without a client too, so that no stale reply waits for the next one.
    debugOutgoingBuffer_.clear();
}

bool DebugServer::takeInput(std::string& message, size_t& remaining) {
    {
        std::lock_guard<std::mutex> guard(debugInputMutex_);
        if (debugInputQueue_.empty()) return false;
        message = std::move(debugInputQueue_.front());
        debugInputQueue_.pop_front();
        remaining = debugInputQueue_.size();
    }
    inputTaken_.notify_all();
    return true;
}

size_t DebugServer::queuedInputCount() {
    std::lock_guard<std::mutex> guard(debugInputMutex_);
    return debugInputQueue_.size();
}

void DebugServer::clearInput() {
    {
        std::lock_guard<std::mutex> guard(debugInputMutex_);
        debugInputQueue_.clear();
    }
    inputTaken_.notify_all();
}
