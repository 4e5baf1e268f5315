#include "extension/AssetDownloads.h"

#include "base/MainThreadQueue.h"
#include "base/TaskThread.h"
#include "network/HttpContentRange.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <strings.h>
#include <sys/stat.h>

namespace cocos2d {
namespace extension {

namespace {

std::string failureOf(const network::HttpExchangeOutcome& outcome) {
    return outcome.error.empty() ? "HTTP " + std::to_string(outcome.code) : outcome.error;
}

long bytesOfFile(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? static_cast<long>(info.st_size) : 0;
}

// The value of a header block's field, blanks around it left out; empty
// without one.
std::string fieldValue(const std::vector<char>& block, const char* name) {
    const size_t nameSize = std::strlen(name);
    for (auto line = block.begin(); line != block.end();) {
        const auto lineEnd = std::find(line, block.end(), '\n');
        if (static_cast<size_t>(lineEnd - line) > nameSize && line[nameSize] == ':' &&
            strncasecmp(&*line, name, nameSize) == 0) {
            std::string value(line + nameSize + 1, lineEnd);
            const size_t first = value.find_first_not_of(" \t");
            const size_t last = value.find_last_not_of(" \t\r");
            return first == std::string::npos ? "" : value.substr(first, last - first + 1);
        }
        line = lineEnd == block.end() ? lineEnd : lineEnd + 1;
    }
    return "";
}

// What tells whether a file changed since an answer (RFC 9110 13.1.5): its
// strong ETag, else its date of change; empty without either.
std::string validatorOf(const std::vector<char>& header) {
    const std::string tag = fieldValue(header, "ETag");
    if (!tag.empty() && tag.rfind("W/", 0) != 0) return tag;
    return fieldValue(header, "Last-Modified");
}

std::string textOfFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace

AssetDownloads::AssetDownloads(const UpdateStaging& staging, const std::string& packageUrl, size_t assetLimit,
                               std::vector<Item> items, TaskThread& stager)
    : staging_(staging),
      packageUrl_(packageUrl.empty() || packageUrl.back() == '/' ? packageUrl : packageUrl + "/"),
      assetLimit_(assetLimit),
      items_(std::move(items)),
      resumedFrom_(items_.size()),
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

// Assets that cannot be fetched were told apart before, but for the folders
// of their downloads, made here as each comes up. A download resumes what
// an earlier try left unless it is already at the limit.
bool AssetDownloads::next(size_t& number, network::HttpExchangeRequest& request) {
    while (!stopped_ && (!fetchAgain_.empty() || nextToSend_ < items_.size())) {
        size_t index = nextToSend_;
        if (fetchAgain_.empty()) {
            ++nextToSend_;
        } else {
            index = fetchAgain_.back();
            fetchAgain_.pop_back();
        }
        const Item& item = items_[index];
        if (!item.failure.empty()) continue;
        if (!staging_.makeDownloadFolders(item.path, &downloadFolders_)) {
            record(index, "cannot make its folder");
            continue;
        }
        const std::string partial = staging_.partialPath(item.path);
        long& resumed = resumedFrom_[index];
        resumed = bytesOfFile(partial);
        if (resumed >= static_cast<long>(assetLimit_)) {
            std::remove(partial.c_str());
            resumed = 0;
        }
        number = index;
        request.method = "GET";
        request.url = packageUrl_ + item.path;
        request.responseFile = partial;
        request.maxResponseBytes = assetLimit_;
        request.headers.clear();
        if (resumed > 0) request.headers = resumeHeaders(item.path, resumed);
        return true;
    }
    return false;
}

// The range from the end of what an earlier answer left, on the condition
// that the file is still the one that answer was of (RFC 9110 13.1.5): a
// server that has another sends it whole.
std::vector<std::string> AssetDownloads::resumeHeaders(const std::string& path, long resumed) const {
    std::vector<std::string> headers{"Range: bytes=" + std::to_string(resumed) + "-"};
    const std::string validator = textOfFile(staging_.validatorPath(path));
    if (!validator.empty() && validator.find_first_of("\r\n") == std::string::npos) {
        headers.push_back("If-Range: " + validator);
    }
    return headers;
}

// A download is whole when it arrived, and when the range asked for starts
// at the end of a file the server has whole (416 naming the file's own
// size): a download that was complete when the process ended. Either way its
// digest decides. A range the server cannot serve otherwise, or a file at
// the limit, is no good to resume; one answered with a part that the file
// cannot be joined with is fetched again whole at once. What a transfer
// cut short left to resume keeps the validator of the answer it came from.
void AssetDownloads::finished(size_t number, network::HttpExchangeOutcome&& outcome) {
    const Item& item = items_[number];
    const long resumed = resumedFrom_[number];
    const bool arrived = outcome.succeed && (outcome.code == 200 || outcome.code == 206);
    const bool alreadyWhole =
        outcome.succeed && outcome.code == 416 && resumed > 0 &&
        network::unsatisfiedRangeLength(outcome.header.data(), outcome.header.size()) == resumed;
    if (arrived || alreadyWhole) {
        stage(number);
        return;
    }
    const std::string failure = failureOf(outcome);
    const std::string partial = staging_.partialPath(item.path);
    if (failure == network::misplacedPartFailure && resumed > 0) {
        std::remove(partial.c_str());
        fetchAgain_.push_back(number);
        return;
    }
    if (outcome.code == 416 || failure == "response too large") std::remove(partial.c_str());
    if (outcome.code == -1) keepValidator(item.path, outcome.header);
    record(number, failure);
}

// A torn or stale validator costs at most the whole file again.
void AssetDownloads::keepValidator(const std::string& path, const std::vector<char>& header) const {
    const std::string validator = validatorOf(header);
    const std::string kept = staging_.validatorPath(path);
    if (validator.empty() || bytesOfFile(staging_.partialPath(path)) == 0) {
        std::remove(kept.c_str());
        return;
    }
    std::ofstream(kept, std::ios::binary | std::ios::trunc) << validator;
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
    stager_->push(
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
    MainThreadQueue::post([self = shared_from_this()] { self->readyOnMainThread(); });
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
