#pragma once

#include "base/Ref.h"
#include "base/RefPtr.h"
#include "resources/Image.h"

#include <chrono>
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
// decodes into plain pixels; images and textures are made and callbacks
// called on the main thread, at the end of a scheduler update (that of the
// director's scheduler at the time), in the order they were asked for. The
// answers of one update take a bounded time (the delivery budget); those
// left wait for the next update. Every request ends with its callback
// whatever the cache does meanwhile: a request keeps the texture cached when
// it was made, or the picture decoded for it, until it is answered.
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
    // stopping at the first still decoding, or once the answers have taken
    // the delivery budget (the next update goes on). Called at the end of
    // an update when a picture has been decoded, or a request waits on a
    // texture already there.
    void deliverLoaded();
    // The time the answers of one update may take (at least one is given
    // each update, whatever it takes).
    void setDeliveryBudget(std::chrono::microseconds budget) { deliveryBudget_ = budget; }
    static constexpr std::chrono::microseconds defaultDeliveryBudget{8000};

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
    // waits on it; the worker writes it once, under the mutex. Plain data:
    // the image is made of it on the main thread.
    struct Load {
        explicit Load(std::string path) : path(std::move(path)) {}
        const std::string path;
        Image::Decoded picture;
        bool decoded = false; // false when the file did not decode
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
    // Has deliverLoaded called at the end of the next update (once, however
    // often asked before it runs). Any thread, under the mutex.
    void askForDeliveryLocked();
    bool deliverFront();
    bool isDone(const Load& load);
    Texture2D* textureOf(const std::shared_ptr<Load>& load);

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
    std::chrono::microseconds deliveryBudget_ = defaultDeliveryBudget;
    // What a delivery handed over reaches: this cache while it lives (it
    // lets go of the handle as it dies), so that a delivery that comes after
    // the cache does nothing.
    std::shared_ptr<TextureCache*> handle_;

    // Shared with the worker.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Load>> jobs_;
    bool quit_ = false;
    bool deliveryAsked_ = false;
    std::thread worker_;
};

} // namespace cocos2d
