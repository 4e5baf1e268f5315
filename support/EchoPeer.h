#pragma once

#include <cstdint>
#include <thread>

// A server on 127.0.0.1 that sends every client back what it sends, for as
// many clients as connect, until it is destroyed. One thread serves them all.
class EchoPeer {
public:
    EchoPeer();
    ~EchoPeer();
    EchoPeer(const EchoPeer&) = delete;
    EchoPeer& operator=(const EchoPeer&) = delete;

    uint16_t port() const { return port_; }

private:
    void serve();

    int listener_ = -1;
    int stopPipe_[2] = {-1, -1};
    uint16_t port_ = 0;
    std::thread thread_;
};
