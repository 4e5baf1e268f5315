#include "extension/AssetDownloads.h"

#include "base/Log.h"
#include "base/MainThreadQueue.h"
#include "base/TaskThread.h"
#include "files/RegularFile.h"
#include "network/HttpContentRange.h"
#include "network/HttpValidator.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace cocos2d {
namespace extension {

namespace {

std::string failureOf(const network::HttpExchangeOutcome& outcome) {
    return outcome.error.empty() ? "HTTP " + std::to_string(outcome.code) : outcome.error;
}

// The bytes of the regular file at the path: 0 when nothing is there, -1
// when something else is (a link, a FIFO, a folder).
long bytesAt(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return 0;
    return S_ISREG(info.st_mode) ? static_cast<long>(info.st_size) : -1;
}

// Logs that one of the update's own files is refused; the try's failure.
std::string refuse(const std::string& path, const std::string& failure) {
    log("AssetsManagerEx: %s is refused: %s", path.c_str(), failure.c_str());
    return failure;
}

// The failure of a part whose answer does not carry the validator it was
// asked for under: it belongs to another file than the bytes kept.
constexpr char partOfAnotherFile[] = "a part under another validator than the one kept";

// Whether a kept validator can go out as a header value.
bool isSendable(const std::string& validator) {
    return !validator.empty() &&
           std::all_of(validator.begin(), validator.end(), [](char c) { return c != 0x7f && (c < 0 || c >= 0x20); });
}

} // namespace

AssetDownloads::AssetDownloads(const UpdateStaging& staging, const std::string& packageUrl, size_t assetLimit,
                               std::vector<Item> items, TaskThread& stager)
    : staging_(staging),
      packageUrl_(packageUrl.empty() || packageUrl.back() == '/' ? packageUrl : packageUrl + "/"),
      assetLimit_(assetLimit),
      items_(std::move(items)),
      resumedFrom_(items_.size()),
      askedUnder_(items_.size()),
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
// of their downloads, made here as each comes up.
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
        std::vector<std::string> headers;
        const std::string refused = resumeHeaders(index, headers);
        if (!refused.empty()) {
            record(index, refused);
            continue;
        }
        number = index;
        request.method = "GET";
        request.url = packageUrl_ + item.path;
        request.responseFile = staging_.partialPath(item.path);
        request.maxResponseBytes = assetLimit_;
        request.headers = std::move(headers);
        request.headersArrived = [self = shared_from_this(), index](long code, const std::vector<char>& header) {
            return self->answerArrived(index, code, header);
        };
        return true;
    }
    return false;
}

// A download resumes what an earlier try left, unless it is already at the
// limit, with the range from its end on the condition that the file is
// still the one that the strong validator kept from the first answer names
// (RFC 9110 13.1.5): a server that has another sends it whole. Without such
// a validator nothing is joined: what was left goes and the file comes
// whole. Empty, or why the try fails: a download or a validator that is not
// a regular file is refused, never followed nor waited on.
std::string AssetDownloads::resumeHeaders(size_t index, std::vector<std::string>& headers) {
    const std::string& path = items_[index].path;
    const std::string partial = staging_.partialPath(path);
    long& resumed = resumedFrom_[index];
    resumed = bytesAt(partial);
    if (resumed < 0) return refuse(partial, "its download is not a regular file");
    std::string validator;
    const std::string kept = staging_.validatorPath(path);
    if (resumed > 0 && !readRegularFile(kept, &validator) && errno != ENOENT) {
        return refuse(kept, "its validator cannot be read as a regular file");
    }
    if (resumed >= static_cast<long>(assetLimit_) || !isSendable(validator)) {
        if (resumed > 0) std::remove(partial.c_str());
        resumed = 0;
        return "";
    }
    if (resumed > 0) headers = {"Range: bytes=" + std::to_string(resumed) + "-", "If-Range: " + validator};
    askedUnder_[index] = validator;
    return "";
}

// An answer that starts the file again (a 200, or a part when the whole
// was asked for), before a byte of its body lands: what an earlier answer
// left goes, then this one's strong validator is kept, or the last one
// goes, so that a kill anywhere leaves a download only beside the validator
// of the answer it came from. A part that answers a range is joined only
// when its own answer carries the validator kept (a server may ignore
// If-Range): any other is refused before a byte of it lands.
std::string AssetDownloads::answerArrived(size_t index, long code, const std::vector<char>& header) {
    if (code != 200 && code != 206) return "";
    if (code == 206 && resumedFrom_[index] > 0) {
        return network::carriesValidator(header.data(), header.size(), askedUnder_[index]) ? "" : partOfAnotherFile;
    }
    const std::string& path = items_[index].path;
    std::remove(staging_.partialPath(path).c_str());
    const std::string validator = network::strongValidator(header.data(), header.size());
    const std::string kept = staging_.validatorPath(path);
    if (validator.empty()) {
        if (bytesAt(kept) >= 0) std::remove(kept.c_str());
        return "";
    }
    return staging_.keepValidator(path, validator) ? "" : "cannot keep the validator of its answer";
}

// A download is whole when it arrived with all the bytes of the file its
// answer names, and when the range asked for starts at the end of a file
// the server has whole (416 naming the file's own size): a download that
// was complete when the process ended. Either way its digest decides. A
// part that leaves the file short fails the try, keeping what it added for
// the next; one that disagrees with its own Content-Range, or with a file
// of no known length, leaves nothing to resume. A range the server cannot
// serve otherwise, or a file at the limit, is no good to resume; one
// answered with a part that the file cannot be joined with (placed
// elsewhere, or of another file) is fetched again whole at once.
void AssetDownloads::finished(size_t number, network::HttpExchangeOutcome&& outcome) {
    const Item& item = items_[number];
    const long resumed = resumedFrom_[number];
    const std::string partial = staging_.partialPath(item.path);
    const bool arrived = outcome.succeed && (outcome.code == 200 || outcome.code == 206);
    const bool alreadyWhole =
        outcome.succeed && outcome.code == 416 && resumed > 0 &&
        network::unsatisfiedRangeLength(outcome.header.data(), outcome.header.size()) == resumed;
    const std::string unfinished = arrived && outcome.code == 206 ? partLeftShort(outcome, partial) : "";
    if ((arrived && unfinished.empty()) || alreadyWhole) {
        stage(number);
        return;
    }
    const std::string failure = unfinished.empty() ? failureOf(outcome) : unfinished;
    if ((failure == network::misplacedPartFailure || failure == partOfAnotherFile) && resumed > 0) {
        std::remove(partial.c_str());
        fetchAgain_.push_back(number);
        return;
    }
    if (outcome.code == 416 || failure == "response too large") std::remove(partial.c_str());
    record(number, failure);
}

// Why a file that a part went into is not whole, or empty when it is.
std::string AssetDownloads::partLeftShort(const network::HttpExchangeOutcome& outcome,
                                          const std::string& partial) const {
    const network::ContentRange part = network::partialRange(outcome.header.data(), outcome.header.size());
    const long size = bytesAt(partial);
    if (size != part.last + 1 || part.complete < 0) {
        std::remove(partial.c_str());
        return size != part.last + 1 ? "a part of another length than its Content-Range"
                                     : "a part of a file of unknown length";
    }
    if (size == part.complete) return "";
    return "the file ends short: " + std::to_string(size) + " of " + std::to_string(part.complete) + " bytes";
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
