#include "extension/AssetsManagerEx.h"

#include "app/Director.h"
#include "base/MainThreadQueue.h"
#include "base/Log.h"
#include "events/EventDispatcher.h"
#include "extension/CommitWatch.h"
#include "extension/StoragePaths.h"
#include "files/FileUtils.h"
#include "network/HttpClient.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"

#include <algorithm>
#include <cstdio>
#include <strings.h>
#include <unordered_set>
#include <utility>

namespace cocos2d {
namespace extension {

namespace {

unsigned nextManagerNumber = 0;

// Every manager whose work has not ended (main thread only).
std::unordered_set<AssetsManagerEx*>& workingManagers() {
    static std::unordered_set<AssetsManagerEx*> managers;
    return managers;
}

using Clock = std::chrono::steady_clock;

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

// The last manifest's plain assets that the new one has no more: they go
// as the update is put in place.
std::vector<std::string> droppedAssets(const std::map<std::string, Manifest::Asset>& local,
                                       const std::map<std::string, Manifest::Asset>& remote) {
    std::vector<std::string> dropped;
    for (const auto& [path, asset] : local) {
        if (!asset.compressed && remote.count(path) == 0) dropped.push_back(path);
    }
    return dropped;
}

std::string storageFolderOf(const std::string& storagePath) {
    FileUtils* files = FileUtils::getInstance();
    return StoragePaths::asFolder(files->isAbsolutePath(storagePath) ? storagePath
                                                                     : files->getWritablePath() + storagePath);
}

} // namespace

AssetsManagerEx* AssetsManagerEx::create(const std::string& manifestUrl, const std::string& storagePath) {
    auto* manager = new (std::nothrow) AssetsManagerEx(manifestUrl, storagePath);
    if (manager) manager->autorelease();
    return manager;
}

// A commit cut short is finished only by whoever may update the folder: one
// that another holds is left to it (it may be that commit, still under way).
AssetsManagerEx::AssetsManagerEx(const std::string& manifestUrl, const std::string& storagePath)
    : httpSession_(network::HttpClient::session()),
      storagePath_(storageFolderOf(storagePath)),
      eventName_("__cc_assets_manager_" + std::to_string(++nextManagerNumber)),
      manifestUrl_(manifestUrl),
      staging_(storagePath_),
      bundledManifest_(readBundledManifest(manifestUrl)) {
    workingManagers().insert(this);
    FileUtils::getInstance()->createDirectory(storagePath_);
    if (staging_.commitCutShort()) {
        awaitCommitCutShort();
        return;
    }
    // Without its mark, all there is to finish is an empty update folder.
    const StorageLock lock(storagePath_);
    if (lock.held()) staging_.finishInterruptedCommit();
    ParsedManifest saved = readSavedManifest(staging_, manifestUrl);
    chooseLocalManifest(saved);
}

AssetsManagerEx::~AssetsManagerEx() {
    workingManagers().erase(this);
    if (commitWait_) CommitWatch::cancel(commitWait_);
}

void AssetsManagerEx::endAll() {
    const std::vector<RefPtr<AssetsManagerEx>> managers(workingManagers().begin(), workingManagers().end());
    for (const RefPtr<AssetsManagerEx>& manager : managers) manager->endWork();
    CommitWatch::stop();
}

// What the thread has under way (a plan, a commit) finishes before the
// folder is let go of; what it had not begun, and the results it handed
// over, are dropped. No listener of the scripts that ended hears the
// failure: the restart removed them.
void AssetsManagerEx::endWork() {
    const RefPtr<AssetsManagerEx> self(this);
    workingManagers().erase(this);
    ended_ = true;
    if (commitWait_) CommitWatch::cancel(std::exchange(commitWait_, 0));
    const bool updating =
        state_ == State::UPDATING || updateAfterCheck_ || callAfterCommit_ == &AssetsManagerEx::update;
    if (downloads_) downloads_->stop();
    downloads_.reset();
    keptAlive_.reset();
    worker_.stop();
    lock_.reset();
    finishingCommit_ = false;
    callAfterCommit_ = nullptr;
    updateAfterCheck_ = false;
    localManifest_.reset();
    localText_.reset();
    bundledManifest_.reset();
    remoteManifest_.reset();
    remoteManifestText_.reset();
    failed_ = {};
    if (!updating) return;
    state_ = State::FAIL_TO_UPDATE;
    dispatch(EventAssetsManagerEx::EventCode::ERROR_UPDATING, "", "the update ended with its scripts");
    dispatch(EventAssetsManagerEx::EventCode::UPDATE_FAILED);
}

// The game's own: an unreadable version loads, its segments counting as 0.
// None when it cannot be read.
RefPtr<Manifest> AssetsManagerEx::readBundledManifest(const std::string& manifestUrl) {
    RefPtr<Manifest> bundled(new Manifest(manifestUrl));
    bundled->release();
    std::string text;
    FileReadFailure failure;
    if (FileUtils::getInstance()->readTextFromFile(manifestUrl, &text, &failure)) {
        return bundled->parse(text, false, false) ? bundled : nullptr;
    }
    if (!failure.missing) log("AssetsManagerEx: the local manifest: %s", failure.message().c_str());
    return nullptr;
}

// The manifest the last finished update saved, read as the bundled one is.
AssetsManagerEx::ParsedManifest AssetsManagerEx::readSavedManifest(const UpdateStaging& staging,
                                                                   const std::string& manifestUrl) {
    ParsedManifest saved;
    auto text = std::make_shared<const std::string>(staging.savedManifestText());
    if (!text->empty()) saved.read = Manifest::read(*text, manifestUrl, false, false, saved.contents);
    saved.text = std::move(text);
    return saved;
}

// The saved manifest outranks the bundled one unless the bundled one is
// newer (the game itself was updated). Plain data: on any thread.
bool AssetsManagerEx::savedOutranks(const ParsedManifest& saved, const std::string* bundledVersion) {
    return saved.read && (!bundledVersion || Manifest::compareVersions(*bundledVersion, saved.contents.version) <= 0);
}

void AssetsManagerEx::chooseLocalManifest(ParsedManifest& saved) {
    if (!savedOutranks(saved, bundledManifest_ ? &bundledManifest_->getVersion() : nullptr)) {
        localManifest_ = bundledManifest_;
        localText_.reset();
        return;
    }
    RefPtr<Manifest> cached(new Manifest());
    cached->release();
    cached->load(std::move(saved.contents), false);
    localManifest_ = cached;
    localText_ = saved.text;
    applySearchPaths();
}

// Its files are moved off the main thread (CommitWatch), by this process as
// soon as it may update the folder, else by the folder's holder; then the
// manager's thread reads the saved manifest. Until it is done, the bundled
// manifest stands for the game and the storage folder, which holds part of
// each version, is no search path; so they stay when the commit cannot be
// finished (the update then fails, naming why, until one finishes it).
// The wait itself holds nothing: a manager that goes stops waiting.
void AssetsManagerEx::awaitCommitCutShort() {
    localManifest_ = bundledManifest_;
    localText_.reset();
    finishingCommit_ = true;
    commitWait_ = CommitWatch::wait(storagePath_, [this](const std::string& failure) {
        commitWait_ = 0;
        if (!failure.empty()) {
            ParsedManifest none;
            commitCutShortFinished(none);
            return;
        }
        offload<ParsedManifest>(
            [staging = staging_, manifestUrl = manifestUrl_] { return readSavedManifest(staging, manifestUrl); },
            [this](ParsedManifest& saved) { commitCutShortFinished(saved); });
    });
}

// The manager may go with the hold of the call that waited: it is kept for
// the rest of the call.
void AssetsManagerEx::commitCutShortFinished(ParsedManifest& saved) {
    const RefPtr<AssetsManagerEx> self(this);
    keptAlive_.reset();
    finishingCommit_ = false;
    chooseLocalManifest(saved);
    if (auto call = std::exchange(callAfterCommit_, nullptr)) (this->*call)();
}

// The first call made while a commit cut short is finished waits for it,
// the manager held as by the call's work; a later one is dropped, as it
// would be while that call's work runs.
bool AssetsManagerEx::waitsForTheCommit(void (AssetsManagerEx::*call)()) {
    if (!finishingCommit_) return false;
    if (!callAfterCommit_) {
        callAfterCommit_ = call;
        keptAlive_ = this;
    }
    return true;
}

void AssetsManagerEx::dispatch(EventAssetsManagerEx::EventCode code, const std::string& assetId,
                               const std::string& message, int curleCode) {
    const float percent = total_ ? 100.0f * static_cast<float>(done_) / static_cast<float>(total_) : 100.0f;
    auto* event = new EventAssetsManagerEx(eventName_, this, code, percent, percent, assetId, message, curleCode, 0);
    event->autorelease();
    Director::getInstance()->getEventDispatcher()->dispatchEvent(event);
}

// A version file or manifest. The manager stays alive until the response
// has been handled.
void AssetsManagerEx::fetch(const std::string& url, std::function<void(Response*)> done) {
    if (httpEnded()) return;
    auto* request = new network::HttpRequest();
    request->setRequestType(network::HttpRequest::Type::GET);
    request->setUrl(url);
    request->setMaxResponseBytes(maxManifestBytes);
    RefPtr<AssetsManagerEx> self(this);
    request->setResponseCallback([self, done](network::HttpClient*, Response* response) {
        if (self->ended_) return;
        self->fetching_ = false;
        done(response);
    });
    fetching_ = true;
    network::HttpClient::getInstance()->send(request);
    request->release();
}

// The manager stays alive until the result has been handled. The work
// holds no engine object: `done`, which holds the manager, goes to the main
// thread whole as soon as the work ends (or is dropped there with the
// thread's tasks), and the result with it.
template <class Result>
void AssetsManagerEx::offload(std::function<Result()> work, std::function<void(Result&)> done) {
    RefPtr<AssetsManagerEx> self(this);
    ++working_;
    worker_.run<Result>(std::move(work), [self, done = std::move(done)](Result& result) {
        if (self->ended_) return;
        --self->working_;
        done(result);
    });
}

void AssetsManagerEx::checkUpdate() {
    if (waitsForTheCommit(&AssetsManagerEx::checkUpdate) || busy()) return;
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
    fetch(localManifest_->getVersionFileUrl(), [this](Response* response) { versionArrived(response); });
}

// A version file that cannot be had or read is skipped: the manifest decides.
void AssetsManagerEx::versionArrived(Response* response) {
    if (!succeeded(response)) {
        downloadManifest();
        return;
    }
    offload<ParsedManifest>(
        [url = localManifest_->getManifestFileUrl(), body = takeBody(response)] {
            ParsedManifest parsed;
            parsed.read = Manifest::read(std::string(body->begin(), body->end()), url, true, true, parsed.contents);
            return parsed;
        },
        [this](ParsedManifest& parsed) {
            if (parsed.read && Manifest::compareVersions(parsed.contents.version, localManifest_->getVersion()) <= 0) {
                state_ = State::UP_TO_DATE;
                updateAfterCheck_ = false;
                dispatch(EventAssetsManagerEx::EventCode::ALREADY_UP_TO_DATE);
                return;
            }
            if (parsed.read) state_ = State::VERSION_LOADED;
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
    fetch(url, [this](Response* response) { manifestArrived(response); });
}

void AssetsManagerEx::manifestArrived(Response* response) {
    if (!succeeded(response)) {
        state_ = State::UNCHECKED;
        updateAfterCheck_ = false;
        dispatch(EventAssetsManagerEx::EventCode::ERROR_DOWNLOAD_MANIFEST, "", response->getErrorBuffer());
        return;
    }
    offload<ParsedManifest>(
        [url = localManifest_->getManifestFileUrl(), body = takeBody(response)] {
            ParsedManifest parsed;
            auto text = std::make_shared<const std::string>(body->begin(), body->end());
            parsed.read = Manifest::read(*text, url, false, true, parsed.contents);
            parsed.text = text;
            return parsed;
        },
        [this](ParsedManifest& parsed) { manifestRead(parsed); });
}

void AssetsManagerEx::manifestRead(ParsedManifest& parsed) {
    if (!parsed.read) {
        state_ = State::UNCHECKED;
        updateAfterCheck_ = false;
        dispatch(EventAssetsManagerEx::EventCode::ERROR_PARSE_MANIFEST);
        return;
    }
    RefPtr<Manifest> remote(new Manifest(localManifest_->getManifestFileUrl()));
    remote->release();
    remote->load(std::move(parsed.contents), false);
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
    if (waitsForTheCommit(&AssetsManagerEx::update) || busy()) return;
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

// The storage folder is the manager's from here to the update's end.
void AssetsManagerEx::startUpdate() {
    updateAfterCheck_ = false;
    if (!remoteManifest_) return;
    state_ = State::UPDATING;
    if (!lockStorage()) return;
    const PlanInput input{staging_,
                          remoteManifestText_,
                          remoteManifest_->getVersion(),
                          remoteManifest_->sharedAssets(),
                          remoteManifest_->getPackageUrl(),
                          assetLimit_,
                          localText_,
                          manifestUrl_,
                          bundledManifest_ ? std::optional<std::string>(bundledManifest_->getVersion()) : std::nullopt,
                          bundledManifest_ ? bundledManifest_->sharedAssets() : noAssets()};
    offload<UpdatePlan>([input, stager = &worker_] { return plan(input, *stager); },
                        [this](UpdatePlan& plan) { planned(plan); });
}

// The work holds the data until it is done, on the thread.
void AssetsManagerEx::letGoOffTheMainThread(std::shared_ptr<const void> data) {
    worker_.push([data = std::move(data)] {}, nullptr);
}

// Fails the update when another has the folder, on a later frame like
// every other outcome: a listener that tries again on each UPDATE_FAILED
// tries once a frame until the folder is free.
bool AssetsManagerEx::lockStorage() {
    lock_ = std::make_unique<StorageLock>(storagePath_);
    if (lock_->held()) return true;
    std::string failure = lock_->failure();
    lock_.reset();
    offload<UpdatePlan>([failure = std::move(failure)] { return UpdatePlan{failure}; },
                        [this](UpdatePlan& refused) { planned(refused); });
    return false;
}

// The manifest the folder holds, chosen as a launch would choose it, into
// the plan, with whether it is another than the local manifest and whether
// it has the remote version or a newer one; its assets.
AssetsManagerEx::Assets AssetsManagerEx::readInstalled(const PlanInput& input, UpdatePlan& plan) {
    plan.installed = readSavedManifest(input.staging, input.manifestUrl);
    const std::string* bundledVersion = input.bundledVersion ? &*input.bundledVersion : nullptr;
    const bool saved = savedOutranks(plan.installed, bundledVersion);
    plan.folderChanged =
        saved ? !input.localText || *input.localText != *plan.installed.text : input.localText != nullptr;
    const std::string installed = saved ? plan.installed.contents.version : bundledVersion ? *bundledVersion : "";
    plan.upToDate = Manifest::compareVersions(input.remoteVersion, installed) <= 0;
    if (!saved) return input.bundled;
    return std::make_shared<const std::map<std::string, Manifest::Asset>>(plan.installed.contents.assets);
}

// Made with the folder held, against what it holds then (a commit cut
// short is finished first), which another manager or process may have
// changed since the local manifest was read: nothing when it has the remote
// version or a newer one, else the assets whose digest differs from its
// manifest's, or that it does not have, less those an earlier try of this
// manifest staged, in the manifest's order; each with why it cannot be put
// in place, if it cannot. The downloads are made here too: their list is
// as long as the manifest.
AssetsManagerEx::UpdatePlan AssetsManagerEx::plan(const PlanInput& input, TaskThread& stager) {
    const UpdateStaging& staging = input.staging;
    UpdatePlan plan;
    plan.failure = staging.finishInterruptedCommit();
    if (!plan.failure.empty()) return plan;
    const Assets local = readInstalled(input, plan);
    if (plan.upToDate) return plan;
    plan.failure = staging.begin(*input.text);
    if (!plan.failure.empty()) return plan;
    std::vector<AssetDownloads::Item> items;
    StoragePaths::KnownFolders folders;
    StoragePaths::KnownFolders stagedFolders;
    const std::vector<std::string> dropped = droppedAssets(*local, *input.remote);
    const StoragePaths::GonePaths gone(dropped.begin(), dropped.end());
    for (const auto& [path, asset] : *input.remote) {
        const auto known = local->find(path);
        if (known != local->end() && !asset.md5.empty() &&
            strcasecmp(known->second.md5.c_str(), asset.md5.c_str()) == 0) {
            continue;
        }
        if (staging.isStaged(path, asset, &stagedFolders)) {
            ++plan.staged;
            continue;
        }
        AssetDownloads::Item item{path, asset};
        if (!StoragePaths::canMakeParentFolders(staging.storagePath(), path, &folders, &gone)) {
            item.failure = "cannot make its folder";
        }
        items.push_back(std::move(item));
    }
    plan.count = items.size();
    plan.downloads = std::make_shared<AssetDownloads>(staging, input.packageUrl, input.limit, std::move(items), stager);
    return plan;
}

// The folder's manifest becomes the local one: the events, and the commit's
// list of the files that go, follow it.
void AssetsManagerEx::planned(UpdatePlan& plan) {
    if (plan.folderChanged) chooseLocalManifest(plan.installed);
    if (plan.upToDate) {
        lock_.reset();
        state_ = State::UP_TO_DATE;
        dispatch(EventAssetsManagerEx::EventCode::ALREADY_UP_TO_DATE);
        return;
    }
    if (httpEnded()) plan.failure = "the HTTP client ended";
    if (!plan.failure.empty()) {
        dispatch(EventAssetsManagerEx::EventCode::ERROR_UPDATING, "", plan.failure);
        failUpdate();
        return;
    }
    total_ = plan.count + plan.staged;
    done_ = plan.staged;
    letGoOffTheMainThread(std::make_shared<const std::vector<std::string>>(std::exchange(failed_, {})));
    // Room for every failure: a list that grows in one frame copies itself whole.
    failed_.reserve(plan.count);
    downloads_ = std::move(plan.downloads);
    if (downloads_->allTaken()) {
        downloadsEnded();
        return;
    }
    keptAlive_ = this;
    downloads_->setAbandonedHandler([this] { abandonDownloads(); });
    downloads_->start([this] { takeOutcomes(); });
    network::HttpClient::getInstance()->feed(downloads_, downloadsAtOnce);
}

// Every outcome that is ready, in order, while the frame's share of time
// lasts; the rest at the next frame.
void AssetsManagerEx::takeOutcomes() {
    const std::shared_ptr<AssetDownloads> downloads = downloads_;
    const auto until = Clock::now() + outcomeTimePerFrame;
    AssetDownloads::Outcome outcome;
    while (downloads->take(outcome)) {
        assetDone(outcome.path, outcome.failure);
        if (Clock::now() >= until) break;
    }
    if (downloads->allTaken()) downloadsEnded();
    else downloads->askAgain();
}

// The manager may go with its hold: it is kept for the rest of the call.
void AssetsManagerEx::downloadsEnded() {
    const RefPtr<AssetsManagerEx> self(this);
    downloads_->stop();
    letGoOffTheMainThread(std::move(downloads_));
    keptAlive_.reset();
    if (failed_.empty()) commitUpdate();
    else failUpdate();
}

// The HTTP client ended first: the process ends, or the scripts restart,
// which then end the manager's work (endAll). No download goes on.
void AssetsManagerEx::abandonDownloads() {
    const RefPtr<AssetsManagerEx> self(this);
    downloads_->stop();
    letGoOffTheMainThread(std::move(downloads_));
    keptAlive_.reset();
}

// Begins on a later frame, so that a listener that asks again on every
// UPDATE_FAILED never nests one try in another. The plan finds what is
// still missing: the failed assets, everything when another manifest's
// update took the folder meanwhile, or all the update when the try before
// could not start (the folder was another's, or could not be written).
void AssetsManagerEx::downloadFailedAssets() {
    if (busy() || state_ != State::FAIL_TO_UPDATE || !remoteManifest_) return;
    startUpdate();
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

// A commit that fails after its mark is one cut short.
void AssetsManagerEx::commitUpdate() {
    offload<CommitOutcome>(
        [staging = staging_, local = localAssets(), remote = remoteManifest_->sharedAssets()] {
            CommitOutcome outcome{staging.commit(droppedAssets(*local, *remote))};
            outcome.cutShort = !outcome.failure.empty() && staging.commitCutShort();
            return outcome;
        },
        [this](CommitOutcome& outcome) { committed(outcome); });
}

void AssetsManagerEx::committed(const CommitOutcome& outcome) {
    lock_.reset();
    if (outcome.cutShort) standInForTheCommitCutShort(outcome.failure);
    if (!outcome.failure.empty()) {
        dispatch(EventAssetsManagerEx::EventCode::ERROR_UPDATING, "", outcome.failure);
        failUpdate();
        return;
    }
    localManifest_ = remoteManifest_;
    localText_ = remoteManifestText_;
    state_ = State::UP_TO_DATE;
    applySearchPaths();
    dispatch(EventAssetsManagerEx::EventCode::UPDATE_FINISHED);
}

void AssetsManagerEx::failUpdate() {
    lock_.reset();
    state_ = State::FAIL_TO_UPDATE;
    dispatch(EventAssetsManagerEx::EventCode::UPDATE_FAILED);
}

// The storage folder holds part of each version until the commit is
// finished: the game has the bundled version, as after a launch that found
// the commit cut short and could not finish it, and the next update tries
// to finish it first.
void AssetsManagerEx::standInForTheCommitCutShort(const std::string& failure) {
    log("AssetsManagerEx: the update in %s was cut short (%s): the bundled version stands until it is finished",
        storagePath_.c_str(), failure.c_str());
    localManifest_ = bundledManifest_;
    localText_.reset();
    FileUtils* files = FileUtils::getInstance();
    std::vector<std::string> paths;
    for (const std::string& path : files->getSearchPaths()) {
        if (path.compare(0, storagePath_.size(), storagePath_) != 0) paths.push_back(path);
    }
    files->setSearchPaths(paths);
}

// The local manifest's assets, none without one.
AssetsManagerEx::Assets AssetsManagerEx::localAssets() const {
    return localManifest_ ? localManifest_->sharedAssets() : noAssets();
}

AssetsManagerEx::Assets AssetsManagerEx::noAssets() {
    return std::make_shared<const std::map<std::string, Manifest::Asset>>();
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
