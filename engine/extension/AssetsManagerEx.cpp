#include "extension/AssetsManagerEx.h"

#include "app/Director.h"
#include "base/Log.h"
#include "base/Md5Digest.h"
#include "events/EventDispatcher.h"
#include "extension/StoragePaths.h"
#include "extension/ZipExtraction.h"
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

std::string fileDigest(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rbe");
    if (!file) return "";
    Md5Digest digest;
    uint8_t buffer[64 * 1024];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) digest.update(buffer, got);
    std::fclose(file);
    digest.finalize();
    return digest.hexDigest();
}

long sizeOfFile(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? static_cast<long>(info.st_size) : -1;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool succeeded(network::HttpResponse* response) {
    const long code = response->getResponseCode();
    return response->isSucceed() && (code == 200 || code == 206);
}

std::string bodyText(network::HttpResponse* response) {
    const std::vector<char>& body = *response->getResponseData();
    return std::string(body.begin(), body.end());
}

} // namespace

constexpr char AssetsManagerEx::manifestFileName[];
constexpr char AssetsManagerEx::temporarySuffix[];

AssetsManagerEx* AssetsManagerEx::create(const std::string& manifestUrl, const std::string& storagePath) {
    auto* manager = new (std::nothrow) AssetsManagerEx(manifestUrl, storagePath);
    if (manager) manager->autorelease();
    return manager;
}

AssetsManagerEx::AssetsManagerEx(const std::string& manifestUrl, const std::string& storagePath)
    : eventName_("__cc_assets_manager_" + std::to_string(++nextManagerNumber)) {
    FileUtils* files = FileUtils::getInstance();
    storagePath_ = StoragePaths::asFolder(files->isAbsolutePath(storagePath) ? storagePath
                                                                            : files->getWritablePath() + storagePath);
    files->createDirectory(storagePath_);
    loadLocalManifest(manifestUrl);
}

AssetsManagerEx::~AssetsManagerEx() = default;

// The manifest saved by the last finished update outranks the bundled one
// unless the bundled one is newer (the game itself was updated).
void AssetsManagerEx::loadLocalManifest(const std::string& manifestUrl) {
    FileUtils* files = FileUtils::getInstance();
    RefPtr<Manifest> bundled(new Manifest(manifestUrl));
    bundled->release();
    const bool bundledLoaded = files->isFileExist(manifestUrl) && bundled->parse(files->getStringFromFile(manifestUrl));
    const std::string cachedPath = storagePath_ + manifestFileName;
    RefPtr<Manifest> cached(new Manifest(manifestUrl));
    cached->release();
    const bool cachedLoaded = sizeOfFile(cachedPath) > 0 && cached->parse(files->getStringFromFile(cachedPath));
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
                            void (AssetsManagerEx::*done)(network::HttpResponse*)) {
    auto* request = new network::HttpRequest();
    request->setRequestType(network::HttpRequest::Type::GET);
    request->setUrl(url);
    request->setMaxResponseBytes(file.empty() ? maxManifestBytes : maxAssetBytes);
    if (!file.empty()) request->setResponseFile(file);
    if (!range.empty()) request->setHeaders({"Range: bytes=" + range});
    RefPtr<AssetsManagerEx> self(this);
    request->setResponseCallback([self, done](network::HttpClient*, network::HttpResponse* response) {
        self->busy_ = false;
        (self.get()->*done)(response);
    });
    busy_ = true;
    network::HttpClient::getInstance()->send(request);
    request->release();
}

void AssetsManagerEx::checkUpdate() {
    if (busy_) return;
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
    fetch(localManifest_->getVersionFileUrl(), "", "", &AssetsManagerEx::versionArrived);
}

// A version file that cannot be had or read is skipped: the manifest decides.
void AssetsManagerEx::versionArrived(network::HttpResponse* response) {
    RefPtr<Manifest> version(new Manifest(localManifest_->getManifestFileUrl()));
    version->release();
    if (succeeded(response) && version->parse(bodyText(response), true)) {
        state_ = State::VERSION_LOADED;
        if (!version->versionGreaterThan(*localManifest_.get())) {
            state_ = State::UP_TO_DATE;
            updateAfterCheck_ = false;
            dispatch(EventAssetsManagerEx::EventCode::ALREADY_UP_TO_DATE);
            return;
        }
    }
    downloadManifest();
}

void AssetsManagerEx::downloadManifest() {
    const std::string& url = localManifest_->getManifestFileUrl();
    if (url.empty()) {
        state_ = State::UNCHECKED;
        dispatch(EventAssetsManagerEx::EventCode::ERROR_DOWNLOAD_MANIFEST, "", "no remote manifest");
        return;
    }
    state_ = State::DOWNLOADING_MANIFEST;
    fetch(url, "", "", &AssetsManagerEx::manifestArrived);
}

void AssetsManagerEx::manifestArrived(network::HttpResponse* response) {
    if (!succeeded(response)) {
        state_ = State::UNCHECKED;
        updateAfterCheck_ = false;
        dispatch(EventAssetsManagerEx::EventCode::ERROR_DOWNLOAD_MANIFEST, "", response->getErrorBuffer());
        return;
    }
    RefPtr<Manifest> remote(new Manifest(localManifest_->getManifestFileUrl()));
    remote->release();
    const std::string text = bodyText(response);
    if (!remote->parse(text)) {
        state_ = State::UNCHECKED;
        updateAfterCheck_ = false;
        dispatch(EventAssetsManagerEx::EventCode::ERROR_PARSE_MANIFEST);
        return;
    }
    remoteManifest_ = remote;
    remoteManifestText_ = text;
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
    if (busy_) return;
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
// does not have.
void AssetsManagerEx::startUpdate() {
    updateAfterCheck_ = false;
    if (!remoteManifest_) return;
    const auto& local = localManifest_->getAssets();
    queue_.clear();
    failed_.clear();
    for (const auto& [path, asset] : remoteManifest_->getAssets()) {
        const auto known = local.find(path);
        if (known == local.end() || strcasecmp(known->second.md5.c_str(), asset.md5.c_str()) != 0 ||
            asset.md5.empty()) {
            queue_.push_back(path);
        }
    }
    std::reverse(queue_.begin(), queue_.end());
    total_ = queue_.size();
    done_ = 0;
    state_ = State::UPDATING;
    downloadNext();
}

void AssetsManagerEx::downloadFailedAssets() {
    if (busy_ || failed_.empty() || !remoteManifest_) return;
    queue_ = failed_;
    failed_.clear();
    state_ = State::UPDATING;
    downloadNext();
}

void AssetsManagerEx::downloadNext() {
    if (queue_.empty()) {
        if (failed_.empty()) {
            finishUpdate();
        } else {
            state_ = State::FAIL_TO_UPDATE;
            dispatch(EventAssetsManagerEx::EventCode::UPDATE_FAILED);
        }
        return;
    }
    current_ = queue_.back();
    queue_.pop_back();
    if (!StoragePaths::makeParentFolders(storagePath_, current_)) {
        failed_.push_back(current_);
        dispatch(EventAssetsManagerEx::EventCode::ERROR_UPDATING, current_, "cannot make its folder");
        downloadNext();
        return;
    }
    const std::string temporary = storagePath_ + current_ + temporarySuffix;
    const long have = sizeOfFile(temporary);
    std::string url = remoteManifest_->getPackageUrl();
    if (!url.empty() && url.back() != '/') url += '/';
    fetch(url + current_, temporary, have > 0 ? std::to_string(have) + "-" : "", &AssetsManagerEx::assetArrived);
}

void AssetsManagerEx::assetArrived(network::HttpResponse* response) {
    const std::string temporary = storagePath_ + current_ + temporarySuffix;
    std::string failure;
    if (succeeded(response)) {
        failure = installAsset(current_);
    } else {
        // A range the server cannot serve means the partial file is no good.
        if (response->getResponseCode() == 416) std::remove(temporary.c_str());
        failure = response->getErrorBuffer().empty() ? "HTTP " + std::to_string(response->getResponseCode())
                                                     : response->getErrorBuffer();
    }
    if (failure.empty()) {
        ++done_;
        dispatch(EventAssetsManagerEx::EventCode::ASSET_UPDATED, current_);
        dispatch(EventAssetsManagerEx::EventCode::UPDATE_PROGRESSION, current_);
    } else {
        failed_.push_back(current_);
        const bool unpacking = failure.rfind("decompress", 0) == 0;
        dispatch(unpacking ? EventAssetsManagerEx::EventCode::ERROR_DECOMPRESS
                           : EventAssetsManagerEx::EventCode::ERROR_UPDATING,
                 current_, failure);
    }
    downloadNext();
}

// A file whose digest differs is deleted and never installed; an archive is
// unpacked beside where it would lie, then deleted.
std::string AssetsManagerEx::installAsset(const std::string& path) {
    const std::string temporary = storagePath_ + path + temporarySuffix;
    const auto found = remoteManifest_->getAssets().find(path);
    if (found == remoteManifest_->getAssets().end()) return "unknown asset";
    const Manifest::Asset& asset = found->second;
    if (!asset.md5.empty() && strcasecmp(fileDigest(temporary).c_str(), asset.md5.c_str()) != 0) {
        std::remove(temporary.c_str());
        return "md5 mismatch";
    }
    if (!StoragePaths::hasNoLinkBelow(storagePath_, path)) {
        std::remove(temporary.c_str());
        return "a link lies on its path";
    }
    if (asset.compressed) {
        const std::string failure = extractZip(temporary, storagePath_ + folderOf(path));
        std::remove(temporary.c_str());
        return failure.empty() ? "" : "decompress: " + failure;
    }
    return std::rename(temporary.c_str(), (storagePath_ + path).c_str()) == 0 ? "" : "cannot move into place";
}

void AssetsManagerEx::finishUpdate() {
    FileUtils* files = FileUtils::getInstance();
    files->writeStringToFile(remoteManifestText_, storagePath_ + manifestFileName);
    for (const auto& entry : localManifest_->getAssets()) {
        if (remoteManifest_->getAssets().count(entry.first) == 0 && !localManifest_->getAssets().at(entry.first).compressed &&
            StoragePaths::hasNoLinkBelow(storagePath_, entry.first)) {
            std::remove((storagePath_ + entry.first).c_str());
        }
    }
    localManifest_ = remoteManifest_;
    state_ = State::UP_TO_DATE;
    applySearchPaths();
    dispatch(EventAssetsManagerEx::EventCode::UPDATE_FINISHED);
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
