// The runtime launched over the script host: the waiting screen, its
// button and status line, and the search paths it gives scripts.
#include "FileServer.h"
#include "RuntimeHostFixture.h"
#include "VisibleArea.h"

#include "2d/Label.h"
#include "2d/Sprite.h"
#include "app/ServiceUpdates.h"
#include "app/ViewInput.h"
#include "base/Scheduler.h"
#include "files/FileUtils.h"

#include <gmock/gmock.h>

namespace {

using cocos2d::Vec2;

class RuntimeHostTest : public RuntimeHostFixture {
protected:
    void SetUp() override {
        RuntimeHostFixture::SetUp();
        // Counts its runs in a script global, so a test can tell a script that never ran ("none")
        // from one that ran once or twice.
        game.write("main.js", "entryRuns = (typeof entryRuns == 'number' ? entryRuns : 0) + 1;");
    }

    std::string entryRuns() { return eval("typeof entryRuns == 'number' ? String(entryRuns) : 'none'"); }

    static cocos2d::GLView* view() { return cocos2d::Director::getInstance()->getOpenGLView(); }

    // Sends touch 0 at a point of the window's frame, not of the design resolution, and then runs
    // one frame.
    static void touch(bool began, float x, float y) {
        const int id = 0;
        if (began) {
            view()->getInput().touchesBegan(1, &id, &x, &y);
        } else {
            view()->getInput().touchesEnded(1, &id, &x, &y);
        }
        frame();
    }
};

TEST_F(RuntimeHostTest, TheLandscapeScreenWaitsForItsButton) {
    launch(true);
    runtime::ConnectWaitLayer* layer = waitLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(view()->getDesignResolutionSize(), cocos2d::Size(1280, 800));
    EXPECT_EQ(view()->getResolutionPolicy(), cocos2d::ResolutionPolicy::EXACT_FIT);
    // The frame of 640 by 400 shows the design of 1280 by 800 at half size, so x 900 is touched at
    // 450. The height 400 becomes 200, the middle of the frame, and so is the same counted from
    // the top or the bottom.
    EXPECT_EQ(layer->getPlayButton()->getPosition(), Vec2(900, 400));
    EXPECT_EQ(entryRuns(), "none");
    const cocos2d::Rect version = layer->getVersionLabel()->getBoundingBox();
    // The label's width comes from its rendered text, so its right edge may miss the visible edge
    // by a fraction.
    EXPECT_NEAR(version.getMaxX(), runtime::VisibleArea::bounds().getMaxX(), 1.0f);
    EXPECT_EQ(version.getMinY(), runtime::VisibleArea::bounds().getMinY());
    EXPECT_EQ(layer->getStatusLabel()->getString(), "waiting for debugger to connect ...");
    // The button's centre is at (450, 200) of the 640 by 400 frame.
    touch(true, 450, 200);
    touch(false, 450, 200);
    // The script runs on the release, once for the whole touch.
    EXPECT_EQ(entryRuns(), "1");
    // Begun on the button and ended off it: nothing; begun off it: nothing.
    touch(true, 450, 200);
    touch(false, 20, 20);
    touch(true, 20, 20);
    touch(false, 450, 200);
    EXPECT_EQ(entryRuns(), "1");
}

TEST_F(RuntimeHostTest, ThePortraitScreenHasItsOwnPlaces) {
    // The frame is turned before the launch, which sets the design resolution for it. At a fixed
    // height of 1280 the scale is 640 / 1280 = 0.5, and the width of 400 shows 800.
    cocos2d::Director::getInstance()->getOpenGLView()->setFrameSize(400, 640);
    launch(false);
    runtime::ConnectWaitLayer* layer = waitLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(view()->getDesignResolutionSize(), cocos2d::Size(800, 1280));
    EXPECT_EQ(view()->getResolutionPolicy(), cocos2d::ResolutionPolicy::FIXED_HEIGHT);
    EXPECT_EQ(layer->getPlayButton()->getPosition(), Vec2(400, 500));
    EXPECT_NEAR(layer->getVersionLabel()->getBoundingBox().getMaxX(), runtime::VisibleArea::bounds().getMaxX(), 1.0f);
}

TEST_F(RuntimeHostTest, TheStatusLineShowsTheUpload) {
    launch();
    LoopbackClient client(runtime::FileServer::instance()->boundPort());
    ASSERT_TRUE(client.send(uploadFrame({"scripts/app.js", 1, 1, "log('app');"})));
    ASSERT_TRUE(readReply(client));
    cocos2d::Label* status = waitLayer()->getStatusLabel();
    // The reply can arrive before the label changes, which happens while frames run, so up to 100
    // frames are allowed for it.
    for (int i = 0; i < 100 && status->getString() != "scripts/app.js"; ++i) frame();
    EXPECT_EQ(status->getString(), "scripts/app.js");
}

TEST_F(RuntimeHostTest, FileTimesAreSavedEveryFiveSeconds) {
    launch();
    runtime::FileServer* server = runtime::FileServer::instance();
    LoopbackClient client(server->boundPort());
    UploadPart part{"saved.js", 1, 1, "s"};
    part.mtime = 77;
    ASSERT_TRUE(client.send(uploadFrame(part)));
    ASSERT_TRUE(readReply(client));
    cocos2d::Scheduler* scheduler = cocos2d::Director::getInstance()->getScheduler();
    EXPECT_TRUE(cocos2d::ServiceUpdates::isScheduled(server));
    // One step of 5.1 seconds passes the interval without the test having to wait.
    scheduler->update(5.1f);
    EXPECT_EQ(cocos2d::FileUtils::getInstance()->getStringFromFile(server->fileInfoPath()), R"({"saved.js":"77"})");
}

TEST_F(RuntimeHostTest, FileTimesAreStillSavedOnASchedulerAScriptSwappedIn) {
    launch();
    runtime::FileServer* server = runtime::FileServer::instance();
    cocos2d::Scheduler* left = cocos2d::Director::getInstance()->getScheduler();
    // Setting another scheduler makes the director release this one; the extra reference keeps it
    // alive for the update below.
    left->retain();
    auto* swapped = new cocos2d::Scheduler();
    cocos2d::Director::getInstance()->setScheduler(swapped);
    // The director holds its own reference now, so the one from new is given up.
    swapped->release();
    LoopbackClient client(server->boundPort());
    UploadPart part{"later.js", 1, 1, "s"};
    part.mtime = 78;
    ASSERT_TRUE(client.send(uploadFrame(part)));
    ASSERT_TRUE(readReply(client));
    // The old scheduler steps first, while no record exists: a save still tied to it would create
    // the file before the new scheduler has run.
    left->update(5.1f);
    EXPECT_FALSE(cocos2d::FileUtils::getInstance()->isFileExist(server->fileInfoPath())) << "the old scheduler saves";
    swapped->update(5.1f);
    EXPECT_EQ(cocos2d::FileUtils::getInstance()->getStringFromFile(server->fileInfoPath()), R"({"later.js":"78"})");
    left->release();
}

TEST_F(RuntimeHostTest, TheUploadFolderAndProjectRootLeadTheSearchPaths) {
    launch();
    const std::string root = runtime::executableDirectory() + "/../../";
    EXPECT_EQ(runtime::projectRootPath(), root);
    const std::vector<std::string>& paths = cocos2d::FileUtils::getInstance()->getSearchPaths();
    // Must stop the test here, as the indexes below would otherwise read past the end.
    ASSERT_GE(paths.size(), 3u);
    EXPECT_EQ(paths[0], runtime::FileServer::instance()->writablePath());
    EXPECT_EQ(paths[1], root);
    EXPECT_EQ(paths[2], game.path() + "/");
}

TEST_F(RuntimeHostTest, ScriptSearchPathsReachTheUploadFolderAndTheProjectRoot) {
    launch();
    const std::string upload = runtime::FileServer::instance()->writablePath();
    const std::string root = runtime::projectRootPath();
    cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
    const std::string start = files->getDefaultResourceRootPath();

    eval("cc.FileUtils.getInstance().setSearchPaths(['res', '/abs'])");
    // The relative "res" is looked up under the default root first, then the project root, then
    // the upload folder. "/abs" appears once, with a slash added, and the default root itself
    // closes the list.
    EXPECT_EQ(files->getSearchPaths(),
              (std::vector<std::string>{start + "res/", "/abs/", root + "res/", upload + "res/", start}));

    // An empty list leaves the default root alone, so the next result shows what addSearchPath
    // adds: "src/" under the upload folder and then under the project root, the reverse of the
    // order above.
    eval("cc.FileUtils.getInstance().setSearchPaths([])");
    eval("cc.FileUtils.getInstance().addSearchPath('src')");
    EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{start, upload + "src/", root + "src/"}));
    eval("cc.FileUtils.getInstance().addSearchPath('/abs/only', true)");
    // Still 3 entries: the absolute path adds none, even with the second argument true.
    EXPECT_EQ(files->getSearchPaths().size(), 3u);

    // These scripts give 'none' when nothing is thrown, so a missing error fails the comparison
    // instead of passing unseen.
    EXPECT_EQ(eval("try { cc.FileUtils.getInstance().addSearchPath('a', true, 3); 'none' } catch (e) { e.message }"),
              "cocos2dx_FileUtils_addSearchPath : wrong number of arguments: 3, was expecting 1");
    EXPECT_EQ(eval("try { cc.FileUtils.getInstance().setSearchPaths(); 'none' } catch (e) { e.message }"),
              "js_cocos2dx_FileUtils_setSearchPaths : wrong number of arguments: 0, was expecting 1");
    // A plain object has no native object behind it, so the call must end in an error before it
    // uses one.
    EXPECT_EQ(eval("try { cc.FileUtils.prototype.addSearchPath.call({}, 'a'); 'none' } catch (e) { e.message }"),
              "cocos2dx_FileUtils_addSearchPath : Invalid Native Object");
    // The valid first element does not save the list: the number after it makes the whole call
    // fail.
    EXPECT_EQ(eval("try { cc.FileUtils.getInstance().setSearchPaths(['a', 1]); 'none' } catch (e) { e.message }"),
              "not supported type in array");
}

} // namespace
