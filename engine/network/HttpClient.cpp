#include "network/HttpClient.h"

#include "app/Director.h"
#include "base/Scheduler.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <curl/curl.h>
#include <string>
#include <vector>

namespace cocos2d {
namespace network {

namespace {

HttpClient* sharedClient = nullptr;

// One request on its way: the easy handle with everything it points to.
// Reference counts are not atomic: the request and the response are retained
// and released on the main thread only, the worker only fills them.
struct Transfer {
    HttpRequest* request = nullptr;
    HttpResponse* response = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    bool overflow = false;
    // The file a 2xx body streams into, opened at its first bytes.
    std::FILE* file = nullptr;
    bool fileFailed = false;
    size_t bodyBytes = 0;
    // Whether the final header block reached its blank line.
    bool headerEnded = false;

    ~Transfer() {
        if (file) std::fclose(file);
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
        if (response) response->release();
        if (request) request->release();
    }
};

bool startsWith(const char* data, size_t size, const char* prefix) {
    const size_t length = std::char_traits<char>::length(prefix);
    return size >= length && std::char_traits<char>::compare(data, prefix, length) == 0;
}

size_t bodyLimitOf(const HttpRequest& request) {
    const size_t own = request.getMaxResponseBytes();
    return own ? own : HttpClient::maxResponseBytes;
}

// The body's file for a 2xx answer of a request that asked for one: a 206
// continues it, a 200 starts it again. Null when the body stays in memory.
std::FILE* bodyFileOf(Transfer& transfer) {
    const std::string& path = transfer.request->getResponseFile();
    if (path.empty() || transfer.fileFailed) return nullptr;
    if (transfer.file) return transfer.file;
    long code = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &code);
    if (code < 200 || code > 299) return nullptr;
    transfer.file = std::fopen(path.c_str(), code == 206 ? "ab" : "wb");
    if (!transfer.file) transfer.fileFailed = true;
    return transfer.file;
}

// A body in memory never passes the client's own cap, whatever the request allows.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    std::FILE* file = bodyFileOf(*transfer);
    if (transfer->fileFailed) return 0;
    const size_t limit = file ? bodyLimitOf(*transfer->request)
                              : std::min(bodyLimitOf(*transfer->request), HttpClient::maxResponseBytes);
    if (transfer->bodyBytes + bytes > limit) {
        transfer->overflow = true;
        return 0;
    }
    transfer->bodyBytes += bytes;
    if (file) return std::fwrite(data, 1, bytes, file);
    std::vector<char>& body = *transfer->response->getResponseData();
    body.insert(body.end(), data, data + bytes);
    return bytes;
}

bool isBlankLine(const char* data, size_t size) {
    return (size == 2 && data[0] == '\r' && data[1] == '\n') || (size == 1 && data[0] == '\n');
}

// A status line starts the header block of a new response (a redirect or an
// interim answer came first): only the final block is kept. The block ends
// with a blank line; a connection closed before it cut the response off.
size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::vector<char>& header = *transfer->response->getResponseHeader();
    const size_t bytes = size * count;
    if (startsWith(data, bytes, "HTTP/")) {
        header.clear();
        transfer->headerEnded = false;
    }
    if (header.size() + bytes > HttpClient::maxHeaderBytes) {
        transfer->overflow = true;
        return 0;
    }
    header.insert(header.end(), data, data + bytes);
    if (isBlankLine(data, bytes)) transfer->headerEnded = true;
    return bytes;
}

// Why a transfer did not complete, or empty when it did.
std::string failureOf(const Transfer& transfer, CURLcode result) {
    if (transfer.overflow || result == CURLE_FILESIZE_EXCEEDED) return "response too large";
    if (transfer.fileFailed) return "cannot write the response file";
    if (result != CURLE_OK) return transfer.error[0] ? transfer.error : curl_easy_strerror(result);
    if (!transfer.headerEnded) return "response cut off in its headers";
    return "";
}

void setBody(CURL* easy, const std::vector<char>& body) {
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.empty() ? "" : body.data());
}

// A method by its name: HEAD reads no body; another than GET goes out as
// named, with the request's body when it has one.
void setNamedMethod(CURL* easy, const HttpRequest& request) {
    const std::string& name = request.getMethodName();
    if (name == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        return;
    }
    const bool plainGet = name.empty() || name == "GET";
    const std::vector<char>& body = request.getRequestData();
    if (plainGet || body.empty()) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
        setBody(easy, body);
    }
    if (!plainGet) curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, name.c_str());
}

void setMethod(CURL* easy, const HttpRequest& request) {
    switch (request.getRequestType()) {
    case HttpRequest::Type::GET:
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        break;
    case HttpRequest::Type::POST:
        setBody(easy, request.getRequestData());
        break;
    case HttpRequest::Type::PUT:
        setBody(easy, request.getRequestData());
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
        break;
    case HttpRequest::Type::DELETE:
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
        break;
    default:
        setNamedMethod(easy, request);
        break;
    }
}

} // namespace

struct HttpClient::Worker {
    Scheduler* scheduler = nullptr;
    CURLM* multi = nullptr;
    std::thread thread;
    std::mutex lock;
    std::deque<std::unique_ptr<Transfer>> queued;
    std::vector<std::unique_ptr<Transfer>> running;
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
        for (auto& transfer : running) curl_multi_remove_handle(multi, transfer->easy);
        running.clear();
        queued.clear();
        curl_multi_cleanup(multi);
        scheduler->release();
    }

    void enqueue(HttpRequest* request) {
        auto transfer = std::make_unique<Transfer>();
        request->retain();
        transfer->request = request;
        transfer->response = new HttpResponse(request);
        {
            std::lock_guard<std::mutex> guard(lock);
            queued.push_back(std::move(transfer));
        }
        curl_multi_wakeup(multi);
    }

    void run() {
        while (!stopping) {
            startQueued();
            int active = 0;
            curl_multi_perform(multi, &active);
            finishDone();
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }

    void startQueued() {
        std::deque<std::unique_ptr<Transfer>> taken;
        {
            std::lock_guard<std::mutex> guard(lock);
            taken.swap(queued);
        }
        for (auto& transfer : taken) start(std::move(transfer));
    }

    void start(std::unique_ptr<Transfer> transfer) {
        const HttpRequest* request = transfer->request;
        transfer->easy = curl_easy_init();
        CURL* easy = transfer->easy;
        curl_easy_setopt(easy, CURLOPT_URL, request->getUrl().c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, maxRedirects);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Every encoding curl knows is asked for and decoded, as a browser
        // does; the body limits count the decoded bytes.
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(connectSeconds.load()));
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(readSeconds.load()));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request->getDeadline().count()));
        // A body whose announced length is over the bound is refused at its headers.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(bodyLimitOf(*request)));
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
        setMethod(easy, *request);
        // No "Expect: 100-continue" round trip before a large body.
        transfer->headers = curl_slist_append(transfer->headers, "Expect:");
        for (const std::string& line : request->getHeaders()) {
            transfer->headers = curl_slist_append(transfer->headers, line.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        curl_multi_add_handle(multi, easy);
        running.push_back(std::move(transfer));
    }

    void finishDone() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* done = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done);
            complete(*done, message->data.result);
            curl_multi_remove_handle(multi, message->easy_handle);
            for (auto it = running.begin(); it != running.end(); ++it) {
                if (it->get() == done) {
                    running.erase(it);
                    break;
                }
            }
        }
    }

    void complete(Transfer& transfer, CURLcode result) {
        HttpResponse* response = transfer.response;
        if (transfer.file) {
            std::fclose(transfer.file);
            transfer.file = nullptr;
        }
        const std::string failure = failureOf(transfer, result);
        if (failure.empty()) {
            long code = 0;
            curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &code);
            response->setSucceed(true);
            response->setResponseCode(code);
        } else {
            response->setSucceed(false);
            response->setResponseCode(-1);
            response->setErrorBuffer(failure);
        }
        deliver(transfer.request, response);
        transfer.request = nullptr;
        transfer.response = nullptr;
    }

    // Hands both references to the main thread; the holder lets go of them
    // there, or wherever the scheduler drops a hand-over that never ran.
    void deliver(HttpRequest* request, HttpResponse* response) {
        auto held = std::shared_ptr<HttpResponse>(response, [request](HttpResponse* r) {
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
    if (request) worker_->enqueue(request);
}

void HttpClient::setTimeoutForConnect(int seconds) { worker_->connectSeconds = seconds; }
int HttpClient::getTimeoutForConnect() const { return worker_->connectSeconds; }
void HttpClient::setTimeoutForRead(int seconds) { worker_->readSeconds = seconds; }
int HttpClient::getTimeoutForRead() const { return worker_->readSeconds; }

} // namespace network
} // namespace cocos2d
