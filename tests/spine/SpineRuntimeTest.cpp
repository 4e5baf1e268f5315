// The skeletal runtime on fixtures written here: a table of refused files,
// world transforms down a bone chain, curves, a cross-fade, the order of
// listener calls over two loops, and queued entries.
#include "spine/AnimationState.h"
#include "spine/Atlas.h"
#include "spine/Skeleton.h"
#include "spine/SkeletonDataCache.h"
#include "spine/SkeletonJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace spine;

namespace {

// Exercises the skeletal runtime on small JSON and atlas texts. Text goes through the atlas and
// skeleton readers into shared data; a skeleton built on that data is posed by an animation or an
// animation state, and its bones, slots and vertices are compared with fixed numbers. Refusal
// tests look for a part of the error text instead. World values are read after
// updateWorldTransform, and playback steps are an update followed by an apply.
const char* const kAtlasText = R"(
page.png
size: 32,16
format: RGBA8888
filter: Nearest,Nearest
repeat: none
red
  rotate: false
  xy: 0, 0
  size: 16, 16
  orig: 16, 16
  offset: 0, 0
  index: -1
green
  rotate: true
  xy: 16, 0
  size: 8, 16
  orig: 8, 16
  offset: 0, 0
  index: -1
)";

// The check is EXPECT because ASSERT returns without a value, which does not compile in a function
// that returns one.
std::shared_ptr<Atlas> fixtureAtlas() {
    std::string error;
    std::shared_ptr<Atlas> atlas = Atlas::parse(kAtlasText, nullptr, &error);
    EXPECT_TRUE(atlas) << error;
    return atlas;
}

std::shared_ptr<spSkeletonData> readFixture(const std::string& json, float scale = 1) {
    std::string error;
    std::shared_ptr<spSkeletonData> data = SkeletonJson::read(json, fixtureAtlas(), scale, &error);
    EXPECT_TRUE(data) << error;
    return data;
}

// The root comes on top of count, so manyBones(2) holds three bones: root, b0 and b1.
std::string manyBones(size_t count) {
    std::string json = R"({"bones":[{"name":"root"})";
    for (size_t i = 0; i < count; ++i) json += R"(,{"name":"b)" + std::to_string(i) + R"(","parent":"root"})";
    return json + "]}";
}

} // namespace

TEST(SpineFiles, MalformedSkeletonsAreRefusedWithTheirReason) {
    // Stops where the attachments of slot s belong, with three braces still open: the document,
    // skins and default. Each case that uses it adds the attachment map and closes these three as
    // well.
    const std::string skinned = R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root"}],"skins":{"default":{"s":)";
    struct Case {
        std::string json;
        std::string reason;
    };
    // Each reason is a part of the expected message. The mesh has three vertices, so index 3 is
    // the first out of range. The skinned vertex reads as one bone, number 7, then x, y and
    // weight, in a skeleton whose only bone is number 0.
    const std::vector<Case> cases = {
        {"{", "not JSON"},
        {"[]", "\"skeleton\" is not an object"},
        {R"({"bones":{}})", "\"bones\" is not an array"},
        {R"({"bones":[{"name":"root","x":"a"}]})", "\"x\" is not a number"},
        {R"({"bones":[{"x":1}]})", "\"name\" is missing"},
        {R"({"bones":[{"name":"root"},{"name":"a","parent":"nope"}]})", "unknown parent \"nope\""},
        {R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"nope"}]})", "unknown bone \"nope\""},
        {R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","color":"zz"}]})", "RRGGBBAA"},
        {R"({"bones":[{"name":"root"}],"skins":{"default":{"s":{}}}})", "unknown slot \"s\""},
        {skinned + R"({"red":{"type":"path"}}}}})", "unknown attachment type \"path\""},
        {skinned + R"({"blue":{}}}}})", "region \"blue\" is missing from the atlas"},
        {skinned + R"({"red":{"type":"mesh","vertices":[0,0,1,0,0,1],"uvs":[0,0,1,0,0,1],"triangles":[0,1,3]}}}}})",
         "vertex out of range"},
        {skinned + R"({"red":{"type":"skinnedmesh","vertices":[1,7,0,0,1],"uvs":[0,0],"triangles":[]}}}}})",
         "bone out of range"},
        {R"({"bones":[{"name":"root"}],"animations":{"a":{"bones":{"root":{"rotate":[{"time":1,"angle":0},{"time":0.5,"angle":1}]}}}}})",
         "keys are out of order"},
        {R"({"bones":[{"name":"root"}],"animations":{"a":{"bones":{"root":{"rotate":[{"time":0,"curve":[1,2]}]}}}}})",
         "\"curve\""},
        {R"({"animations":{"a":{"events":[{"time":0,"name":"boom"}]}}})", "unknown event \"boom\""},
        {manyBones(SkeletonJson::kMaxBones + 1), "\"bones\" has too many entries"},
    };
    for (const Case& test : cases) {
        std::string error;
        EXPECT_FALSE(SkeletonJson::read(test.json, fixtureAtlas(), 1, &error)) << test.json;
        EXPECT_NE(error.find(test.reason), std::string::npos) << test.json << " gave: " << error;
    }
}

TEST(SpineFiles, MalformedAtlasesAndMissingFilesAreRefused) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "no page"},
        {"size: 1,1\n", "a page image name is expected"},
        {"page.png\nsize: a,b\n", "bad value of \"size\""},
        {"page.png\nregion\n  xy: 1\n", "bad value of \"xy\""},
    };
    for (const auto& [text, reason] : cases) {
        std::string error;
        EXPECT_FALSE(Atlas::parse(text, nullptr, &error)) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << text << " gave: " << error;
    }
    std::string error;
    EXPECT_FALSE(Atlas::parse("page.png\n", [](AtlasPage&) { return false; }, &error));
    EXPECT_NE(error.find("does not load"), std::string::npos);
    EXPECT_FALSE(loadSkeletonData("no-such-skeleton.json", "no-such.atlas", 1));
    EXPECT_FALSE(loadSkeletonData("no-such-skeleton.json", "no-such.atlas", NAN));
}

TEST(SpineFiles, RegionsMapTheirCornersAndRotatedRegionsTurnTheirCoordinates) {
    auto data = readFixture(R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","attachment":"red"},
        {"name":"t","bone":"root","attachment":"green"}],
        "skins":{"default":{"s":{"red":{"width":40,"height":20,"x":5}},"t":{"green":{"width":8,"height":16}}}}})",
                            2);
    spSkeleton skeleton(data);
    skeleton.updateWorldTransform();
    std::vector<float> corners;
    const auto& red = dynamic_cast<const RegionAttachment&>(*skeleton.slots[0]->attachment);
    red.computeWorldVertices(skeleton, *skeleton.slots[0], corners);
    // Scale 2: 80 x 40 around (10, 0); bottom left, top left, top right, bottom right.
    EXPECT_EQ(corners, (std::vector<float>{-30, -20, -30, 20, 50, 20, 50, -20}));
    // Pairs follow the corner order above. Red fills 16 of 32 pixels across and 16 of 16 down, so
    // u runs from 0 to 0.5 and v from 0 to 1. v counts downwards on the page, which gives the
    // bottom corners v 1.
    EXPECT_EQ(red.uvs, (std::vector<float>{0, 1, 0, 0, 0.5f, 0, 0.5f, 1}));
    // Packed a quarter turn: 16 wide and 8 high on the page at (16, 0).
    const auto& green = dynamic_cast<const RegionAttachment&>(*skeleton.slots[1]->attachment);
    // u covers 16/32 to 32/32 and v covers 0/16 to 8/16. The turn puts the attachment's bottom
    // left corner at the page rectangle's bottom right, (1, 0.5).
    EXPECT_EQ(green.uvs, (std::vector<float>{1, 0.5f, 0.5f, 0.5f, 0.5f, 0, 1, 0}));
}

TEST(SpinePose, WorldTransformsFollowTheChainWithInheritFlagsAndFlips) {
    // Root stands at (10, 20) and turns by 90 degrees, so the 5 along x of a points up: (10, 25).
    // The scale 2 of a stretches the 3 of b to 6, giving (10, 31). With both inherit flags off, b
    // keeps its own rotation of 30 and scale of 1, yet its position still goes through its parent.
    auto data = readFixture(R"({"bones":[
        {"name":"root","x":10,"y":20,"rotation":90},
        {"name":"a","parent":"root","x":5,"scaleX":2},
        {"name":"b","parent":"a","x":3,"rotation":30,"inheritRotation":false,"inheritScale":false}]})");
    struct Case {
        int flipX, flipY;
        float aX, aY, bX, bY, bM00, bM11;
    };
    const float cos30 = std::cos(M_PI / 6);
    // A flip negates the world coordinate on its axis and the matching matrix entry, m00 for flipX
    // and m11 for flipY. World rotation and scale are the same in all three rows.
    const std::vector<Case> cases = {
        {0, 0, 10, 25, 10, 31, cos30, cos30},
        {1, 0, -10, 25, -10, 31, -cos30, cos30},
        {0, 1, 10, -25, 10, -31, cos30, -cos30},
    };
    for (const Case& test : cases) {
        spSkeleton skeleton(data);
        skeleton.flipX = test.flipX;
        skeleton.flipY = test.flipY;
        skeleton.updateWorldTransform();
        const spBone& a = *skeleton.findBone("a");
        const spBone& b = *skeleton.findBone("b");
        SCOPED_TRACE("flipX " + std::to_string(test.flipX) + " flipY " + std::to_string(test.flipY));
        EXPECT_NEAR(a.worldX, test.aX, 1e-4);
        EXPECT_NEAR(a.worldY, test.aY, 1e-4);
        EXPECT_NEAR(a.worldScaleX, 2, 1e-6);
        EXPECT_NEAR(a.worldRotation, 90, 1e-6);
        EXPECT_NEAR(b.worldX, test.bX, 1e-4);
        EXPECT_NEAR(b.worldY, test.bY, 1e-4);
        EXPECT_NEAR(b.worldRotation, 30, 1e-6);
        EXPECT_NEAR(b.worldScaleX, 1, 1e-6);
        EXPECT_NEAR(b.m00, test.bM00, 1e-4);
        EXPECT_NEAR(b.m11, test.bM11, 1e-4);
    }
}

TEST(SpinePose, CurvesEaseBetweenKeys) {
    struct Case {
        const char* name;
        float controls[4]; // all zero: linear; negative first: stepped
        float percent, value;
    };
    // percent is how far time has gone between two keys, value how far the property has. Stepped
    // still gives 0 at 0.99, as it holds the first key until the next. Control points on the
    // diagonal change nothing: 0.37 gives 0.37.
    const std::vector<Case> cases = {
        {"linear", {0, 0, 0, 0}, 0.25f, 0.25f},
        {"stepped", {-1, 0, 0, 0}, 0.99f, 0.0f},
        {"ease", {0.25f, 0.1f, 0.25f, 1}, 0.25f, 0.40851f},
        {"ease", {0.25f, 0.1f, 0.25f, 1}, 0.5f, 0.8024f},
        {"ease in", {0.42f, 0, 1, 1}, 0.75f, 0.62186f},
        {"ease in out", {0.5f, 0, 0.5f, 1}, 0.25f, 0.10589f},
        {"straight bezier", {0.3f, 0.3f, 0.7f, 0.7f}, 0.37f, 0.37f},
    };
    for (const Case& test : cases) {
        CurveTable curves(2);
        // At zero nothing is set, which checks that a new table is linear.
        if (test.controls[0] < 0) {
            curves.setStepped(0);
        } else if (test.controls[0] > 0) {
            curves.setBezier(0, test.controls[0], test.controls[1], test.controls[2], test.controls[3]);
        }
        EXPECT_NEAR(curves.curvePercent(0, test.percent), test.value, 1e-3) << test.name << " at " << test.percent;
    }
}

namespace {

// zero and ninety have a single key each, so they hold one angle. swing goes from 170 to -170,
// which is 20 degrees through 180 or 340 the other way. The event key in walk has no int of its
// own and takes 3 from the definition of step.
const char* const kAnimatedSkeleton = R"({"bones":[{"name":"root"}],
    "events":{"step":{"int":3}},
    "animations":{
      "zero":{"bones":{"root":{"rotate":[{"time":0,"angle":0}]}}},
      "ninety":{"bones":{"root":{"rotate":[{"time":0,"angle":90}]}}},
      "swing":{"bones":{"root":{"rotate":[{"time":0,"angle":170},{"time":1,"angle":-170}]}}},
      "walk":{"bones":{"root":{"rotate":[{"time":0,"angle":0},{"time":1,"angle":10}]}},
              "events":[{"time":0.5,"name":"step"}]},
      "short":{"bones":{"root":{"translate":[{"time":0,"x":0},{"time":1,"x":10}]}}}}})";

// Owns the data, a skeleton and a state, and writes down the listener calls in the order they
// come. The lambdas keep the address of this object, so a copied or moved Playback would still
// write to the old one.
struct Playback {
    std::shared_ptr<spSkeletonData> data = readFixture(kAnimatedSkeleton);
    // Members are initialised in the order of declaration, so data has to stay above the skeleton
    // that is built from it.
    spSkeleton skeleton{data};
    spAnimationState state;
    std::vector<std::string> heard;

    Playback() {
        state.listeners.start = [this](int track) { heard.push_back("start " + std::to_string(track)); };
        state.listeners.end = [this](int track) { heard.push_back("end " + std::to_string(track)); };
        state.listeners.complete = [this](int track, int count) {
            heard.push_back("complete " + std::to_string(track) + " " + std::to_string(count));
        };
        state.listeners.event = [this](int, spEvent* event) {
            heard.push_back("event " + event->data->name + " " + std::to_string(event->intValue));
        };
    }
    spAnimation* animation(const char* name) { return data->findAnimation(name); }
    void step(float delta) {
        state.update(delta);
        state.apply(skeleton);
    }
};

} // namespace

TEST(SpineState, RotationTakesTheShortWayAndMixesCrossFade) {
    Playback swing;
    swing.state.setAnimation(0, swing.animation("swing"), false);
    swing.step(0.5f);
    // Halfway along the short way is 170 + 10 = 180. The absolute value accepts -180 too, which is
    // the same angle; the long way would give 0.
    EXPECT_NEAR(std::fabs(swing.skeleton.bones[0]->rotation), 180, 1e-3);

    Playback mix;
    // The key is the pair of animations, from and to; the value is the length of the fade in
    // seconds.
    mix.state.mixes[{mix.animation("zero"), mix.animation("ninety")}] = 1.0f;
    mix.state.setAnimation(0, mix.animation("zero"), true);
    mix.step(0);
    mix.state.setAnimation(0, mix.animation("ninety"), true);
    // Half of the 1 second fade gives 0.5 x 90 = 45 degrees; the next half second completes it at
    // 90.
    mix.step(0.5f);
    EXPECT_NEAR(mix.skeleton.bones[0]->rotation, 45, 1e-3);
    EXPECT_NEAR(mix.state.getCurrent(0)->mixTime, 0.5f, 1e-6);
    ASSERT_TRUE(mix.state.getCurrent(0)->previous);
    mix.step(0.5f);
    EXPECT_NEAR(mix.skeleton.bones[0]->rotation, 90, 1e-3);
    EXPECT_FALSE(mix.state.getCurrent(0)->previous) << "the faded-out entry goes when the mix is done";
}

TEST(SpineState, ListenersHearEventsAndCompletedLoopsInOrder) {
    Playback walk;
    walk.state.setAnimation(0, walk.animation("walk"), true);
    // Nine steps make 2.25 seconds of a 1 second loop, so the key at 0.5 is crossed twice and the
    // loop ends twice.
    for (int i = 0; i < 9; ++i) walk.step(0.25f);
    walk.state.setAnimation(0, walk.animation("zero"), false);
    EXPECT_EQ(walk.heard, (std::vector<std::string>{"start 0", "event step 3", "complete 0 1", "event step 3",
                                                    "complete 0 2", "end 0", "start 0"}));

    // A step across the loop's end fires the key it crosses after the wrap.
    Playback jump;
    jump.state.setAnimation(0, jump.animation("walk"), true);
    jump.step(0.75f);
    // Time goes from 0.75 to 1.55, which is 0.55 into the second loop and past the key at 0.5. The
    // event of the new loop is heard before the completion of the old one.
    jump.step(0.8f);
    EXPECT_EQ(jump.heard, (std::vector<std::string>{"start 0", "event step 3", "event step 3", "complete 0 1"}));
}

TEST(SpineState, QueuedEntriesStartAfterTheirDelay) {
    struct Case {
        float delay;
        int stepsBeforeStart; // steps of 0.25 s
    };
    // short lasts 1 second. A delay of 0 waits for its end, -0.5 starts half a second before that
    // end, and 0.5 counts from the start of short. A step that lands exactly on the start time
    // does not switch yet: with delay 0, next still waits after four steps and the fifth brings it
    // in.
    for (const Case& test : {Case{0, 4}, Case{-0.5f, 2}, Case{0.5f, 2}}) {
        Playback queue;
        queue.state.setAnimation(0, queue.animation("short"), false);
        spTrackEntry* next = queue.state.addAnimation(0, queue.animation("walk"), false, test.delay);
        for (int i = 0; i < test.stepsBeforeStart; ++i) {
            queue.step(0.25f);
            EXPECT_NE(queue.state.getCurrent(0), next) << "delay " << test.delay << " step " << i;
        }
        queue.step(0.25f);
        EXPECT_EQ(queue.state.getCurrent(0), next) << "delay " << test.delay;
    }

    // On an empty track the entry starts at once; a finished entry with
    // nothing queued ends its track.
    Playback alone;
    spTrackEntry* entry = alone.state.addAnimation(1, alone.animation("short"), false, 0);
    EXPECT_EQ(alone.state.getCurrent(1), entry);
    for (int i = 0; i < 6; ++i) alone.step(0.25f);
    EXPECT_FALSE(alone.state.getCurrent(1));
    EXPECT_EQ(alone.heard, (std::vector<std::string>{"start 1", "complete 1 1", "end 1"}));
    // Track numbers stop below kMaxTracks, so the limit itself is refused with null.
    EXPECT_FALSE(alone.state.setAnimation(spAnimationState::kMaxTracks, alone.animation("short"), false));
}

TEST(SpineState, ListenersMayChangeTheTracksTheyAreCalledFrom) {
    // Each listener clears or replaces the very entry it is called for (the
    // sanitizers catch an entry used after it was let go of).
    Playback reentrant;
    spAnimationState& state = reentrant.state;
    // The event at 0.5 seconds replaces the entry that raised it. That ends the old entry, whose
    // listener clears all tracks while setAnimation is still running.
    state.listeners.event = [&](int track, spEvent*) { state.setAnimation(track, reentrant.animation("walk"), true); };
    state.listeners.end = [&](int) { state.clearTracks(); };
    state.listeners.complete = [&](int track, int) { state.clearTrack(track); };
    spTrackEntry* first = state.setAnimation(0, reentrant.animation("walk"), true);
    EXPECT_TRUE(first);
    for (int i = 0; i < 12; ++i) reentrant.step(0.25f);
    EXPECT_EQ(state.trackCount(), 0) << "the replaced entry's end cleared every track";

    state.listeners = {};
    state.listeners.start = [&](int track) { state.clearTrack(track); };
    // The start listener runs before setAnimation returns, so null tells the caller that there is
    // no entry left to hold. The same goes for addAnimation on an empty track.
    EXPECT_FALSE(state.setAnimation(2, reentrant.animation("walk"), true)) << "an entry its start let go of";
    EXPECT_FALSE(state.addAnimation(2, reentrant.animation("walk"), true, 0));
    EXPECT_FALSE(state.getCurrent(2));
}

TEST(SpineFiles, FeaturesOfLaterExportsAreSkippedAndNamed) {
    std::string error;
    std::string skipped;
    auto data = SkeletonJson::read(R"({"bones":[{"name":"root"}],"ik":[{"name":"leg"}],
        "animations":{"a":{"bones":{"root":{"flipX":[{"time":0,"x":true}],"rotate":[{"time":0,"angle":5}]}}}}})",
                                   nullptr, 1, &error, &skipped);
    ASSERT_TRUE(data) << error;
    // The ik list and the flipX timeline are left out without refusing the file, and the rotate
    // timeline beside flipX is still read.
    EXPECT_EQ(skipped, "ik, flipX");
    EXPECT_EQ(data->findAnimation("a")->timelines.size(), 1u);
}

TEST(SpinePose, SlotTimelinesSetColourAttachmentDrawOrderAndDeform) {
    // path picks the atlas region while the attachment keeps its own name, so r and r2 share red.
    // The last deform key skips 2 floats, then adds 4 and 6 to the x and y of the second vertex;
    // the key at 0 has no vertices and stands for no deform.
    auto data = readFixture(R"({"bones":[{"name":"root"}],
        "slots":[{"name":"a","bone":"root","attachment":"r"},{"name":"b","bone":"root","attachment":"m"}],
        "skins":{"default":{"a":{"r":{"path":"red"},"r2":{"path":"red"}},
                            "b":{"m":{"type":"mesh","path":"red","vertices":[0,0,10,0,0,10],"uvs":[0,0,1,0,0,1],
                                      "triangles":[0,1,2]}}}},
        "animations":{"all":{
          "slots":{"a":{"color":[{"time":0,"color":"ffffffff"},{"time":1,"color":"00000000"}],
                        "attachment":[{"time":0.5,"name":"r2"}]}},
          "draworder":[{"time":0.5,"offsets":[{"slot":"b","offset":-1}]}],
          "ffd":{"default":{"b":{"m":[{"time":0},{"time":1,"offset":2,"vertices":[4,6]}]}}}}}})");
    spSkeleton skeleton(data);
    // The -1 is the time before this one, ahead of the first keys. Halfway through, the colour has
    // gone from 1 to 0.5, and the keys at exactly 0.5 already apply.
    data->findAnimation("all")->apply(skeleton, -1, 0.5f, false, nullptr);
    skeleton.updateWorldTransform();
    const spSlot& a = *skeleton.findSlot("a");
    EXPECT_NEAR(a.r, 0.5f, 1e-6);
    EXPECT_NEAR(a.a, 0.5f, 1e-6);
    EXPECT_EQ(a.attachment->name, "r2");
    ASSERT_EQ(skeleton.drawOrder.size(), 2u);
    // An offset of -1 moves b from place 1 to place 0.
    EXPECT_EQ(skeleton.drawOrder[0]->data->name, "b");
    EXPECT_EQ(skeleton.drawOrder[1]->data->name, "a");
    const spSlot& b = *skeleton.findSlot("b");
    std::vector<float> vertices;
    dynamic_cast<const MeshAttachment&>(*b.attachment).computeWorldVertices(skeleton, b, vertices);
    // Half of the deform is added to the second vertex: (10, 0) + 0.5 x (4, 6) = (12, 3).
    EXPECT_EQ(vertices, (std::vector<float>{0, 0, 12, 3, 0, 10}));

    // The setup pose has to undo the order, the attachment and the deform, or they would carry
    // over into the next animation.
    skeleton.setToSetupPose();
    EXPECT_EQ(skeleton.drawOrder[0]->data->name, "a");
    EXPECT_EQ(skeleton.findSlot("a")->attachment->name, "r");
    EXPECT_TRUE(skeleton.findSlot("b")->attachmentVertices.empty());
}
