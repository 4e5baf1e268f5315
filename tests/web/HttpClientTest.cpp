#include "PythonPeer.h"
#include "app/Director.h"
#include "base/Scheduler.h"
#include "network/HttpClient.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace cocos2d::network;

namespace {

// A response target that notes what it was handed, and whether it lives.
class Target : public cocos2d::Ref {
public:
    explicit Target(bool* alive) : alive_(alive) { *alive_ = true; }
    ~Target() override { *alive_ = false; }

    void onResponse(HttpClient*, HttpResponse* response) {
        done = true;
        succeed = response->isSucceed();
        code = response->getResponseCode();
        header.assign(response->getResponseHeader()->begin(), response->getResponseHeader()->end());
        body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
        error = response->getErrorBuffer();
    }

    bool done = false;
    bool succeed = false;
    long code = 0;
    std::string header;
    std::string body;
    std::string error;

private:
    bool* alive_;
};

class HttpClientTest : public ::testing::Test {
protected:
    // Sends a GET and runs frames until its response arrives; the test's own
    // reference to the target is gone before then.
    Target& fetch(const std::string& path) {
        Target& target = send(path);
        awaitResponse(target);
        return target;
    }

    // Sends a GET; the client alone holds the request (`sent`).
    Target& send(const std::string& path, std::chrono::milliseconds deadline = {}) {
        auto* target = new Target(&targetAlive);
        auto* request = new HttpRequest();
        request->setRequestType(HttpRequest::Type::GET);
        request->setUrl("http://127.0.0.1:" + std::to_string(peer.port()) + path);
        request->setDeadline(deadline);
        request->setResponseCallback(target, httpresponse_selector(Target::onResponse));
        HttpClient::getInstance()->send(request);
        request->release();
        sent = request;
        held = target;
        return *target;
    }

    static void awaitResponse(const Target& target) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!target.done && std::chrono::steady_clock::now() < deadline) {
            cocos2d::Director::getInstance()->getScheduler()->update(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    void TearDown() override {
        if (held) held->release();
        EXPECT_FALSE(targetAlive);
        HttpClient::getInstance()->setTimeoutForRead(60);
    }

    PythonPeer peer{"http_peer.py"};
    Target* held = nullptr;
    const HttpRequest* sent = nullptr;
    bool targetAlive = false;
};

TEST_F(HttpClientTest, KeepsTheFinalResponsesHeaderBlockAfterRedirects) {
    Target& target = fetch("/redirect?code=302");
    ASSERT_TRUE(target.done);
    EXPECT_TRUE(target.succeed);
    EXPECT_EQ(target.code, 200);
    EXPECT_EQ(target.header.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << target.header;
    EXPECT_EQ(target.header.find("Location"), std::string::npos);
    EXPECT_NE(target.body.find("\"method\": \"GET\""), std::string::npos) << target.body;
}

TEST_F(HttpClientTest, ATransferThatStallsOrIsCutShortIsNoSuccess) {
    HttpClient::getInstance()->setTimeoutForRead(1);
    EXPECT_EQ(HttpClient::getInstance()->getTimeoutForRead(), 1);
    for (const char* path : {"/slow?seconds=4", "/cut", "/partial?head=HTTP/1.1%20200%20OK%0D%0AX-One:%201%0D%0A"}) {
        Target& target = fetch(path);
        ASSERT_TRUE(target.done) << path;
        EXPECT_FALSE(target.succeed) << path;
        EXPECT_EQ(target.code, -1) << path;
        held->release();
        held = nullptr;
    }
}

TEST_F(HttpClientTest, ACancelledTransferEndsAtOnceAndFailsItsResponse) {
    // The peer would send 10 MiB at 1 MiB a second, and notes when the client
    // hangs up.
    Target& target = send("/stream?bytes=10485760&rate=1048576&tag=cancelled");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    HttpClient::getInstance()->cancel(sent);
    EXPECT_TRUE(peer.waitForLine("stream cancelled left by the client", std::chrono::seconds(3)));
    awaitResponse(target);
    ASSERT_TRUE(target.done);
    EXPECT_FALSE(target.succeed);
    EXPECT_EQ(target.code, -1);
    EXPECT_EQ(target.error, "cancelled");
}

TEST_F(HttpClientTest, ARequestWaitingForAConnectionStillEndsAtItsDeadline) {
    // Six requests that get no answer hold every connection the peer may
    // have; the seventh, with a deadline of 300 ms, fails without one.
    std::vector<const HttpRequest*> hanging;
    int cancelled = 0;
    for (int i = 0; i < HttpClient::maxConnectionsPerServer; ++i) {
        auto* request = new HttpRequest();
        request->setRequestType(HttpRequest::Type::GET);
        request->setUrl("http://127.0.0.1:" + std::to_string(peer.port()) + "/hang");
        request->setResponseCallback([&cancelled](HttpClient*, HttpResponse* response) {
            cancelled += response->getErrorBuffer() == "cancelled";
        });
        HttpClient::getInstance()->send(request);
        request->release();
        hanging.push_back(request);
    }
    ASSERT_TRUE(peer.waitForLine("hanging 6, last 0", std::chrono::seconds(10)));
    const auto began = std::chrono::steady_clock::now();
    Target& target = send("/echo", std::chrono::milliseconds(300));
    awaitResponse(target);
    ASSERT_TRUE(target.done);
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(2));
    EXPECT_FALSE(target.succeed);
    EXPECT_EQ(target.error, "timed out waiting for a connection");
    for (const HttpRequest* request : hanging) HttpClient::getInstance()->cancel(request);
    EXPECT_TRUE(peer.waitForLine("hanging 0, last 0", std::chrono::seconds(10)));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (cancelled < HttpClient::maxConnectionsPerServer && std::chrono::steady_clock::now() < deadline) {
        cocos2d::Director::getInstance()->getScheduler()->update(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(cancelled, HttpClient::maxConnectionsPerServer);
}

// Ending the client (as a restart of the scripts does) drops what it was
// still to deliver: an answer that arrived before the end is never heard
// after it, and its target is let go of.
TEST_F(HttpClientTest, AnAnswerStillToBeDeliveredWhenTheClientEndsIsDropped) {
    Target& target = send("/echo");
    ASSERT_TRUE(peer.waitForLine("request GET /echo HTTP/1.1", std::chrono::seconds(10)));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    HttpClient::destroyInstance();
    for (int frame = 0; frame < 30; ++frame) {
        cocos2d::Director::getInstance()->getScheduler()->update(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(target.done);
}

// Many answers at once, frames run back to back: each request is let go of
// on the main thread, never on the client's (whose hand-over once kept the
// last share of a request and its response there).
TEST_F(HttpClientTest, RequestsAreLetGoOfOnTheMainThread) {
    class CountedRequest : public HttpRequest {
    public:
        explicit CountedRequest(std::atomic<int>& elsewhere) : elsewhere_(elsewhere) {}
        ~CountedRequest() override {
            if (std::this_thread::get_id() != mainThread_) ++elsewhere_;
        }

    private:
        std::atomic<int>& elsewhere_;
        const std::thread::id mainThread_ = std::this_thread::get_id();
    };
    std::atomic<int> elsewhere{0};
    int answered = 0;
    constexpr int requests = 400;
    for (int i = 0; i < requests; ++i) {
        auto* request = new CountedRequest(elsewhere);
        request->setRequestType(HttpRequest::Type::GET);
        request->setUrl("http://127.0.0.1:" + std::to_string(peer.port()) + "/echo");
        request->setResponseCallback([&answered](HttpClient*, HttpResponse*) { ++answered; });
        HttpClient::getInstance()->send(request);
        request->release();
    }
    const auto deadline = std::chrono::steady_clock::now() + kPeerPatience;
    while (answered < requests && std::chrono::steady_clock::now() < deadline) {
        cocos2d::Director::getInstance()->getScheduler()->update(1.0f / 60);
    }
    EXPECT_EQ(answered, requests);
    EXPECT_EQ(elsewhere.load(), 0);
}

} // namespace
