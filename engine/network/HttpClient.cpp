#include "network/HttpClient.h"

#include "app/Director.h"
#include "base/Scheduler.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"
#include "network/HttpSocketRegistry.h"
#include "network/HttpTransfer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <curl/curl.h>
#include <vector>

namespace cocos2d {
namespace network {

namespace {

HttpClient* sharedClient = nullptr;

} // namespace

// A transfer is "waiting" from its request's send() until its server has a
// connection to spare, then "running" in the multi handle.
struct HttpClient::Worker {
    // What the main thread asks of the worker, carried out in the order
    // given: a transfer to start, or (without one) a request whose transfer
    // is to end. In that order a cancel reaches only requests sent before it.
    struct Order {
        std::unique_ptr<HttpTransfer> start;
        const HttpRequest* cancel = nullptr;
    };
    using Transfers = std::deque<std::unique_ptr<HttpTransfer>>;

    Scheduler* scheduler = nullptr;
    HttpSocketRegistry sockets;
    // Replaced by the worker only with `lock` held, under which other
    // threads wake it.
    CURLM* multi = nullptr;
    std::thread thread;
    std::mutex lock;
    std::deque<Order> orders;
    // In the order their requests were sent (a followed redirect goes first).
    Transfers waiting;
    Transfers running;
    std::atomic<bool> stopping{false};
    std::atomic<int> connectSeconds{30};
    std::atomic<int> readSeconds{60};

    Worker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        scheduler = Director::getInstance()->getScheduler();
        scheduler->retain();
        multi = makeMulti();
        thread = std::thread([this] { run(); });
    }

    ~Worker() {
        stopping = true;
        wake();
        thread.join();
        for (auto& transfer : running) curl_multi_remove_handle(multi, transfer->easy());
        running.clear();
        waiting.clear();
        orders.clear();
        curl_multi_cleanup(multi);
        scheduler->release();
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
                given.start->prepare({connectSeconds.load(), readSeconds.load()});
                sockets.attach(given.start->easy());
                waiting.push_back(std::move(given.start));
            } else {
                cancel(given.cancel);
            }
        }
    }

    // A waiting transfer whose deadline passed fails without a connection.
    void endExpired() {
        for (auto it = waiting.begin(); it != waiting.end();) {
            if ((*it)->timeLeft().count() > 0) {
                ++it;
                continue;
            }
            (*it)->finishEarly("timed out waiting for a connection");
            deliver(**it);
            it = waiting.erase(it);
        }
    }

    // Waiting transfers start in order, each once its server has fewer than
    // its share running: a later one never passes an earlier one to its server.
    void startWaiting() {
        for (auto it = waiting.begin(); it != waiting.end();) {
            if (runningTo((*it)->server()) >= HttpClient::maxConnectionsPerServer) {
                ++it;
                continue;
            }
            (*it)->setTimeLeft();
            curl_multi_add_handle(multi, (*it)->easy());
            running.push_back(std::move(*it));
            it = waiting.erase(it);
        }
    }

    int runningTo(const std::string& server) const {
        const auto toServer = [&server](const auto& transfer) { return transfer->server() == server; };
        return static_cast<int>(std::count_if(running.begin(), running.end(), toServer));
    }

    // Taking the handle out of the multi handle mid-transfer closes its
    // connection: the rest of the answer is never read. A waiting transfer
    // ends as it is.
    void cancel(const HttpRequest* request) {
        std::unique_ptr<HttpTransfer> transfer = take(running, request);
        if (transfer) {
            curl_multi_remove_handle(multi, transfer->easy());
        } else {
            transfer = take(waiting, request);
            if (!transfer) return;
        }
        transfer->finishEarly("cancelled");
        deliver(*transfer);
    }

    static std::unique_ptr<HttpTransfer> take(Transfers& transfers, const HttpRequest* request) {
        auto found = std::find_if(transfers.begin(), transfers.end(),
                                  [request](const auto& transfer) { return transfer->request() == request; });
        if (found == transfers.end()) return nullptr;
        std::unique_ptr<HttpTransfer> taken = std::move(*found);
        transfers.erase(found);
        return taken;
    }

    // A redirect to follow waits for a connection to its target first, ahead
    // of the transfers sent after it.
    void finishDone() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            const CURLcode result = message->data.result;
            auto found = std::find_if(running.begin(), running.end(),
                                      [easy](const auto& transfer) { return transfer->easy() == easy; });
            std::unique_ptr<HttpTransfer> done = std::move(*found);
            running.erase(found);
            curl_multi_remove_handle(multi, easy);
            if (done->followRedirect()) {
                waiting.push_front(std::move(done));
                continue;
            }
            done->finish(result);
            deliver(*done);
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
        if (running.empty()) kept = sockets.waitList();
        curl_multi_poll(multi, kept.data(), static_cast<unsigned int>(kept.size()), waitMilliseconds(), nullptr);
        if (std::none_of(kept.begin(), kept.end(), [](const curl_waitfd& socket) { return socket.revents != 0; })) {
            return;
        }
        std::lock_guard<std::mutex> guard(lock);
        curl_multi_cleanup(multi);
        multi = makeMulti();
    }

    int waitMilliseconds() const {
        std::chrono::milliseconds wait(1000);
        for (const auto& transfer : waiting) wait = std::min(wait, transfer->timeLeft());
        return static_cast<int>(std::max<long long>(0, wait.count()));
    }

    // Hands the request and the response to the main thread; the holder lets
    // go of them there, or wherever the scheduler drops a hand-over that
    // never ran.
    void deliver(HttpTransfer& transfer) {
        HttpRequest* request = transfer.takeRequest();
        auto held = std::shared_ptr<HttpResponse>(transfer.takeResponse(), [request](HttpResponse* r) {
            r->release();
            request->release();
        });
        scheduler->performFunctionInCocosThread([held] {
            held->getHttpRequest()->deliver(sharedClient, held.get());
        });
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
}

HttpClient::HttpClient() : worker_(std::make_unique<Worker>()) {}

HttpClient::~HttpClient() = default;

void HttpClient::send(HttpRequest* request) {
    if (request) worker_->order({std::make_unique<HttpTransfer>(request), nullptr});
}

void HttpClient::cancel(const HttpRequest* request) {
    if (request) worker_->order({nullptr, request});
}

void HttpClient::setTimeoutForConnect(int seconds) { worker_->connectSeconds = seconds; }
int HttpClient::getTimeoutForConnect() const { return worker_->connectSeconds; }
void HttpClient::setTimeoutForRead(int seconds) { worker_->readSeconds = seconds; }
int HttpClient::getTimeoutForRead() const { return worker_->readSeconds; }

} // namespace network
} // namespace cocos2d
