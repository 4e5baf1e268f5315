// Pictures loaded in the background: decoded on the cache's worker into
// plain pixels, answered on the main thread in request order at updates of
// the director's scheduler of the time, within a time budget an update; the
// images and textures of the loads are made and destroyed on the main
// thread alone.
#include "PictureFiles.h"
#include "QuarterPicture.h"
#include "RenderFixture.h"
#include "TempFolder.h"

#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "base/Scheduler.h"
#include "renderer/Texture2D.h"
#include "resources/TextureCache.h"
#include "script/ScriptSupport.h"

#include <png.h>

#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <thread>

using namespace cocos2d;

namespace {

// Each test gets a folder of its own, a running scene and quarters.png in that folder. Pictures
// that fail or differ are written by the tests that need them, so a request for a name not yet
// written is a request for a missing file.
class TextureLoadTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        scene = Scene::create();
        director->runWithScene(scene);
        // A fatal failure in SetUp makes the test framework skip the test body, so no test waits
        // for answers about a picture that was never written.
        ASSERT_TRUE(writeQuarterPicture(file("quarters.png")));
    }

    std::string file(const std::string& name) const { return folder.path() + "/" + name; }
    TextureCache* cache() const { return director->getTextureCache(); }

    // Frames until the cache delivered everything asked for (or two seconds).
    void pumpUntil(const std::function<bool()>& done) {
        // The condition is checked before each frame, so one that already holds draws nothing. The
        // sleep leaves the worker time to decode between frames. Running out of tries reports no
        // failure here, so the caller has to check the result itself.
        for (int i = 0; i < 200 && !done(); ++i) {
            drawFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    TempFolder folder;
    Scene* scene = nullptr;
};

TEST_F(TextureLoadTest, AsyncLoadsCallBackOnTheMainThreadInRequestOrder) {
    TextureCache* cache = director->getTextureCache();
    std::vector<std::string> order;
    std::vector<Texture2D*> textures;
    const std::thread::id mainThread = std::this_thread::get_id();
    auto record = [&](const std::string& label) {
        // The label is captured by value because the parameter of the outer lambda is gone once it
        // returns, long before the answer comes. The vectors are captured by reference and have to
        // outlive the requests.
        return [&, label](Texture2D* texture) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            order.push_back(label);
            textures.push_back(texture);
        };
    };
    // A file that loads, one that doesn't exist and the first one again: the failure in the middle
    // must neither overtake its neighbours nor hold them up.
    cache->addImageAsync(file("quarters.png"), record("first"));
    cache->addImageAsync(file("missing.png"), record("missing"));
    cache->addImageAsync(file("quarters.png"), record("second"));
    pumpUntil([&] { return order.size() == 3; });
    // This has to be fatal, since the lines below index three textures.
    ASSERT_EQ(order, (std::vector<std::string>{"first", "missing", "second"}));
    EXPECT_NE(textures[0], nullptr);
    EXPECT_EQ(textures[1], nullptr);
    // Two requests for one file share a single texture instead of making one each.
    EXPECT_EQ(textures[0], textures[2]);
    EXPECT_EQ(cache->getTextureForKey(file("quarters.png")), textures[0]);

    Sprite* sprite = Sprite::createWithTexture(textures[0]);
    // Without nearest sampling the enlarged texels would blend into each other and the pixel read
    // below would not be a pure colour.
    sprite->getTexture()->setAliasTexParameters();
    sprite->setPosition(32, 32);
    sprite->setScale(8);
    scene->addChild(sprite);
    drawFrame();
    // The picture is 2 pixels wide, so at scale 8 around x 32 it spans 24 to 40. Its left column
    // covers 24 to 32, and x 28 is the middle of that, well away from the edges.
    EXPECT_PIXEL(pixel(28, 36), 255, 0, 0, 255, 2);
}

// Records the answers to asynchronous requests in the order they come: the
// width of each texture (read after the callback's own work, which may have
// taken the texture out of the cache), -1 for null.
struct Answers {
    std::vector<std::string> order;
    std::map<std::string, int> widths;

    // The returned callback keeps a pointer to this object, which must therefore outlive every
    // request made with it. The label is noted before the extra work runs, so the order shows when
    // an answer began. The width is read after that work, which only holds if the delivery keeps
    // the texture alive until the callback returns.
    TextureCache::Callback to(const std::string& label, const std::function<void()>& then = nullptr) {
        return [this, label, then](Texture2D* texture) {
            order.push_back(label);
            if (then) then();
            widths[label] = texture ? texture->getPixelsWide() : -1;
        };
    }
};

TEST_F(TextureLoadTest, EveryAsyncRequestIsAnsweredInOrderWhateverTheCacheDoesMeanwhile) {
    TextureCache* cache = director->getTextureCache();
    ASSERT_TRUE(picture::writePng(file("other.png"), 1, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3}));
    // Unlike missing.png this file exists and can be opened, so its load fails only when it is
    // decoded.
    folder.write("broken.png", "\x89PNG\r\n\x1a\n and no more");
    const std::string quarters = file("quarters.png");
    const std::string other = file("other.png");
    Answers answers;

    ASSERT_NE(cache->addImage(quarters), nullptr);
    cache->addImageAsync(quarters, answers.to("cached, then removed"));
    // The request above found the texture in the cache. Taking it out before any update has run
    // must not cost the request its answer, so a width of 2 is still expected.
    cache->removeTextureForKey(quarters);
    cache->addImageAsync(other, answers.to("other"));
    cache->addImageAsync(file("missing.png"), answers.to("missing"));
    cache->addImageAsync(file("broken.png"), answers.to("broken"));
    // A direct load of a picture whose background load is still pending: both must succeed, and
    // the earlier request keeps its place in the order.
    ASSERT_NE(cache->addImage(other), nullptr);
    cache->addImageAsync(other, answers.to("cached, then all removed"));
    cache->removeAllTextures();
    pumpUntil([&] { return answers.order.size() == 5; });

    EXPECT_EQ(answers.order, (std::vector<std::string>{"cached, then removed", "other", "missing", "broken",
                                                       "cached, then all removed"}));
    EXPECT_EQ(answers.widths, (std::map<std::string, int>{{"cached, then removed", 2},
                                                          {"other", 1},
                                                          {"missing", -1},
                                                          {"broken", -1},
                                                          {"cached, then all removed", 1}}));
    // Answering a request from a texture that was already cached does not put that texture back
    // after its removal. The other picture came through the worker, and its delivery caches it
    // anew even though the cache was emptied in between.
    EXPECT_EQ(cache->getTextureForKey(quarters), nullptr) << "the removal holds";
    EXPECT_NE(cache->getTextureForKey(other), nullptr) << "a decoded picture is cached again";
}

TEST_F(TextureLoadTest, CallbacksThatChangeTheCacheHoldUpNoRequest) {
    TextureCache* cache = director->getTextureCache();
    const std::string quarters = file("quarters.png");
    Answers answers;
    // Both requests for this picture are made before either is answered, so the second must still
    // get a texture after the first callback has removed it from the cache.
    cache->addImageAsync(quarters, answers.to("first, removes its texture", [&] {
        cache->removeTextureForKey(quarters);
    }));
    cache->addImageAsync(quarters, answers.to("second, shares the picture", [&] {
        cache->removeAllTextures();
        // A request made inside a callback joins the end of the queue, so it is answered after
        // "third", which was asked for earlier.
        cache->addImageAsync(quarters, answers.to("asked for by a callback"));
    }));
    cache->addImageAsync(file("missing.png"), answers.to("third"));
    pumpUntil([&] { return answers.order.size() == 4; });

    EXPECT_EQ(answers.order, (std::vector<std::string>{"first, removes its texture", "second, shares the picture",
                                                       "third", "asked for by a callback"}));
    EXPECT_EQ(answers.widths, (std::map<std::string, int>{{"first, removes its texture", 2},
                                                          {"second, shares the picture", 2},
                                                          {"third", -1},
                                                          {"asked for by a callback", 2}}));
}

TEST_F(TextureLoadTest, UnboundAndQuitLoadsStillLoadAndARequestRestartsTheWorker) {
    TextureCache* cache = director->getTextureCache();
    ASSERT_TRUE(picture::writePng(file("other.png"), 1, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3}));
    int calls = 0;
    cache->addImageAsync(file("quarters.png"), [&](Texture2D*) { ++calls; });
    // Unbinding drops the callback but not the load: the texture is still expected in the cache at
    // the end.
    cache->unbindImageAsync(file("quarters.png"));
    cache->waitForQuit();
    // The amounts tell the outcomes apart: 10 for a texture, 100 for null, and 1 for the unbound
    // callback above. A total of exactly 10 means one successful answer and no stray call, where
    // 11 would show that the unbound callback ran too.
    cache->addImageAsync(file("other.png"), [&](Texture2D* texture) { calls += texture ? 10 : 100; });
    pumpUntil([&] { return calls != 0; });
    EXPECT_EQ(calls, 10);
    EXPECT_NE(cache->getTextureForKey(file("quarters.png")), nullptr);
    cache->addImageAsync(file("other.png"), [&](Texture2D*) { ++calls; });
    cache->unbindAllImageAsync();
    int frames = 0;
    // There is no answer to wait for, so the condition counts its own checks and lets 20 frames
    // pass, giving a wrongly kept callback the chance to run.
    pumpUntil([&] { return ++frames > 20; });
    EXPECT_EQ(calls, 10);
}

// A script engine that only notes the threads on which engine objects die.
class DeathThreads : public ScriptEngineProtocol {
public:
    void unbindNativeObject(Ref*) override {
        // Objects may die on the worker while the main thread destroys others, so the set is
        // changed only under the lock.
        std::lock_guard<std::mutex> guard(lock);
        threads.insert(std::this_thread::get_id());
    }
    int runString(const char*) override { return 0; }
    int runFile(const char*) override { return 0; }
    int runGlobalFunction(const char*) override { return 0; }
    int dispatchEngineEvent(EngineEvent*) override { return 0; }

    std::mutex lock;
    std::set<std::thread::id> threads;
};

TEST_F(TextureLoadTest, PicturesThatFailOrLoadLeaveEveryEngineObjectToTheMainThread) {
    auto* deaths = new DeathThreads();
    ScriptEngineManager::getInstance()->setScriptEngine(deaths);
    folder.write("truncated.png", "\x89PNG\r\n\x1a\n and no more");
    folder.write("truncated.jpg", "\xff\xd8\xff\xe0 and no more");
    folder.write("neither.png", "GIF89a");
    folder.write("empty.png", "");
    // Failures of several kinds are mixed with a good picture, which is asked for twice so that
    // shared loads are covered as well.
    const std::vector<std::string> names = {"truncated.png", "quarters.png", "truncated.jpg", "missing.png",
                                            "neither.png",   "empty.png",    "quarters.png"};
    Answers answers;
    for (int round = 0; round < 5; ++round) {
        for (const std::string& name : names) cache()->addImageAsync(file(name), answers.to(name + std::to_string(round)));
        // The answers add up over the rounds: 7 after the first, 14 after the second, 35 after the
        // last. Emptying the cache afterwards makes the next round decode the good picture again.
        pumpUntil([&] { return answers.order.size() == names.size() * (round + 1); });
        cache()->removeAllTextures();
    }
    EXPECT_EQ(answers.order.size(), names.size() * 5);
    drawFrame(); // what the frame let go of
    std::set<std::thread::id> threads;
    {
        // The set is copied out while the engine still exists, because removing the engine below
        // destroys it.
        std::lock_guard<std::mutex> guard(deaths->lock);
        threads = deaths->threads;
    }
    ScriptEngineManager::getInstance()->removeScriptEngine(); // and with it `deaths`
    // Comparing with the exact set also fails if no death was noted at all, so the test can't pass
    // merely because the engine was never told.
    EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
}

TEST_F(TextureLoadTest, LoadsBegunBeforeTheDirectorsSchedulerIsSwappedAreAnsweredAfterIt) {
    Answers answers;
    ASSERT_NE(cache()->addImage(file("quarters.png")), nullptr);
    cache()->addImageAsync(file("quarters.png"), answers.to("cached"));
    ASSERT_TRUE(picture::writePng(file("other.png"), 1, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3}));
    // One request can be answered from the cache and the other needs decoding, so both ways to an
    // answer are pending when the scheduler is replaced.
    cache()->addImageAsync(file("other.png"), answers.to("decoded"));
    auto* replacement = new Scheduler();
    director->setScheduler(replacement);
    // This gives up the reference from new, leaving the director as the owner.
    replacement->release();
    pumpUntil([&] { return answers.order.size() == 2; });
    EXPECT_EQ(answers.order, (std::vector<std::string>{"cached", "decoded"}));
    EXPECT_EQ(answers.widths, (std::map<std::string, int>{{"cached", 2}, {"decoded", 1}}));
}

TEST_F(TextureLoadTest, AnUpdateAnswersWithinTheDeliveryBudgetAndTheNextGoesOn) {
    const std::vector<std::string> names = {"a.png", "b.png", "c.png", "d.png"};
    for (const std::string& name : names) {
        ASSERT_TRUE(picture::writePng(file(name), 1, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3}));
        // With the pictures cached beforehand no decoding is waited for, so only the budget limits
        // how many answers an update gives.
        ASSERT_NE(cache()->addImage(file(name)), nullptr);
    }
    // No time at all: one answer an update.
    cache()->setDeliveryBudget(std::chrono::microseconds(0));
    Answers answers;
    for (const std::string& name : names) cache()->addImageAsync(file(name), answers.to(name));
    std::vector<size_t> answeredAfterEachUpdate;
    for (int update = 0; update < 5; ++update) {
        // The scheduler is updated directly instead of through a frame, so each step is exactly
        // one update.
        director->getScheduler()->update(0.0f);
        answeredAfterEachUpdate.push_back(answers.order.size());
    }
    // Even a budget of zero lets one answer through, so the queue always moves on. The fifth
    // update finds nothing left and the count stays at 4.
    EXPECT_EQ(answeredAfterEachUpdate, (std::vector<size_t>{1, 2, 3, 4, 4}));
    EXPECT_EQ(answers.order, names);
    // A budget that holds them all: one update answers every one.
    cache()->setDeliveryBudget(std::chrono::seconds(60));
    for (const std::string& name : names) cache()->addImageAsync(file(name), answers.to(name + " again"));
    director->getScheduler()->update(0.0f);
    EXPECT_EQ(answers.order.size(), names.size() * 2);
}

} // namespace
