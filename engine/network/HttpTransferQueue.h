#pragma once

#include <chrono>
#include <curl/curl.h>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace cocos2d {
namespace network {

class HttpTransfer;

// The HTTP client's transfers, waiting for a connection to their server or
// running. Each server (scheme, host and port) has a queue of its own: a
// waiting transfer starts once its server has fewer than the allowed number
// running, and never before one sent to that server earlier. Every step
// costs the same however many wait: finding what may start, what ended,
// what is to be cancelled and the next deadline of a waiting one. Used on
// the client's thread only.
class HttpTransferQueue {
public:
    using Clock = std::chrono::steady_clock;

    explicit HttpTransferQueue(int perServer) : perServer_(perServer) {}
    ~HttpTransferQueue();
    HttpTransferQueue(const HttpTransferQueue&) = delete;
    HttpTransferQueue& operator=(const HttpTransferQueue&) = delete;

    // A prepared transfer waits behind those of its server, or before them
    // (a redirect to follow).
    void add(std::unique_ptr<HttpTransfer> transfer, bool first = false);
    // Starts the next transfer that may start (making its handle), or null.
    HttpTransfer* startNext();
    // Takes out a running transfer that ended.
    std::unique_ptr<HttpTransfer> takeRunning(CURL* easy);
    // Takes out a waiting transfer whose deadline passed, or null.
    std::unique_ptr<HttpTransfer> takeExpired();
    // Takes out a transfer of that key, running or waiting; `running` says which.
    std::unique_ptr<HttpTransfer> take(const void* key, bool& running);
    // The time left to the earliest deadline of a waiting transfer (the
    // longest there is when none has one).
    std::chrono::milliseconds timeToNextDeadline() const;
    bool anyRunning() const { return !running_.empty(); }
    // Every transfer, running ones first.
    std::vector<std::unique_ptr<HttpTransfer>> takeAll();

private:
    using Line = std::list<HttpTransfer*>;
    using Deadlines = std::multimap<Clock::time_point, HttpTransfer*>;

    struct Server {
        Line waiting;
        int running = 0;
        // Listed in mayStart_.
        bool listed = false;
    };
    struct Waiting {
        std::unique_ptr<HttpTransfer> transfer;
        std::string server;
        Line::iterator place;
        bool timed = false;
        Deadlines::iterator deadline;
    };
    struct Running {
        std::unique_ptr<HttpTransfer> transfer;
        std::string server;
    };

    void listIfItMayStart(const std::string& name, Server& server);
    std::unique_ptr<HttpTransfer> takeWaiting(HttpTransfer* transfer);
    void forgetKey(const HttpTransfer* transfer);
    void dropIfIdle(const std::string& name);

    const int perServer_;
    std::unordered_map<std::string, Server> servers_;
    // Servers that have a transfer waiting and room for it, in the order they got it.
    std::deque<std::string> mayStart_;
    std::unordered_map<const HttpTransfer*, Waiting> waiting_;
    Deadlines deadlines_;
    std::unordered_map<CURL*, Running> running_;
    std::unordered_multimap<const void*, HttpTransfer*> byKey_;
};

} // namespace network
} // namespace cocos2d
