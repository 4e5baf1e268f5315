#include "resources/TextureCache.h"

#include "base/Log.h"
#include "base/MainThreadQueue.h"
#include "files/FileUtils.h"
#include "renderer/Texture2D.h"
#include "resources/Image.h"

#include <map>
#include <sstream>

namespace cocos2d {

TextureCache::TextureCache() : handle_(std::make_shared<TextureCache*>(this)) {}

TextureCache::~TextureCache() {
    waitForQuit();
    *handle_ = nullptr;
    removeAllTextures();
}

std::string TextureCache::keyOf(const std::string& path) const {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    return fullPath.empty() ? path : fullPath;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    const std::string key = keyOf(path);
    if (Texture2D* texture = getTextureForKey(key)) return texture;
    Image image;
    if (!image.initWithImageFile(key)) return nullptr;
    return addImage(&image, key);
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    if (Texture2D* texture = getTextureForKey(key)) return texture;
    if (!image) return nullptr;
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        log("TextureCache: \"%s\" does not make a texture", key.c_str());
        texture->release();
        return nullptr;
    }
    textures_[key] = texture;
    keys_[texture] = key;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto found = textures_.find(key);
    if (found == textures_.end()) found = textures_.find(keyOf(key));
    return found == textures_.end() ? nullptr : found->second;
}

bool TextureCache::reloadTexture(const std::string& path) {
    const std::string key = keyOf(path);
    Texture2D* texture = getTextureForKey(key);
    if (!texture) return addImage(key) != nullptr;
    Image image;
    return image.initWithImageFile(key) && texture->initWithImage(&image);
}

void TextureCache::removeTexture(Texture2D* texture) {
    auto key = keys_.find(texture);
    if (key != keys_.end()) forget(textures_.find(key->second));
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto found = textures_.find(key);
    if (found == textures_.end()) found = textures_.find(keyOf(key));
    if (found != textures_.end()) forget(found);
}

TextureCache::TextureMap::iterator TextureCache::forget(TextureMap::iterator entry) {
    Texture2D* texture = entry->second;
    keys_.erase(texture);
    auto next = textures_.erase(entry);
    texture->release();
    return next;
}

void TextureCache::removeAllTextures() {
    for (auto& entry : textures_) entry.second->release();
    textures_.clear();
    keys_.clear();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        it = it->second->getReferenceCount() == 1 ? forget(it) : std::next(it);
    }
}

std::string TextureCache::getCachedTextureInfo() const {
    std::ostringstream out;
    size_t totalBytes = 0;
    const std::map<std::string, Texture2D*> byKey(textures_.begin(), textures_.end());
    for (const auto& entry : byKey) {
        const Texture2D* texture = entry.second;
        const size_t bytes = static_cast<size_t>(texture->getPixelsWide()) * texture->getPixelsHigh() *
                             texture->getBitsPerPixelForFormat() / 8;
        totalBytes += bytes;
        out << "\"" << entry.first << "\" rc=" << texture->getReferenceCount() << " id=" << texture->getName()
            << " " << texture->getPixelsWide() << " x " << texture->getPixelsHigh() << " @ "
            << texture->getBitsPerPixelForFormat() << " bpp => " << bytes / 1024 << " KB\n";
    }
    out << "TextureCache dumpDebugInfo: " << textures_.size() << " textures, for " << totalBytes / 1024 << " KB ("
        << totalBytes / (1024.0 * 1024.0) << " MB)\n";
    return out.str();
}

std::string TextureCache::getDescription() const {
    return "<TextureCache | Number of textures = " + std::to_string(textures_.size()) + ">";
}

// ---- asynchronous loads ----

void TextureCache::addImageAsync(const std::string& path, const Callback& callback) {
    Request request;
    request.path = keyOf(path);
    if (callback) request.callback = std::make_shared<Callback>(callback);
    request.cached = getTextureForKey(request.path);
    if (!request.cached) request.load = loadOf(request.path);
    requests_.push_back(std::move(request));
    startWorker();
    std::lock_guard<std::mutex> lock(mutex_);
    askForDeliveryLocked();
}

// The picture pending for the path, or a new one handed to the worker.
std::shared_ptr<TextureCache::Load> TextureCache::loadOf(const std::string& path) {
    std::weak_ptr<Load>& pending = loads_[path];
    if (std::shared_ptr<Load> load = pending.lock()) return load;
    auto load = std::make_shared<Load>(path);
    pending = load;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(load);
    }
    wake_.notify_all();
    return load;
}

void TextureCache::unbindImageAsync(const std::string& path) {
    const std::string key = keyOf(path);
    for (Request& request : requests_) {
        if (request.path == key) request.callback.reset();
    }
}

void TextureCache::unbindAllImageAsync() {
    for (Request& request : requests_) request.callback.reset();
}

void TextureCache::startWorker() {
    if (worker_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = false;
    }
    worker_ = std::thread(&TextureCache::workerLoop, this);
}

void TextureCache::waitForQuit() {
    if (!worker_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

// Decodes into plain pixels: no engine object is made or let go here.
void TextureCache::workerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
        if (quit_) return;
        const std::shared_ptr<Load> load = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        Image::Decoded picture;
        const bool decoded = Image::decodeFile(load->path, &picture);
        lock.lock();
        load->picture = std::move(picture);
        load->decoded = decoded;
        load->done = true;
        askForDeliveryLocked();
    }
}

void TextureCache::askForDeliveryLocked() {
    if (deliveryAsked_) return;
    deliveryAsked_ = true;
    MainThreadQueue::post([handle = handle_] {
        if (TextureCache* cache = *handle) cache->deliverLoaded();
    });
}

void TextureCache::deliverLoaded() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        deliveryAsked_ = false;
    }
    // A callback may let go of the last other reference to the cache.
    const RefPtr<TextureCache> self(this);
    const auto start = std::chrono::steady_clock::now();
    while (!requests_.empty() && deliverFront()) {
        if (requests_.empty() || std::chrono::steady_clock::now() - start < deliveryBudget_) continue;
        // The rest at the next update; a picture still decoding asks then.
        std::lock_guard<std::mutex> lock(mutex_);
        if (!requests_.front().load || requests_.front().load->done) askForDeliveryLocked();
        break;
    }
    if (requests_.empty()) loads_.clear();
}

bool TextureCache::isDone(const Load& load) {
    std::lock_guard<std::mutex> lock(mutex_);
    return load.done;
}

// The texture of a decoded picture: the one cached under its path (made by
// an earlier request, or cached meanwhile), else a new one; null when the
// file did not decode or upload. The picture stays for the other requests
// waiting on it, or goes into the image when none does.
Texture2D* TextureCache::textureOf(const std::shared_ptr<Load>& load) {
    if (Texture2D* texture = getTextureForKey(load->path)) return texture;
    if (!load->decoded) return nullptr;
    // Only the main thread adds holders; the worker may still hold a load
    // it is done with, which counts as a holder here and costs a copy.
    const bool lastHolder = load.use_count() == 1;
    Image image;
    image.initWithDecoded(lastHolder ? std::move(load->picture) : load->picture, load->path);
    return addImage(&image, load->path);
}

// Answers the oldest request when its texture is there or its picture has
// been decoded (or failed); false while it is still loading.
bool TextureCache::deliverFront() {
    Request& front = requests_.front();
    if (front.load && !isDone(*front.load)) return false;
    const RefPtr<Texture2D> texture = front.cached ? front.cached : RefPtr<Texture2D>(textureOf(front.load));
    const std::shared_ptr<Callback> callback = std::move(front.callback);
    requests_.pop_front();
    if (callback && *callback) (*callback)(texture.get());
    return true;
}

} // namespace cocos2d
