#include "extension/AssetsManagerEx.h"

#include "app/Director.h"
#include "base/Log.h"
#include "events/EventDispatcher.h"
#include "extension/StoragePaths.h"
#include "files/FileUtils.h"
#include "network/HttpClient.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"

#include <algorithm>
#include <cstdio>
#include <strings.h>
#include <sys/stat.h>

namespace cocos2d {
namespace extension {

namespace {

unsigned nextManagerNumber = 0;

long sizeOfFile(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? static_cast<long>(info.st_size) : -1;
}

bool succeeded(network::HttpResponse* response) {
    const long code = response->getResponseCode();
    return response->isSucceed() && (code == 200 || code == 206);
}

// The body, taken out of the response without a copy.
std::shared_ptr<const std::vector<char>> takeBody(network::HttpResponse* response) {
    auto body = std::make_shared<std::vector<char>>();
    body->swap(*response->getResponseData());
    return body;
}

std::string storageFolderOf(const std::string& storagePath) {
    FileUtils* files = FileUtils::getInstance();
    return StoragePaths::asFolder(files->isAbsolutePath(storagePath) ? storagePath
                                                                     : files->getWritablePath() + storagePath);
}

std::string failureOf(network::HttpResponse* response) {
    return response->getErrorBuffer().empty() ? "HTTP " + std::to_string(response->getResponseCode())
                                              : response->getErrorBuffer();
}

} // namespace

AssetsManagerEx* AssetsManagerEx::create(const std::string& manifestUrl, const std::string& storagePath) {
    auto* manager = new (std::nothrow) AssetsManagerEx(manifestUrl, storagePath);
    if (manager) manager->autorelease();
    return manager;
}

AssetsManagerEx::AssetsManagerEx(const std::string& manifestUrl, const std::string& storagePath)
    : storagePath_(storageFolderOf(storagePath)),
      eventName_("__cc_assets_manager_" + std::to_string(++nextManagerNumber)),
      staging_(storagePath_) {
    FileUtils::getInstance()->createDirectory(storagePath_);
    staging_.finishInterruptedCommit();
    loadLocalManifest(manifestUrl);
}

AssetsManagerEx::~AssetsManagerEx() = default;

// The manifest saved by the last finished update outranks the bundled one
// unless the bundled one is newer (the game itself was updated). Both are the
// game's own: an unreadable version loads, its segments counting as 0.
void AssetsManagerEx::loadLocalManifest(const std::string& manifestUrl) {
    FileUtils* files = FileUtils::getInstance();
    RefPtr<Manifest> bundled(new Manifest(manifestUrl));
    bundled->release();
    const bool bundledLoaded =
        files->isFileExist(manifestUrl) && bundled->parse(files->getStringFromFile(manifestUrl), false, false);
    const std::string cachedPath = storagePath_ + UpdateStaging::savedManifestName;
    RefPtr<Manifest> cached(new Manifest(manifestUrl));
    cached->release();
    const bool cachedLoaded =
        sizeOfFile(cachedPath) > 0 && cached->parse(files->getStringFromFile(cachedPath), false, false);
    if (cachedLoaded && (!bundledLoaded || !bundled->versionGreaterThan(*cached.get()))) {
        localManifest_ = cached;
        applySearchPaths();
    } else if (bundledLoaded) {
        localManifest_ = bundled;
    }
}

void AssetsManagerEx::dispatch(EventAssetsManagerEx::EventCode code, const std::string& assetId,
                               const std::string& message, int curleCode) {
    const float percent = total_ ? 100.0f * static_cast<float>(done_) / static_cast<float>(total_) : 100.0f;
    auto* event = new EventAssetsManagerEx(eventName_, this, code, percent, percent, assetId, message, curleCode, 0);
    event->autorelease();
    Director::getInstance()->getEventDispatcher()->dispatchEvent(event);
}

// The manager stays alive until the response has been handled.
void AssetsManagerEx::fetch(const std::string& url, const std::string& file, const std::string& range,
                            std::function<void(Response*)> done) {
    auto* request = new network::HttpRequest();
    request->setRequestType(network::HttpRequest::Type::GET);
    request->setUrl(url);
    request->setMaxResponseBytes(file.empty() ? maxManifestBytes : assetLimit_);
    if (!file.empty()) request->setResponseFile(file);
    if (!range.empty()) request->setHeaders({"Range: bytes=" + range});
    RefPtr<AssetsManagerEx> self(this);
    request->setResponseCallback([self, done](network::HttpClient*, Response* response) {
        self->fetching_ = false;
        done(response);
    });
    fetching_ = true;
    network::HttpClient::getInstance()->send(request);
    request->release();
}

// The manager stays alive until the result has been handled.
template <class Result>
void AssetsManagerEx::offload(std::function<Result()> work, std::function<void(Result&)> done) {
    RefPtr<AssetsManagerEx> self(this);
    ++working_;
    worker_.run<Result>(std::move(work), [self, done = std::move(done)](Result& result) {
        --self->working_;
        done(result);
    });
}

void AssetsManagerEx::checkUpdate() {
    if (busy()) return;
    if (!localManifest_ || !localManifest_->isLoaded()) {
        dispatch(EventAssetsManagerEx::EventCode::ERROR_NO_LOCAL_MANIFEST);
        return;
    }
    switch (state_) {
    case State::UP_TO_DATE:
        dispatch(EventAssetsManagerEx::EventCode::ALREADY_UP_TO_DATE);
        return;
    case State::NEED_UPDATE:
        dispatch(EventAssetsManagerEx::EventCode::NEW_VERSION_FOUND);
        if (updateAfterCheck_) startUpdate();
        return;
    case State::UPDATING:
        return;
    default:
        break;
    }
    if (localManifest_->getVersionFileUrl().empty()) downloadManifest();
    else downloadVersion();
}

void AssetsManagerEx::downloadVersion() {
    state_ = State::DOWNLOADING_VERSION;
    fetch(localManifest_->getVersionFileUrl(), "", "", [this](Response* response) { versionArrived(response); });
}

// A version file that cannot be had or read is skipped: the manifest decides.
void AssetsManagerEx::versionArrived(Response* response) {
    if (!succeeded(response)) {
        downloadManifest();
        return;
    }
    RefPtr<Manifest> version(new Manifest(localManifest_->getManifestFileUrl()));
    version->release();
    Manifest* reader = version.get();
    offload<bool>([reader, body = takeBody(response)] { return reader->parse(std::string(body->begin(), body->end()), true); },
                  [this, version](bool& read) {
                      if (read && !version->versionGreaterThan(*localManifest_.get())) {
                          state_ = State::UP_TO_DATE;
                          updateAfterCheck_ = false;
                          dispatch(EventAssetsManagerEx::EventCode::ALREADY_UP_TO_DATE);
                          return;
                      }
                      if (read) state_ = State::VERSION_LOADED;
                      downloadManifest();
                  });
}

void AssetsManagerEx::downloadManifest() {
    const std::string& url = localManifest_->getManifestFileUrl();
    if (url.empty()) {
        state_ = State::UNCHECKED;
        dispatch(EventAssetsManagerEx::EventCode::ERROR_DOWNLOAD_MANIFEST, "", "no remote manifest");
        return;
    }
    state_ = State::DOWNLOADING_MANIFEST;
    fetch(url, "", "", [this](Response* response) { manifestArrived(response); });
}

void AssetsManagerEx::manifestArrived(Response* response) {
    if (!succeeded(response)) {
        state_ = State::UNCHECKED;
        updateAfterCheck_ = false;
        dispatch(EventAssetsManagerEx::EventCode::ERROR_DOWNLOAD_MANIFEST, "", response->getErrorBuffer());
        return;
    }
    RefPtr<Manifest> remote(new Manifest(localManifest_->getManifestFileUrl()));
    remote->release();
    Manifest* reader = remote.get();
    offload<ParsedManifest>(
        [reader, body = takeBody(response)] {
            auto text = std::make_shared<const std::string>(body->begin(), body->end());
            return ParsedManifest{reader->parse(*text), text};
        },
        [this, remote](ParsedManifest& parsed) { manifestRead(remote, parsed); });
}

void AssetsManagerEx::manifestRead(const RefPtr<Manifest>& remote, ParsedManifest& parsed) {
    if (!parsed.read) {
        state_ = State::UNCHECKED;
        updateAfterCheck_ = false;
        dispatch(EventAssetsManagerEx::EventCode::ERROR_PARSE_MANIFEST);
        return;
    }
    remoteManifest_ = remote;
    remoteManifestText_ = parsed.text;
    state_ = State::MANIFEST_LOADED;
    if (!remote->versionGreaterThan(*localManifest_.get())) {
        state_ = State::UP_TO_DATE;
        updateAfterCheck_ = false;
        dispatch(EventAssetsManagerEx::EventCode::ALREADY_UP_TO_DATE);
        return;
    }
    state_ = State::NEED_UPDATE;
    dispatch(EventAssetsManagerEx::EventCode::NEW_VERSION_FOUND);
    if (updateAfterCheck_) startUpdate();
}

void AssetsManagerEx::update() {
    if (busy()) return;
    if (!localManifest_ || !localManifest_->isLoaded()) {
        dispatch(EventAssetsManagerEx::EventCode::ERROR_NO_LOCAL_MANIFEST);
        return;
    }
    switch (state_) {
    case State::NEED_UPDATE:
    case State::FAIL_TO_UPDATE:
        startUpdate();
        return;
    case State::UP_TO_DATE:
        dispatch(EventAssetsManagerEx::EventCode::ALREADY_UP_TO_DATE);
        return;
    case State::UPDATING:
        return;
    default:
        updateAfterCheck_ = true;
        checkUpdate();
        return;
    }
}

// The assets whose digest differs from the local manifest's, or that it
// does not have, less those an earlier try of this manifest staged.
void AssetsManagerEx::startUpdate() {
    updateAfterCheck_ = false;
    if (!remoteManifest_) return;
    state_ = State::UPDATING;
    queue_.clear();
    failed_.clear();
    const Manifest* local = localManifest_.get();
    const Manifest* remote = remoteManifest_.get();
    offload<UpdatePlan>(
        [staging = staging_, local, remote, text = remoteManifestText_] {
            UpdatePlan plan;
            plan.staging = staging.begin(*text);
            for (const auto& [path, asset] : remote->getAssets()) {
                const auto known = local->getAssets().find(path);
                if (known != local->getAssets().end() && !asset.md5.empty() &&
                    strcasecmp(known->second.md5.c_str(), asset.md5.c_str()) == 0) {
                    continue;
                }
                if (plan.staging && staging.isStaged(path, asset)) ++plan.staged;
                else plan.queue.push_back(path);
            }
            std::reverse(plan.queue.begin(), plan.queue.end());
            return plan;
        },
        [this, kept = std::make_pair(localManifest_, remoteManifest_)](UpdatePlan& plan) { planned(plan); });
}

void AssetsManagerEx::planned(UpdatePlan& plan) {
    if (!plan.staging) {
        dispatch(EventAssetsManagerEx::EventCode::ERROR_UPDATING, "", "cannot write the update folder");
        failUpdate();
        return;
    }
    queue_ = std::move(plan.queue);
    total_ = queue_.size() + plan.staged;
    done_ = plan.staged;
    downloadNext();
}

// Begins on a later frame, so that a listener that asks again on every
// UPDATE_FAILED never nests one try in another.
void AssetsManagerEx::downloadFailedAssets() {
    if (busy() || state_ != State::FAIL_TO_UPDATE || failed_.empty() || !remoteManifest_) return;
    queue_.assign(failed_.rbegin(), failed_.rend());
    failed_.clear();
    state_ = State::UPDATING;
    offload<bool>([] { return true; }, [this](bool&) { downloadNext(); });
}

// One download at a time; an asset that cannot start fails and the next
// one is tried in the same loop. Staging runs beside the next download.
void AssetsManagerEx::downloadNext() {
    while (!fetching_ && !queue_.empty()) {
        const std::string path = queue_.back();
        queue_.pop_back();
        if (startDownload(path)) return;
        assetDone(path, "cannot make its folder");
    }
    if (fetching_ || working_ > 0 || state_ != State::UPDATING) return;
    if (failed_.empty()) commitUpdate();
    else failUpdate();
}

// Resumes what an earlier try left unless it is already at the limit.
bool AssetsManagerEx::startDownload(const std::string& path) {
    if (!StoragePaths::canMakeParentFolders(storagePath_, path) || !staging_.makeDownloadFolders(path)) return false;
    const std::string partial = staging_.partialPath(path);
    long have = sizeOfFile(partial);
    if (have >= static_cast<long>(assetLimit_)) {
        std::remove(partial.c_str());
        have = 0;
    }
    std::string url = remoteManifest_->getPackageUrl();
    if (!url.empty() && url.back() != '/') url += '/';
    fetch(url + path, partial, have > 0 ? std::to_string(have) + "-" : "",
          [this, path](Response* response) { assetArrived(path, response); });
    return true;
}

void AssetsManagerEx::assetArrived(const std::string& path, Response* response) {
    if (succeeded(response)) {
        const Manifest::Asset asset = remoteManifest_->getAssets().at(path);
        offload<std::string>([staging = staging_, path, asset] { return staging.stage(path, asset); },
                             [this, path](std::string& failure) {
                                 assetDone(path, failure);
                                 downloadNext();
                             });
    } else {
        // A range the server cannot serve, or a file at the limit, is no good to resume.
        const std::string failure = failureOf(response);
        if (response->getResponseCode() == 416 || failure == "response too large") {
            std::remove(staging_.partialPath(path).c_str());
        }
        assetDone(path, failure);
    }
    downloadNext();
}

void AssetsManagerEx::assetDone(const std::string& path, const std::string& failure) {
    if (failure.empty()) {
        ++done_;
        dispatch(EventAssetsManagerEx::EventCode::ASSET_UPDATED, path);
        dispatch(EventAssetsManagerEx::EventCode::UPDATE_PROGRESSION, path);
        return;
    }
    failed_.push_back(path);
    const bool unpacking = failure.rfind("decompress", 0) == 0;
    dispatch(unpacking ? EventAssetsManagerEx::EventCode::ERROR_DECOMPRESS : EventAssetsManagerEx::EventCode::ERROR_UPDATING,
             path, failure);
}

// The last manifest's plain assets that the new one has no more are
// removed once the new files are in place.
void AssetsManagerEx::commitUpdate() {
    const Manifest* local = localManifest_.get();
    const Manifest* remote = remoteManifest_.get();
    offload<std::string>(
        [staging = staging_, local, remote] {
            std::vector<std::string> dropped;
            for (const auto& [path, asset] : local->getAssets()) {
                if (!asset.compressed && remote->getAssets().count(path) == 0) dropped.push_back(path);
            }
            return staging.commit(dropped);
        },
        [this, kept = std::make_pair(localManifest_, remoteManifest_)](std::string& failure) { committed(failure); });
}

void AssetsManagerEx::committed(const std::string& failure) {
    if (!failure.empty()) {
        dispatch(EventAssetsManagerEx::EventCode::ERROR_UPDATING, "", failure);
        failUpdate();
        return;
    }
    localManifest_ = remoteManifest_;
    state_ = State::UP_TO_DATE;
    applySearchPaths();
    dispatch(EventAssetsManagerEx::EventCode::UPDATE_FINISHED);
}

void AssetsManagerEx::failUpdate() {
    state_ = State::FAIL_TO_UPDATE;
    dispatch(EventAssetsManagerEx::EventCode::UPDATE_FAILED);
}

// The manifest's search paths inside the storage folder, then the folder
// itself, go before every other search path.
void AssetsManagerEx::applySearchPaths() {
    FileUtils* files = FileUtils::getInstance();
    std::vector<std::string> first;
    for (const std::string& path : localManifest_->getSearchPaths()) first.push_back(storagePath_ + path);
    first.push_back(storagePath_);
    std::vector<std::string> paths = first;
    for (const std::string& path : files->getSearchPaths()) {
        if (std::find(first.begin(), first.end(), path) == first.end()) paths.push_back(path);
    }
    files->setSearchPaths(paths);
}

} // namespace extension
} // namespace cocos2d
