#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace cocos2d {
namespace network {

class HttpFeed;
class HttpRequest;

// Performs requests on one worker thread that keeps its connections alive
// between requests until their server closes them, and hands each response
// to its request on the main thread (through the scheduler the director
// runs then, at the end of the next frame's update). One server (host and
// port) has at most six connections at a time, as browsers allow (RFC 9112
// 9.4): further requests to it wait for one of them, in the order they were
// sent, however many wait.
// Compressed answers (gzip, deflate) arrive decoded; redirects are followed
// (see HttpTransfer).
class HttpClient {
public:
    // What a server can make the client hold for one response. A body that
    // announces more than its request takes fails as soon as its headers
    // arrive.
    static constexpr size_t maxResponseBytes = size_t(64) << 20;
    static constexpr size_t maxHeaderBytes = size_t(1) << 20;
    static constexpr long maxRedirects = 10;
    static constexpr int maxConnectionsPerServer = 6;

    // Made on the main thread by its first use.
    static HttpClient* getInstance();
    // Stops the worker and closes every connection before it returns:
    // transfers under way, and answers not yet delivered, are dropped
    // without a response; feeds hear that they were abandoned. A restart of
    // the scripts ends the client so, with all the HTTP work of the old run.
    static void destroyInstance();
    // Changes each time a client ends: work begun under one session starts
    // no transfers in a later one.
    static unsigned session();

    // The request is retained until its response has been delivered.
    void send(HttpRequest* request);
    void sendImmediate(HttpRequest* request) { send(request); }
    // Ends the request's transfer at once, closing its connection; its
    // response, if not yet delivered, fails with "cancelled". Call it only
    // while the response is still to come (the request is alive then):
    // requests sent after this call are never touched.
    void cancel(const HttpRequest* request);
    // Runs the feed's requests on the worker, `atOnce` of them at a time
    // (within the limit of each server), until it has no more: see HttpFeed.
    void feed(std::shared_ptr<HttpFeed> feed, int atOnce);

    // Seconds to wait for a connection, and seconds a transfer may stall
    // without a byte before it fails.
    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const;
    void setTimeoutForRead(int seconds);
    int getTimeoutForRead() const;

private:
    struct Worker;

    HttpClient();
    ~HttpClient();

    std::unique_ptr<Worker> worker_;
};

} // namespace network
} // namespace cocos2d
