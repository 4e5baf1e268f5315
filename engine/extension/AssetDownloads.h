#pragma once

#include "extension/Manifest.h"
#include "extension/UpdateStaging.h"
#include "network/HttpFeed.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace cocos2d {

class TaskThread;

namespace extension {

// The downloads of one update, carried out off the main thread from end to
// end: the HTTP client's thread fetches a few at a time over the
// connections it keeps, each finished download is checked and staged on
// the manager's task thread, and the outcomes wait for the main thread in
// the order of the queue (the order their events have always come in), so
// that the update goes as fast as the network and the disk allow, whatever
// the frame rate. Holds plain data only.
class AssetDownloads : public network::HttpFeed, public std::enable_shared_from_this<AssetDownloads> {
public:
    // One asset to fetch, or why it cannot be fetched at all.
    struct Item {
        std::string path;
        Manifest::Asset asset;
        std::string failure;
    };
    // What became of one: staged when the failure is empty.
    struct Outcome {
        std::string path;
        std::string failure;
    };

    // `stager` lives until stop() is called.
    AssetDownloads(const UpdateStaging& staging, const std::string& packageUrl, size_t assetLimit,
                   std::vector<Item> items, TaskThread& stager);

    // Main thread. `ready` is called (on the main thread, at the next frame)
    // when the next outcome to take is ready; after take() has left some,
    // askAgain() calls it at the next frame.
    void start(std::function<void()> ready);
    bool take(Outcome& outcome);
    void askAgain();
    bool allTaken() const;
    // No more downloads begin, nothing more is staged and `ready` is let
    // go of; what is under way ends unheard.
    void stop();

    // The HTTP client's thread.
    bool next(size_t& number, network::HttpExchangeRequest& request) override;
    void finished(size_t number, network::HttpExchangeOutcome&& outcome) override;
    // The main thread: the HTTP client ended first.
    void abandoned() override;
    // Main thread: called once abandoned() came.
    void setAbandonedHandler(std::function<void()> handler) { onAbandoned_ = std::move(handler); }

private:
    // The HTTP client's thread.
    std::string resumeHeaders(size_t index, std::vector<std::string>& headers);
    std::string answerArrived(size_t index, long code, const std::vector<char>& header);
    std::string partLeftShort(const network::HttpExchangeOutcome& outcome, const std::string& partial) const;
    void stage(size_t number);
    void record(size_t number, std::string failure);
    // With the lock held.
    void wakeIfReady();
    void readyOnMainThread();

    const UpdateStaging staging_;
    const std::string packageUrl_;
    const size_t assetLimit_;
    const std::vector<Item> items_;
    // The HTTP client's thread only: the next asset to fetch, the folders
    // made for the downloads, the bytes an earlier try left of each and the
    // validator its range was asked for under.
    size_t nextToSend_ = 0;
    // Those to fetch whole again first: their server answered the range with
    // a part placed elsewhere.
    std::vector<size_t> fetchAgain_;
    StoragePaths::KnownFolders downloadFolders_;
    std::vector<long> resumedFrom_;
    // The validator each range was asked for under (If-Range).
    std::vector<std::string> askedUnder_;
    // The stager's thread only.
    StoragePaths::KnownFolders stagingFolders_;
    std::atomic<bool> stopped_{false};

    mutable std::mutex lock_;
    std::vector<std::optional<std::string>> outcomes_;
    size_t nextToTake_ = 0;
    bool wakePending_ = false;
    TaskThread* stager_;

    // Main thread only.
    std::function<void()> ready_;
    std::function<void()> onAbandoned_;
};

} // namespace extension
} // namespace cocos2d
