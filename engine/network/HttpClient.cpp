#include "network/HttpClient.h"

#include "app/Director.h"
#include "base/MainThreadQueue.h"
#include "network/HttpFeed.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"
#include "network/HttpSocketRegistry.h"
#include "network/HttpTransfer.h"
#include "network/HttpTransferQueue.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <curl/curl.h>
#include <unordered_set>
#include <vector>

namespace cocos2d {
namespace network {

namespace {

HttpClient* sharedClient = nullptr;
// Counts the clients that ended: what one of them handed to the main thread
// and was not yet delivered when it ended is dropped there.
unsigned endedClients = 0;

// A request sent by the main thread and its response, made, retained and
// let go of there: the client's thread carries the holder along untouched
// and hands it back with the outcome.
struct Answer {
    Answer(HttpRequest* sent) : request(sent), response(new HttpResponse(sent)) { request->retain(); }
    ~Answer() {
        response->release();
        request->release();
    }
    Answer(const Answer&) = delete;
    Answer& operator=(const Answer&) = delete;

    HttpRequest* request;
    HttpResponse* response;
};

} // namespace

// A transfer is "waiting" from its request's send() until its server has a
// connection to spare, then "running" in the multi handle.
struct HttpClient::Worker {
    // What other threads ask of the worker, carried out in the order given:
    // a transfer to start, a feed to take requests from, or (with neither) a
    // request whose transfer is to end. In that order a cancel reaches only
    // requests sent before it.
    struct Order {
        std::unique_ptr<HttpTransfer> start;
        const void* cancel = nullptr;
        std::shared_ptr<HttpFeed> feed;
        int atOnce = 0;
    };
    // A feed and how many of its requests run.
    struct Feeding {
        std::shared_ptr<HttpFeed> feed;
        int atOnce = 0;
        int running = 0;
        bool drained = false;
    };

    HttpSocketRegistry sockets;
    // Replaced by the worker only with `lock` held, under which other
    // threads wake it.
    CURLM* multi = nullptr;
    std::thread thread;
    std::mutex lock;
    std::deque<Order> orders;
    HttpTransferQueue transfers{HttpClient::maxConnectionsPerServer};
    // Feeds with requests to come or under way: worker only, until the
    // worker has ended.
    std::unordered_set<std::shared_ptr<Feeding>> feeds;
    std::atomic<bool> stopping{false};
    std::atomic<int> connectSeconds{30};
    std::atomic<int> readSeconds{60};

    Worker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        // Answers go to the main thread through the director's scheduler.
        Director::getInstance();
        multi = makeMulti();
        thread = std::thread([this] { run(); });
    }

    // Transfers under way are dropped: what they hold goes here, on the
    // main thread; the feeds hear that they were abandoned.
    ~Worker() {
        stopping = true;
        wake();
        thread.join();
        std::vector<std::unique_ptr<HttpTransfer>> left = transfers.takeAll();
        for (auto& transfer : left) {
            if (transfer->easy()) curl_multi_remove_handle(multi, transfer->easy());
        }
        left.clear();
        curl_multi_cleanup(multi);
        for (const auto& feeding : feeds) feeding->feed->abandoned();
        feeds.clear();
        for (Order& given : orders) {
            if (given.feed) given.feed->abandoned();
        }
        orders.clear();
    }

    // curl holds the connections to one server to the same number as the
    // transfers running, idle ones kept for later included.
    static CURLM* makeMulti() {
        CURLM* made = curl_multi_init();
        curl_multi_setopt(made, CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(HttpClient::maxConnectionsPerServer));
        return made;
    }

    void order(Order given) {
        std::lock_guard<std::mutex> guard(lock);
        orders.push_back(std::move(given));
        curl_multi_wakeup(multi);
    }

    void wake() {
        std::lock_guard<std::mutex> guard(lock);
        curl_multi_wakeup(multi);
    }

    void run() {
        while (!stopping) {
            carryOutOrders();
            endExpired();
            startWaiting();
            int active = 0;
            curl_multi_perform(multi, &active);
            finishDone();
            waitForNews();
        }
    }

    void carryOutOrders() {
        std::deque<Order> taken;
        {
            std::lock_guard<std::mutex> guard(lock);
            taken.swap(orders);
        }
        for (Order& given : taken) {
            if (given.start) {
                queue(std::move(given.start));
            } else if (given.feed) {
                auto feeding = std::make_shared<Feeding>();
                feeding->feed = std::move(given.feed);
                feeding->atOnce = std::max(1, given.atOnce);
                feeds.insert(feeding);
                refill(feeding);
            } else {
                cancel(given.cancel);
            }
        }
    }

    void queue(std::unique_ptr<HttpTransfer> transfer) {
        transfer->prepare({connectSeconds.load(), readSeconds.load()});
        transfers.add(std::move(transfer));
    }

    // Takes a feed's next requests while it has fewer than its share
    // running; a feed with none left and none running is done. A feed with
    // none for now is asked again as each of its requests ends.
    void refill(const std::shared_ptr<Feeding>& feeding) {
        while (!feeding->drained && feeding->running < feeding->atOnce) {
            size_t number = 0;
            HttpExchangeRequest request;
            if (!feeding->feed->next(number, request)) {
                feeding->drained = true;
                break;
            }
            ++feeding->running;
            queue(std::make_unique<HttpTransfer>(std::move(request), nullptr,
                                                 [this, feeding, number](HttpExchangeOutcome&& outcome) {
                                                     feeding->feed->finished(number, std::move(outcome));
                                                     --feeding->running;
                                                     feeding->drained = false;
                                                     refill(feeding);
                                                 }));
        }
        if (feeding->drained && feeding->running == 0) feeds.erase(feeding);
    }

    // A waiting transfer whose deadline passed fails without a connection.
    void endExpired() {
        while (std::unique_ptr<HttpTransfer> expired = transfers.takeExpired()) {
            expired->finishEarly("timed out waiting for a connection");
            expired->deliver();
        }
    }

    // Waiting transfers start in order, each once its server has fewer than
    // its share running: a later one never passes an earlier one to its server.
    void startWaiting() {
        while (HttpTransfer* started = transfers.startNext()) {
            sockets.attach(started->easy());
            started->setTimeLeft();
            curl_multi_add_handle(multi, started->easy());
        }
    }

    // Taking the handle out of the multi handle mid-transfer closes its
    // connection: the rest of the answer is never read. A waiting transfer
    // ends as it is.
    void cancel(const void* key) {
        bool running = false;
        std::unique_ptr<HttpTransfer> transfer = transfers.take(key, running);
        if (!transfer) return;
        if (running) curl_multi_remove_handle(multi, transfer->easy());
        transfer->finishEarly("cancelled");
        transfer->deliver();
    }

    // A redirect to follow waits for a connection to its target first, ahead
    // of the transfers sent after it.
    void finishDone() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            const CURLcode result = message->data.result;
            std::unique_ptr<HttpTransfer> done = transfers.takeRunning(easy);
            curl_multi_remove_handle(multi, easy);
            if (!done) continue;
            if (done->followRedirect()) {
                transfers.add(std::move(done), true);
                continue;
            }
            done->finish(result);
            done->deliver();
        }
        startWaiting();
    }

    // Waits up to a second for the transfers' sockets, an order, or the
    // deadline of a waiting transfer. With no transfer running, the
    // connections kept for later are watched too: once a server has closed
    // one, all of them are let go of (curl would find out only when the next
    // transfer looks for a connection, holding the dead ones until then).
    void waitForNews() {
        std::vector<curl_waitfd> kept;
        if (!transfers.anyRunning()) kept = sockets.waitList();
        curl_multi_poll(multi, kept.data(), static_cast<unsigned int>(kept.size()), waitMilliseconds(), nullptr);
        if (std::none_of(kept.begin(), kept.end(), [](const curl_waitfd& socket) { return socket.revents != 0; })) {
            return;
        }
        std::lock_guard<std::mutex> guard(lock);
        curl_multi_cleanup(multi);
        multi = makeMulti();
    }

    int waitMilliseconds() const {
        const std::chrono::milliseconds wait = std::min(std::chrono::milliseconds(1000), transfers.timeToNextDeadline());
        return static_cast<int>(std::max<long long>(0, wait.count()));
    }
};

HttpClient* HttpClient::getInstance() {
    if (!sharedClient) sharedClient = new HttpClient();
    return sharedClient;
}

void HttpClient::destroyInstance() {
    HttpClient* dying = sharedClient;
    sharedClient = nullptr;
    delete dying;
    if (dying) ++endedClients;
}

unsigned HttpClient::session() { return endedClients; }

HttpClient::HttpClient() : worker_(std::make_unique<Worker>()) {}

HttpClient::~HttpClient() = default;

// The worker hands the holder back whole, keeping no share of it, so that
// the request and the response are let go of on the main thread, after the
// answer.
void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    auto answer = std::make_shared<Answer>(request);
    auto finished = [answer, session = endedClients](HttpExchangeOutcome&& outcome) mutable {
        MainThreadQueue::post([held = std::move(answer), outcome = std::move(outcome), session]() mutable {
            if (session != endedClients) return;
            held->response->take(std::move(outcome));
            held->request->deliver(sharedClient, held->response);
        });
    };
    worker_->order({std::make_unique<HttpTransfer>(request->exchange(), request, std::move(finished)), nullptr});
}

void HttpClient::cancel(const HttpRequest* request) {
    if (request) worker_->order({nullptr, request});
}

void HttpClient::feed(std::shared_ptr<HttpFeed> feed, int atOnce) {
    if (feed) worker_->order({nullptr, nullptr, std::move(feed), atOnce});
}

void HttpClient::setTimeoutForConnect(int seconds) { worker_->connectSeconds = seconds; }
int HttpClient::getTimeoutForConnect() const { return worker_->connectSeconds; }
void HttpClient::setTimeoutForRead(int seconds) { worker_->readSeconds = seconds; }
int HttpClient::getTimeoutForRead() const { return worker_->readSeconds; }

} // namespace network
} // namespace cocos2d
