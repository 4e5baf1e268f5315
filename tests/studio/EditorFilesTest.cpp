// What the studio module reads from the editor's JSON: the UI action lists
// of the action manager, played on the nodes they name, and the flat
// attribute files of ComAttribute. Malformed input adds nothing.
#include "TempFolder.h"

#include "actions/ActionInstant.h"
#include "actions/ActionManager.h"
#include "app/Director.h"
#include "base/AutoreleasePool.h"
#include "files/FileUtils.h"
#include "studio/ActionManagerEx.h"
#include "studio/ComAttribute.h"
#include "studio/ActionTimeline.h"
#include "studio/ObjectExtensionData.h"
#include "studio/TimelineFileReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using cocostudio::ActionManagerEx;
using cocostudio::ActionObject;

// Both lists name tag 12, which SetUp gives to flyer. Fly lasts one second, its last frameid of 10
// times its unittime of 0.1, while Spin gives no unittime at all. The nested "extra" member is one
// the reader has to get past.
constexpr const char* flyList = R"({"actionlist": [
  {"name": "Fly", "loop": false, "unittime": 0.1, "extra": [1, {"a": 2}],
   "actionnodelist": [
     {"ActionTag": 12, "actionframelist": [
       {"frameid": 0, "positionx": 0, "positiony": 5, "opacity": 255, "colorr": 255, "colorg": 255, "colorb": 255},
       {"frameid": 10, "positionx": 100, "positiony": 5, "opacity": 55, "colorr": 0, "colorg": 255, "colorb": 0,
        "visible": false}]}]},
  {"name": "Spin", "loop": true, "actionnodelist": [
     {"ActionTag": 12, "actionframelist": [
       {"frameid": 0, "rotation": 0, "tweenType": 5}, {"frameid": 4, "rotation": 90}]}]}]})";

class UiActions : public ::testing::Test {
protected:
    void SetUp() override {
        root = cocos2d::Node::create();
        // create returns an autoreleased node; this reference keeps root, and flyer as its child,
        // until TearDown gives it back.
        root->retain();
        flyer = cocos2d::Node::create();
        auto* extension = cocostudio::ObjectExtensionData::create();
        extension->setActionTag(12);
        flyer->setUserObject(extension);
        root->addChild(flyer);
        // Actions added to a node that is not running stay paused, so without this advance would
        // move nothing.
        root->onEnter();
    }
    void TearDown() override {
        // The manager goes first, while the nodes its actions play on still exist. cleanup then
        // stops the actions left on root and its child, and clearing the pool drops the references
        // create left there.
        ActionManagerEx::destroyInstance();
        root->onExit();
        root->cleanup();
        root->release();
        cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    }

    static void advance(float seconds, int steps) {
        for (int i = 0; i < steps; ++i) cocos2d::Director::getInstance()->getActionManager()->update(seconds / steps);
    }

    cocos2d::Node* root = nullptr;
    cocos2d::Node* flyer = nullptr;
};

TEST_F(UiActions, AnActionListMovesItsNodeAndThenCallsBack) {
    ActionManagerEx* manager = ActionManagerEx::getInstance();
    ASSERT_TRUE(manager->initWithJsonText("ui/Menu.json", flyList, root));
    // The list was loaded as ui/Menu.json, is looked up here as other/Menu.json and is played
    // below as plain Menu.json: the folder plays no part in the key.
    ActionObject* fly = manager->getActionByName("other/Menu.json", "Fly");
    ASSERT_NE(fly, nullptr);
    EXPECT_FLOAT_EQ(fly->getTotalTime(), 1.0f);
    int done = 0;
    manager->playActionByName("Menu.json", "Fly", cocos2d::CallFunc::create([&done] { ++done; }));
    EXPECT_TRUE(fly->isPlaying());
    // An interval's first step counts no time: six steps of 0.1 s are 0.5 s.
    advance(0.6f, 6);
    EXPECT_NEAR(flyer->getPositionX(), 50.0f, 0.01f);
    EXPECT_FLOAT_EQ(flyer->getPositionY(), 5.0f);
    EXPECT_EQ(done, 0);
    // Twelve steps have now run, of which eleven count: 1.1 s is past the end at 1.0 s, so the
    // last frame's values stand and the callback has come once.
    advance(0.6f, 6);
    EXPECT_FLOAT_EQ(flyer->getPositionX(), 100.0f);
    EXPECT_EQ(flyer->getOpacity(), 55);
    EXPECT_EQ(flyer->getColor(), cocos2d::Color3B(0, 255, 0));
    EXPECT_FALSE(flyer->isVisible());
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(fly->isPlaying());
}

TEST_F(UiActions, ALoopPlaysUntilStoppedAndATimeSetsTheNodesAtOnce) {
    ActionManagerEx* manager = ActionManagerEx::getInstance();
    ASSERT_TRUE(manager->initWithJsonText("Menu.json", flyList, root));
    ActionObject* spin = manager->playActionByName("Menu.json", "Spin");
    ASSERT_NE(spin, nullptr);
    advance(1.0f, 10);
    EXPECT_TRUE(spin->isPlaying());
    manager->stopActionByName("Menu.json", "Spin");
    EXPECT_FALSE(spin->isPlaying());
    // Spin names no unit time, so the angle at which it stops is recorded and compared, not
    // written as a number.
    const float stopped = flyer->getRotation();
    advance(0.3f, 3);
    EXPECT_FLOAT_EQ(flyer->getRotation(), stopped);
    ActionObject* fly = manager->getActionByName("Menu.json", "Fly");
    // No step of the action manager follows, so the call itself writes the node: 0.5 s of 1.0 s is
    // halfway from x 0 to x 100.
    fly->updateToFrameByTime(0.5f);
    EXPECT_FLOAT_EQ(flyer->getPositionX(), 50.0f);
}

// One node's list of 100,000 frames, given in frame order and last frame
// first: read in frame order, then played and set to a time through nesting
// far shallower than the list is long.
std::string uiActionListOfFrames(int frames, bool reversed) {
    // Each frame's positionx equals its frameid, so the node's position tells directly which frame
    // the action has reached.
    std::string list = R"({"actionlist": [{"name": "Long", "unittime": 0.01, "actionnodelist": [)"
                       R"({"ActionTag": 12, "actionframelist": [)";
    for (int i = 0; i < frames; ++i) {
        const std::string index = std::to_string(reversed ? frames - 1 - i : i);
        if (i > 0) list += ", ";
        list += "{\"frameid\": " + index + ", \"positionx\": " + index + ", \"positiony\": 0}";
    }
    return list + "]}]}]}";
}

TEST_F(UiActions, ANodeWithAHundredThousandFramesPlaysAndIsSetToATime) {
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "last frame first" : "in frame order");
        ActionManagerEx* manager = ActionManagerEx::getInstance();
        ASSERT_TRUE(manager->initWithJsonText("Long.json", uiActionListOfFrames(100000, reversed), root));
        ActionObject* playing = manager->playActionByName("Long.json", "Long");
        ASSERT_NE(playing, nullptr);
        EXPECT_NEAR(playing->getTotalTime(), 999.99f, 0.01f);
        // Two steps of 500 s, the first of which counts no time, so 500 s have passed: at 0.01 s a
        // frame that is frame 50000. The next pair brings the total to 1500 s, past the end at
        // 999.99 s.
        advance(1000.0f, 2);
        EXPECT_NEAR(flyer->getPositionX(), 50000.0f, 1.0f);
        advance(1000.0f, 2);
        EXPECT_FLOAT_EQ(flyer->getPositionX(), 99999.0f);
        EXPECT_FALSE(playing->isPlaying());
        playing->updateToFrameByTime(250.0f);
        EXPECT_NEAR(flyer->getPositionX(), 25000.0f, 1.0f);
        // Drops the loaded list, so the second pass reads its own text into a fresh manager.
        ActionManagerEx::destroyInstance();
    }
}

TEST_F(UiActions, AMalformedOrDeepListAddsNothing) {
    ActionManagerEx* manager = ActionManagerEx::getInstance();
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // In order: a negative frameid; a good Fly followed by an entry whose name is a number; a
    // unittime of 0; an opacity over 255; an object where the list belongs; an array at the top;
    // text cut short; and nesting 100,000 deep, inside actionlist and alone. The second case shows
    // that one bad entry refuses the whole list, good entries included.
    const std::string cases[] = {
        "{\"actionlist\": [{\"name\": \"Fly\", \"actionnodelist\": [{\"ActionTag\": 12, "
        "\"actionframelist\": [{\"frameid\": -1}]}]}]}",
        "{\"actionlist\": [{\"name\": \"Fly\"}, {\"name\": 5}]}",
        "{\"actionlist\": [{\"name\": \"Fly\", \"unittime\": 0}]}",
        "{\"actionlist\": [{\"name\": \"Fly\", \"actionnodelist\": [{\"actionframelist\": "
        "[{\"frameid\": 1, \"opacity\": 300}]}]}]}",
        "{\"actionlist\": {}}",
        "[1, 2]",
        "{\"actionlist\": [",
        "{\"actionlist\": " + deep + "}",
        deep,
    };
    for (const std::string& text : cases) {
        EXPECT_FALSE(manager->initWithJsonText("Bad.json", text, root)) << text.substr(0, 80);
        EXPECT_EQ(manager->getActionByName("Bad.json", "Fly"), nullptr);
    }
    EXPECT_TRUE(manager->initWithJsonText("Empty.json", "{}", root));
}

// Tag 3 belongs to box, so all three timelines aim at it. Its own x of 5 and opacity of 128 are
// there to be overwritten. The timeline with the made-up frame type still counts among the three.
constexpr const char* sceneFile = R"({"nodeTree": {"classname": "Node", "options": {"name": "root"},
  "children": [{"classname": "Node", "options": {"name": "box", "actionTag": 3, "x": 5, "opacity": 128},
                "children": [{"options": {"name": "inner", "tag": 9}}]}]},
  "action": {"duration": 20, "speed": 2, "timelines": [
    {"frameType": "PositionFrame", "actionTag": 3,
     "frames": [{"frameIndex": 0, "x": 0, "y": 0}, {"frameIndex": 20, "x": 200, "y": 10, "extra": 1}]},
    {"frameType": "AlphaFrame", "actionTag": 3, "frames": [{"frameIndex": 0, "alpha": 10, "tween": false}]},
    {"frameType": "SomethingElse", "actionTag": 3, "frames": [{"frameIndex": 0}]}]}})";

TEST(SceneFiles, ATreeAndItsTimelinesAreReadAndBoundByTag) {
    cocos2d::Node* tree = nullptr;
    cocostudio::timeline::ActionTimeline* action = nullptr;
    std::string error;
    ASSERT_TRUE(cocostudio::timeline::readTimelineFile(sceneFile, &tree, &action, &error)) << error;
    cocos2d::Node* box = tree->getChildByName("box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getChildByTag(9)->getName(), "inner");
    EXPECT_EQ(action->getDuration(), 20);
    EXPECT_FLOAT_EQ(action->getTimeSpeed(), 2.0f);
    ASSERT_EQ(action->getTimelines().size(), 3u);
    // The frame is set before the action has a target. Once bound, box stands at frame 10 of 20,
    // so x is 200 * 10 / 20 = 100; its opacity is 10 because the only alpha frame, at 0, holds
    // from there on.
    action->gotoFrameAndPause(10);
    action->startWithTarget(tree);
    EXPECT_FLOAT_EQ(box->getPositionX(), 100.0f);
    EXPECT_EQ(box->getOpacity(), 10);
    const std::string bad[] = {
        "[]",
        "{\"action\": {}}",
        "{\"nodeTree\": {\"options\": {\"x\": \"left\"}}}",
        "{\"nodeTree\": {}, \"action\": {\"timelines\": [{\"frameType\": \"AlphaFrame\", "
        "\"frames\": [{\"alpha\": 256}]}]}}",
        "{\"nodeTree\": {}, \"action\": {\"timelines\": [{\"frameType\": \"PositionFrame\", "
        "\"frames\": [{\"frameIndex\": -2}]}]}}",
        "{\"nodeTree\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
    };
    for (const std::string& text : bad) {
        EXPECT_FALSE(cocostudio::timeline::readTimelineFile(text, &tree, &action, &error)) << text.substr(0, 80);
        EXPECT_FALSE(error.empty());
    }
    cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
}

// Puts the temporary folder on the search path, so parse finds files by bare name. FileUtils is
// shared, so TearDown empties the paths again before folder itself is destroyed.
class AttributeFiles : public ::testing::Test {
protected:
    void SetUp() override { cocos2d::FileUtils::getInstance()->setSearchPaths({folder.path()}); }
    void TearDown() override {
        cocos2d::FileUtils::getInstance()->setSearchPaths({});
        cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    TempFolder folder;
};

TEST_F(AttributeFiles, AFlatObjectRoundTripsAndABadFileStoresNothing) {
    folder.write("hero.json",
                 R"({"level": 7, "speed": 2.5, "boss": true, "name": "Ann", "bag": {"gold": 1}, "none": null})");
    auto* attributes = cocostudio::ComAttribute::create();
    ASSERT_TRUE(attributes->parse("hero.json"));
    EXPECT_EQ(attributes->getInt("level"), 7);
    EXPECT_FLOAT_EQ(attributes->getFloat("speed"), 2.5f);
    EXPECT_TRUE(attributes->getBool("boss"));
    EXPECT_EQ(attributes->getString("name"), "Ann");
    EXPECT_EQ(attributes->getInt("bag", -1), -1);
    EXPECT_EQ(attributes->getString("none", "x"), "x");
    folder.write("list.json", "[1, 2]");
    folder.write("broken.json", "{\"level\": 8,");
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    folder.write("deep.json", deep);
    folder.write("nested.json", "{\"a\": " + deep + ", \"b\": 3}");
    for (const char* bad : {"list.json", "broken.json", "deep.json", "missing.json"}) {
        EXPECT_FALSE(attributes->parse(bad)) << bad;
    }
    // broken.json gives level 8 before it breaks off, so a level still at 7 shows that a failed
    // parse neither stores the part it had read nor clears earlier values.
    EXPECT_EQ(attributes->getInt("level"), 7);
    // Here the deep nesting is only the value of one member of an object, so the file is accepted:
    // a is passed over and b, which comes after it, is still read.
    EXPECT_TRUE(attributes->parse("nested.json"));
    EXPECT_EQ(attributes->getInt("b"), 3);
    EXPECT_EQ(attributes->getInt("a", -1), -1);
    attributes->setInt("level", 9);
    attributes->setString("title", "12");
    EXPECT_EQ(attributes->getInt("title"), 12);
    EXPECT_EQ(attributes->getString("level"), "9");
}

} // namespace
