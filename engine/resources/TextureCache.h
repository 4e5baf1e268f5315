#pragma once

#include "base/Ref.h"
#include "base/RefPtr.h"
#include "resources/Image.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

namespace cocos2d {

class Texture2D;

// Textures by key (the full path of their file, or a key a caller names).
// Asynchronous loads hand only the path to one worker thread, which
// decodes; textures are made and callbacks called on the main thread, at a
// frame, in the order they were asked for. Every request ends with its
// callback whatever the cache does meanwhile: a request keeps the texture
// cached when it was made, or the picture decoded for it, until it is
// answered.
class TextureCache : public Ref {
public:
    using Callback = std::function<void(Texture2D*)>;

    TextureCache();
    ~TextureCache() override;

    // The cached texture of the file, loaded now when it is not there yet;
    // null (with a log line) when the file does not decode or upload.
    Texture2D* addImage(const std::string& path);
    // A texture of the image kept under the key (the one already kept there
    // when there is one).
    Texture2D* addImage(Image* image, const std::string& key);
    // Calls back with the texture (null when the load failed) at a later
    // frame. A path asked for again while its picture is pending is decoded
    // once and gives one texture.
    virtual void addImageAsync(const std::string& path, const Callback& callback);
    // Pending loads of the path (or all) still load but call nobody back.
    virtual void unbindImageAsync(const std::string& path);
    virtual void unbindAllImageAsync();
    // Stops the worker once its current picture is decoded; a later request
    // starts it again and the loads left pending go on then.
    void waitForQuit();
    // Answers the requests whose textures are ready, in request order,
    // stopping at the first still decoding; the director's scheduler calls
    // it every frame while requests are pending.
    void deliverLoaded();

    Texture2D* getTextureForKey(const std::string& key) const;
    bool reloadTexture(const std::string& path);
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    // Drops textures that only the cache holds.
    void removeUnusedTextures();
    std::string getCachedTextureInfo() const;
    virtual std::string getDescription() const;

private:
    // One picture decoded by the worker for every request of its path that
    // waits on it; the worker writes it once, under the mutex.
    struct Load {
        explicit Load(std::string path) : path(std::move(path)) {}
        const std::string path;
        std::unique_ptr<Image> image; // null when the file did not decode
        bool done = false;
    };

    struct Request {
        std::string path;
        std::shared_ptr<Callback> callback;
        RefPtr<Texture2D> cached;    // the texture cached when it was asked for,
        std::shared_ptr<Load> load;  // else the picture it waits on
    };

    std::string keyOf(const std::string& path) const;
    std::shared_ptr<Load> loadOf(const std::string& path);
    void startWorker();
    void workerLoop();
    void setDelivering(bool on);
    bool deliverFront();
    bool isDecoded(const Load& load);
    Texture2D* textureOf(const Load& load);

    using TextureMap = std::unordered_map<std::string, Texture2D*>;
    // Lets go of the entry's texture; the entry after it.
    TextureMap::iterator forget(TextureMap::iterator entry);

    // Each texture under its one key, and the key of each.
    TextureMap textures_;
    std::unordered_map<const Texture2D*, std::string> keys_;
    // Main thread only: what was asked for, in order, and the pictures that
    // pending requests wait on by path.
    std::deque<Request> requests_;
    std::map<std::string, std::weak_ptr<Load>> loads_;
    bool delivering_ = false;

    // Shared with the worker.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Load>> jobs_;
    bool quit_ = false;
    std::thread worker_;
};

} // namespace cocos2d
