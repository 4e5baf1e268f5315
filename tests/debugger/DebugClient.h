#pragma once

#include <chrono>
#include <cstdint>
#include <string>

// A debugger front end for the tests: a blocking TCP client on 127.0.0.1
// whose reads are bounded by a timeout.
class DebugClient {
public:
    explicit DebugClient(uint16_t port);
    ~DebugClient() { close(); }
    DebugClient(const DebugClient&) = delete;
    DebugClient& operator=(const DebugClient&) = delete;

    bool isConnected() const { return fd_ >= 0; }
    void send(const std::string& bytes);
    // Reads until count bytes have come or the timeout passes.
    std::string receive(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // One line without its "\n"; what came so far when the timeout passes.
    std::string receiveLine(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // What arrives within the time given, for checking that nothing does.
    std::string receiveFor(std::chrono::milliseconds duration);
    // Closes at once with a reset instead of an orderly close.
    void reset();
    void close();

private:
    int fd_ = -1;
};
