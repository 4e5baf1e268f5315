#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

// How long a test waits for a peer or for an answer. Generous: Python starts
// slowly on a loaded machine, and a passing test never waits this long.
constexpr std::chrono::seconds kPeerPatience{60};

// A test peer written in Python, started on a free loopback port: the
// script prints "port N" first, then lines the test may wait for.
class PythonPeer {
public:
    explicit PythonPeer(const std::string& script, const std::vector<std::string>& arguments = {});
    ~PythonPeer();
    PythonPeer(const PythonPeer&) = delete;
    PythonPeer& operator=(const PythonPeer&) = delete;

    int port() const { return port_; }
    // Whether the peer prints the line within the time.
    bool waitForLine(const std::string& line, std::chrono::milliseconds within = kPeerPatience);
    // Every line printed so far.
    const std::vector<std::string>& lines();

private:
    // Reads what is there, waiting at most the time for more.
    void readFor(std::chrono::milliseconds within);

    pid_t pid_ = -1;
    int output_ = -1;
    int input_ = -1;
    int port_ = 0;
    std::string pending_;
    std::vector<std::string> lines_;
};
