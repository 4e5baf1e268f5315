#pragma once

#include "base/RefPtr.h"
#include "extension/EventAssetsManagerEx.h"
#include "extension/Manifest.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {

namespace network {
class HttpClient;
class HttpResponse;
} // namespace network

namespace extension {

// Keeps a game's files up to date with a remote server. Its storage folder
// (under the writable path when relative) holds the downloaded files and
// the manifest of the last finished update, which then outranks the bundled
// one. checkUpdate reads the remote version file, then the remote manifest;
// update downloads the assets whose digests changed, each resumable from its
// ".tmp" file, checks each one's MD5, unpacks the compressed ones, and on
// success saves the new manifest and puts the storage folder and the
// manifest's search paths first. Every write stays inside the storage
// folder. Events reach the listeners on the main thread.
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

    // The file names the storage folder keeps.
    static constexpr char manifestFileName[] = "project.manifest";
    static constexpr char temporarySuffix[] = ".tmp";
    // The most bytes one downloaded asset, version file or manifest may have.
    static constexpr size_t maxAssetBytes = size_t(256) << 20;
    static constexpr size_t maxManifestBytes = size_t(16) << 20;

    static AssetsManagerEx* create(const std::string& manifestUrl, const std::string& storagePath);
    AssetsManagerEx(const std::string& manifestUrl, const std::string& storagePath);
    ~AssetsManagerEx() override;

    void checkUpdate();
    void update();
    void downloadFailedAssets();

    State getState() const { return state_; }
    const std::string& getStoragePath() const { return storagePath_; }
    Manifest* getLocalManifest() const { return localManifest_.get(); }
    Manifest* getRemoteManifest() const { return remoteManifest_.get(); }
    // The event name its events carry.
    const std::string& getEventName() const { return eventName_; }

private:
    void loadLocalManifest(const std::string& manifestUrl);
    void dispatch(EventAssetsManagerEx::EventCode code, const std::string& assetId = "",
                  const std::string& message = "", int curleCode = 0);
    void fetch(const std::string& url, const std::string& file, const std::string& range,
               void (AssetsManagerEx::*done)(network::HttpResponse*));
    void downloadVersion();
    void versionArrived(network::HttpResponse* response);
    void downloadManifest();
    void manifestArrived(network::HttpResponse* response);
    void startUpdate();
    void downloadNext();
    void assetArrived(network::HttpResponse* response);
    // Checks and moves a finished download into place; empty or a failure.
    std::string installAsset(const std::string& path);
    void finishUpdate();
    void applySearchPaths();

    std::string storagePath_;
    std::string eventName_;
    RefPtr<Manifest> localManifest_;
    RefPtr<Manifest> remoteManifest_;
    State state_ = State::UNCHECKED;
    bool updateAfterCheck_ = false;
    bool busy_ = false;
    std::vector<std::string> queue_;
    std::vector<std::string> failed_;
    std::string current_;
    std::string remoteManifestText_;
    size_t total_ = 0;
    size_t done_ = 0;
};

} // namespace extension
} // namespace cocos2d
