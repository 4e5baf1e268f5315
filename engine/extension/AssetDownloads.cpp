#include "extension/AssetDownloads.h"

#include "app/MainThreadHandOver.h"
#include "base/TaskThread.h"
#include "network/HttpContentRange.h"

#include <cstdio>

namespace cocos2d {
namespace extension {

namespace {

std::string failureOf(const network::HttpExchangeOutcome& outcome) {
    return outcome.error.empty() ? "HTTP " + std::to_string(outcome.code) : outcome.error;
}

} // namespace

AssetDownloads::AssetDownloads(const UpdateStaging& staging, const std::string& packageUrl, size_t assetLimit,
                               std::vector<Item> items, TaskThread& stager)
    : staging_(staging),
      packageUrl_(packageUrl.empty() || packageUrl.back() == '/' ? packageUrl : packageUrl + "/"),
      assetLimit_(assetLimit),
      items_(std::move(items)),
      outcomes_(items_.size()),
      stager_(&stager) {
    for (size_t i = 0; i < items_.size(); ++i) {
        if (!items_[i].failure.empty()) outcomes_[i] = items_[i].failure;
    }
}

void AssetDownloads::start(std::function<void()> ready) {
    ready_ = std::move(ready);
    std::lock_guard<std::mutex> guard(lock_);
    wakeIfReady();
}

bool AssetDownloads::take(Outcome& outcome) {
    std::lock_guard<std::mutex> guard(lock_);
    if (nextToTake_ == outcomes_.size() || !outcomes_[nextToTake_]) return false;
    outcome.path = items_[nextToTake_].path;
    outcome.failure = std::move(*outcomes_[nextToTake_]);
    outcomes_[nextToTake_].reset();
    ++nextToTake_;
    return true;
}

void AssetDownloads::askAgain() {
    std::lock_guard<std::mutex> guard(lock_);
    wakeIfReady();
}

bool AssetDownloads::allTaken() const {
    std::lock_guard<std::mutex> guard(lock_);
    return nextToTake_ == outcomes_.size();
}

void AssetDownloads::stop() {
    stopped_ = true;
    ready_ = nullptr;
    onAbandoned_ = nullptr;
    std::lock_guard<std::mutex> guard(lock_);
    stager_ = nullptr;
}

// Assets that cannot be fetched were told apart before; they are passed over.
bool AssetDownloads::next(size_t& number, network::HttpExchangeRequest& request) {
    while (!stopped_ && nextToSend_ < items_.size()) {
        const size_t index = nextToSend_++;
        const Item& item = items_[index];
        if (!item.failure.empty()) continue;
        number = index;
        request.method = "GET";
        request.url = packageUrl_ + item.path;
        request.responseFile = staging_.partialPath(item.path);
        request.maxResponseBytes = assetLimit_;
        if (item.resumeFrom > 0) request.headers = {"Range: bytes=" + std::to_string(item.resumeFrom) + "-"};
        return true;
    }
    return false;
}

// A download is whole when it arrived, and when the range asked for starts
// at the end of a file the server has whole (416 naming the file's own
// size): a download that was complete when the process ended. Either way its
// digest decides. A range the server cannot serve otherwise, or a file at
// the limit, is no good to resume.
void AssetDownloads::finished(size_t number, network::HttpExchangeOutcome&& outcome) {
    const Item& item = items_[number];
    const bool arrived = outcome.succeed && (outcome.code == 200 || outcome.code == 206);
    const bool alreadyWhole = outcome.succeed && outcome.code == 416 && item.resumeFrom > 0 &&
                              network::unsatisfiedRangeLength(outcome.header.data(), outcome.header.size()) ==
                                  item.resumeFrom;
    if (arrived || alreadyWhole) {
        stage(number);
        return;
    }
    const std::string failure = failureOf(outcome);
    if (outcome.code == 416 || failure == "response too large") std::remove(staging_.partialPath(item.path).c_str());
    record(number, failure);
}

void AssetDownloads::abandoned() {
    std::function<void()> handler = std::move(onAbandoned_);
    onAbandoned_ = nullptr;
    if (handler) handler();
}

void AssetDownloads::stage(size_t number) {
    std::lock_guard<std::mutex> guard(lock_);
    if (!stager_) return;
    auto self = shared_from_this();
    stager_->push(nullptr,
                  [self, number] {
                      const Item& item = self->items_[number];
                      self->record(number, self->staging_.stage(item.path, item.asset, &self->stagingFolders_));
                  },
                  nullptr);
}

void AssetDownloads::record(size_t number, std::string failure) {
    std::lock_guard<std::mutex> guard(lock_);
    outcomes_[number] = std::move(failure);
    wakeIfReady();
}

void AssetDownloads::wakeIfReady() {
    if (wakePending_ || nextToTake_ == outcomes_.size() || !outcomes_[nextToTake_]) return;
    wakePending_ = true;
    MainThreadHandOver::handOver([self = shared_from_this()] { self->readyOnMainThread(); });
}

// `ready` may stop the downloads, and let go of them: both are kept for the call.
void AssetDownloads::readyOnMainThread() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        wakePending_ = false;
    }
    std::function<void()> ready = ready_;
    if (ready) ready();
}

} // namespace extension
} // namespace cocos2d
