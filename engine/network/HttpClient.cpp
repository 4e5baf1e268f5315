#include "network/HttpClient.h"

#include "app/Director.h"
#include "base/Scheduler.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"
#include "network/HttpTransfer.h"

#include <algorithm>
#include <atomic>
#include <curl/curl.h>
#include <vector>

namespace cocos2d {
namespace network {

namespace {

HttpClient* sharedClient = nullptr;

} // namespace

struct HttpClient::Worker {
    // What the main thread asks of the worker, carried out in the order
    // given: a transfer to start, or (without one) a request whose transfer
    // is to end. In that order a cancel reaches only requests sent before it.
    struct Order {
        std::unique_ptr<HttpTransfer> start;
        const HttpRequest* cancel = nullptr;
    };

    Scheduler* scheduler = nullptr;
    CURLM* multi = nullptr;
    std::thread thread;
    std::mutex lock;
    std::deque<Order> orders;
    std::vector<std::unique_ptr<HttpTransfer>> running;
    std::atomic<bool> stopping{false};
    std::atomic<int> connectSeconds{30};
    std::atomic<int> readSeconds{60};

    Worker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        scheduler = Director::getInstance()->getScheduler();
        scheduler->retain();
        multi = curl_multi_init();
        thread = std::thread([this] { run(); });
    }

    ~Worker() {
        stopping = true;
        curl_multi_wakeup(multi);
        thread.join();
        for (auto& transfer : running) curl_multi_remove_handle(multi, transfer->easy());
        running.clear();
        orders.clear();
        curl_multi_cleanup(multi);
        scheduler->release();
    }

    void order(Order given) {
        {
            std::lock_guard<std::mutex> guard(lock);
            orders.push_back(std::move(given));
        }
        curl_multi_wakeup(multi);
    }

    void run() {
        while (!stopping) {
            carryOutOrders();
            int active = 0;
            curl_multi_perform(multi, &active);
            finishDone();
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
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
                start(std::move(given.start));
            } else {
                cancel(given.cancel);
            }
        }
    }

    void start(std::unique_ptr<HttpTransfer> transfer) {
        transfer->prepare({connectSeconds.load(), readSeconds.load()});
        curl_multi_add_handle(multi, transfer->easy());
        running.push_back(std::move(transfer));
    }

    // Taking the handle out of the multi handle mid-transfer closes its
    // connection: the rest of the answer is never read.
    void cancel(const HttpRequest* request) {
        auto found = std::find_if(running.begin(), running.end(),
                                  [request](const auto& transfer) { return transfer->request() == request; });
        if (found == running.end()) return;
        std::unique_ptr<HttpTransfer> transfer = std::move(*found);
        running.erase(found);
        curl_multi_remove_handle(multi, transfer->easy());
        transfer->finishCancelled();
        deliver(*transfer);
    }

    void finishDone() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            const CURLcode result = message->data.result;
            HttpTransfer* done = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, &done);
            curl_multi_remove_handle(multi, easy);
            if (done->followRedirect()) {
                curl_multi_add_handle(multi, easy);
                continue;
            }
            done->finish(result);
            deliver(*done);
            running.erase(std::find_if(running.begin(), running.end(),
                                       [done](const auto& transfer) { return transfer.get() == done; }));
        }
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
