#pragma once

#include "base/RefPtr.h"
#include "base/TaskThread.h"
#include "extension/AssetDownloads.h"
#include "extension/EventAssetsManagerEx.h"
#include "extension/Manifest.h"
#include "extension/StorageLock.h"
#include "extension/UpdateStaging.h"
#include "network/HttpClient.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cocos2d {

namespace network {
class HttpResponse;
} // namespace network

namespace extension {

// Keeps a game's files up to date with a remote server. Its storage folder
// (under the writable path when relative) holds the downloaded files and
// the manifest of the last finished update, which then outranks the bundled
// one. checkUpdate reads the remote version file, then the remote manifest;
// update downloads the assets whose digests changed into the folder where
// an update gathers its files (UpdateStaging), each resumable, checks each
// one's MD5 and unpacks the compressed ones; only when every asset is there
// does it move them into place, save the new manifest and put the storage
// folder and the manifest's search paths first, so a failed update leaves
// the last version whole and its staged files for the next try. Every
// write stays inside the storage folder. Several assets download at once
// and are checked as they arrive (see AssetDownloads), off the main thread;
// digests, archives and manifests are handled on a thread of the manager's
// own. Events reach the listeners on the main thread, in the order of the
// manifest's assets: every one that is ready in the frame it arrives in, as
// long as a frame's share of time allows. One storage folder has one
// updater at a time, in the process and across processes (StorageLock): an
// update asked for while another holds the folder fails at once, naming
// the folder, and a manager made meanwhile leaves a commit cut short to the
// holder. A manager that finds a commit cut short has it finished off the
// main thread (CommitWatch: one thread however many managers wait), by this
// process when it may update the folder, else by the holder (or here once
// the holder ended without finishing it): until then, and while it
// cannot be finished (each update tries it first and fails, naming why),
// its local manifest is the bundled one and the storage folder (which
// holds part of each version) is no search path; the first checkUpdate or
// update called meanwhile waits for it, its events coming after. An
// update's own commit that fails after its mark is such a commit, and the
// manager falls back the same way at once. An update plans once it holds
// the folder, against what the folder holds then (the manifest saved
// there, a commit cut short finished first), not the local manifest read
// before: another manager or process may have updated the folder since.
// That manifest becomes the local one, and when it has the remote version
// or a newer one the update ends with ALREADY_UP_TO_DATE. The folder is
// held from the plan to the end of the commit. Dropping the manager
// while work is under way is safe: the work holds it until its result has
// been handled, and so does a call that waits for a commit; a manager that
// only waits for a commit is held by no one but the game. A restart of the scripts, and the end of the program, end
// every manager's work, whoever holds the manager (endAll).
class AssetsManagerEx : public Ref {
public:
    enum class State {
        UNCHECKED,
        PREDOWNLOAD_VERSION,
        DOWNLOADING_VERSION,
        VERSION_LOADED,
        PREDOWNLOAD_MANIFEST,
        DOWNLOADING_MANIFEST,
        MANIFEST_LOADED,
        NEED_UPDATE,
        UPDATING,
        UP_TO_DATE,
        FAIL_TO_UPDATE,
    };

    // The most bytes one downloaded asset, version file or manifest may
    // have; an asset's count takes in what an earlier try left of it.
    static constexpr size_t maxAssetBytes = size_t(256) << 20;
    static constexpr size_t maxManifestBytes = size_t(16) << 20;
    // Downloads at once, and the time a frame gives to the outcomes of
    // finished ones (the rest wait for the next frame).
    static constexpr int downloadsAtOnce = 4;
    static constexpr std::chrono::milliseconds outcomeTimePerFrame{4};

    static AssetsManagerEx* create(const std::string& manifestUrl, const std::string& storagePath);
    AssetsManagerEx(const std::string& manifestUrl, const std::string& storagePath);
    ~AssetsManagerEx() override;

    // Ends the work of every manager, as a restart of the scripts must
    // before the new scripts run, and the end of the program before it
    // exits: an update under way fails (a commit under way is finished
    // first, so an orderly end never leaves what a kill leaves), the
    // storage folder is let go of and each manager's thread, and the
    // commit watch's, has ended when it returns. A manager whose work ended
    // does nothing more.
    static void endAll();

    void checkUpdate();
    void update();
    void downloadFailedAssets();
    // Lowers the most bytes an asset may have (never above maxAssetBytes).
    void setMaxAssetBytes(size_t bytes) { assetLimit_ = std::min(bytes, maxAssetBytes); }

    State getState() const { return state_; }
    const std::string& getStoragePath() const { return storagePath_; }
    Manifest* getLocalManifest() const { return localManifest_.get(); }
    Manifest* getRemoteManifest() const { return remoteManifest_.get(); }
    // The event name its events carry.
    const std::string& getEventName() const { return eventName_; }

private:
    using Response = network::HttpResponse;
    using Assets = std::shared_ptr<const std::map<std::string, Manifest::Asset>>;
    struct ParsedManifest {
        bool read = false;
        Manifest::Contents contents;
        std::shared_ptr<const std::string> text;
    };
    struct UpdatePlan {
        std::string failure;
        std::shared_ptr<AssetDownloads> downloads;
        size_t count = 0;
        size_t staged = 0;
        // The folder's manifest, and whether it is another than the one the
        // local manifest was read from.
        ParsedManifest installed;
        bool folderChanged = false;
        // The folder holds the remote version, or a newer one.
        bool upToDate = false;
    };
    // What a plan reads.
    struct PlanInput {
        UpdateStaging staging;
        std::shared_ptr<const std::string> text;
        std::string remoteVersion;
        Assets remote;
        std::string packageUrl;
        size_t limit;
        // The text the local manifest was read from (localText_), and what
        // the folder's manifest is read against and chosen beside.
        std::shared_ptr<const std::string> localText;
        std::string manifestUrl;
        std::optional<std::string> bundledVersion;
        Assets bundled;
    };
    struct CommitOutcome {
        std::string failure;
        // It failed after its mark.
        bool cutShort = false;
    };

    // Whether a call is dropped: work is under way, or the work ended for good.
    bool busy() const { return ended_ || fetching_ || working_ > 0 || downloads_; }
    // The HTTP client this manager's work began with ended (a restart of
    // the scripts ends it with their HTTP work): no transfer starts again.
    bool httpEnded() const { return network::HttpClient::session() != httpSession_; }
    static UpdatePlan plan(const PlanInput& input, TaskThread& stager);
    static Assets readInstalled(const PlanInput& input, UpdatePlan& plan);
    // Frees plain data of the size of a manifest on the manager's thread.
    void letGoOffTheMainThread(std::shared_ptr<const void> data);
    static RefPtr<Manifest> readBundledManifest(const std::string& manifestUrl);
    // Plain data: on any thread.
    static ParsedManifest readSavedManifest(const UpdateStaging& staging, const std::string& manifestUrl);
    static bool savedOutranks(const ParsedManifest& saved, const std::string* bundledVersion);
    void chooseLocalManifest(ParsedManifest& saved);
    void awaitCommitCutShort();
    void endWork();
    void commitCutShortFinished(ParsedManifest& saved);
    bool waitsForTheCommit(void (AssetsManagerEx::*call)());
    void dispatch(EventAssetsManagerEx::EventCode code, const std::string& assetId = "",
                  const std::string& message = "", int curleCode = 0);
    void fetch(const std::string& url, std::function<void(Response*)> done);
    // Runs work on the manager's thread, then done on the main thread.
    template <class Result>
    void offload(std::function<Result()> work, std::function<void(Result&)> done);
    void downloadVersion();
    void versionArrived(Response* response);
    void downloadManifest();
    void manifestArrived(Response* response);
    void manifestRead(ParsedManifest& parsed);
    void startUpdate();
    bool lockStorage();
    void planned(UpdatePlan& plan);
    void takeOutcomes();
    void downloadsEnded();
    void abandonDownloads();
    void assetDone(const std::string& path, const std::string& failure);
    void commitUpdate();
    void committed(const CommitOutcome& outcome);
    void standInForTheCommitCutShort(const std::string& failure);
    Assets localAssets() const;
    static Assets noAssets();
    void failUpdate();
    void applySearchPaths();

    const unsigned httpSession_;
    std::string storagePath_;
    std::string eventName_;
    std::string manifestUrl_;
    UpdateStaging staging_;
    // The game's own manifest; none when it cannot be read.
    RefPtr<Manifest> bundledManifest_;
    RefPtr<Manifest> localManifest_;
    // The text of the storage folder's manifest that the local manifest was
    // read from (or saved as); none when it is the bundled one.
    std::shared_ptr<const std::string> localText_;
    RefPtr<Manifest> remoteManifest_;
    std::shared_ptr<const std::string> remoteManifestText_;
    State state_ = State::UNCHECKED;
    bool updateAfterCheck_ = false;
    // While a commit cut short is finished: the call to make once it is.
    bool finishingCommit_ = false;
    // The wait for it (CommitWatch), until the commit is finished.
    size_t commitWait_ = 0;
    bool ended_ = false;
    void (AssetsManagerEx::*callAfterCommit_)() = nullptr;
    bool fetching_ = false;
    int working_ = 0;
    size_t assetLimit_ = maxAssetBytes;
    std::vector<std::string> failed_;
    size_t total_ = 0;
    size_t done_ = 0;
    // Held from the start of an update to its end.
    std::unique_ptr<StorageLock> lock_;
    std::shared_ptr<AssetDownloads> downloads_;
    // The manager itself while its downloads run, and while a call waits
    // for a commit cut short.
    RefPtr<AssetsManagerEx> keptAlive_;
    // Last, so that it goes first: it waits for its thread, before the lock goes.
    TaskThread worker_;
};

} // namespace extension
} // namespace cocos2d
