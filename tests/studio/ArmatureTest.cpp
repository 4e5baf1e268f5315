// The armature module in the engine alone: the two file forms load the same
// records, malformed files load nothing, and movements tween, ease, blend,
// loop and report their events frame by frame.
#include "base/AutoreleasePool.h"
#include "studio/ArmatureTypes.h"
#include "studio/armature/ArmatureFileReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace cocostudio;

// At a speed scale of 1, one update of this length moves a movement on by exactly one frame, so
// the tests can count in frames.
constexpr float armatureFrame = 1.0f / 60.0f;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string here, with no error of its own.
std::string fixtureText(const std::string& name) {
    std::ifstream file(std::string(ARMATURE_FIXTURES) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

ArmatureFileContent readFixture(const std::string& name) {
    ArmatureFileContent content;
    std::string error;
    // This has to be an EXPECT: an ASSERT returns without a value, which a function returning the
    // content cannot do. A failed load is reported and the test goes on with what there is.
    EXPECT_TRUE(readArmatureFile(fixtureText(name), armatureFileFormatOf(name), &content, &error)) << error;
    return content;
}

// An armature file of `bones` bones, each but the first hanging under the one before.
std::string boneChainFile(int bones) {
    // The text opens with b0 complete, so a count of 2 gives b0 and then b1 under b0. Parents are
    // written before their children because the reader refuses the other order.
    std::string text = R"({"armature_data": [{"name": "chain", "bone_data": [{"name": "b0"})";
    for (int i = 1; i < bones; ++i) {
        text += R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": "b)" + std::to_string(i - 1) + "\"}";
    }
    return text + "]}]}";
}

// Every value a record holds, as text, to compare two loads.
std::string describe(const BaseData& d) {
    char text[200];
    // Rounding to a few decimals keeps tiny differences in parsing from showing up as differences
    // between records. A text longer than the buffer is cut, never written past its end.
    std::snprintf(text, sizeof text, "(%.3f %.3f z%d k%.4f/%.4f s%.2f/%.2f c%d:%d,%d,%d,%d)", d.x, d.y, d.zOrder,
                  d.skewX, d.skewY, d.scaleX, d.scaleY, d.isUseColorInfo, d.a, d.r, d.g, d.b);
    return text;
}

// Records are written in list order, so two loads with the same records in another order do not
// compare equal. The sheets are not part of the text.
std::string describe(const ArmatureFileContent& content) {
    std::ostringstream out;
    for (ArmatureData* armature : content.armatures) {
        out << "armature " << armature->name << "\n";
        for (BoneData* bone : armature->boneList) {
            out << " bone " << bone->name << " <" << bone->parentName << "> " << describe(bone->pose) << "\n";
            for (DisplayData* display : bone->displayDataList) {
                out << "  display " << display->displayName << " " << display->displayType << " "
                    << describe(display->skinData) << "\n";
            }
        }
    }
    for (AnimationData* animation : content.animations) {
        out << "animation " << animation->name << "\n";
        for (const std::string& name : animation->movementNames) {
            MovementData* m = animation->getMovement(name);
            out << " movement " << name << " dr" << m->duration << " to" << m->durationTo << " tw"
                << m->durationTween << " lp" << m->loop << " e" << m->tweenEasing << " sc" << m->scale << "\n";
            // Tracks are looked up by bone name, so the names are listed here. A movement without
            // a track for one of them writes nothing for it, and a track found in just one of the
            // two loads still makes the texts differ.
            for (const std::string& boneName : {"body", "arm"}) {
                MovementBoneData* bone = m->getMovementBoneData(boneName);
                if (!bone) continue;
                out << "  bone " << boneName << " dr" << bone->duration << "\n";
                for (FrameData* f : bone->frameList) {
                    out << "   frame " << f->frameID << " d" << f->duration << " i" << f->displayIndex << " e"
                        << f->tweenEasing << " '" << f->strEvent << "' " << describe(*f) << "\n";
                }
            }
        }
    }
    for (TextureData* texture : content.textures) {
        out << "texture " << texture->name << " " << texture->width << "x" << texture->height << " "
            << texture->pivotX << "," << texture->pivotY << "\n";
        for (ContourData* contour : texture->contourDataList) {
            for (const cocos2d::Vec2& v : contour->vertexList) out << "  " << v.x << "," << v.y << "\n";
        }
    }
    return out.str();
}

TEST(ArmatureFiles, TheJsonAndXmlFormsOfOneArmatureLoadTheSameRecords) {
    const ArmatureFileContent json = readFixture("hero.ExportJson");
    const ArmatureFileContent xml = readFixture("hero.xml");
    const std::string loaded = describe(json);
    EXPECT_EQ(loaded, describe(xml));
    // Spot checks that the comparison is of real content.
    EXPECT_NE(loaded.find("bone arm <body> (0.000 20.000 z1"), std::string::npos) << loaded;
    // The angle is in radians: 0.7854 is 45 degrees. The text searched for stops after the skew,
    // so scale and colour are not checked by this line.
    EXPECT_NE(loaded.find("frame 5 d5 i0 e0 'hit' (0.000 0.000 z0 k0.7854/0.7854"), std::string::npos) << loaded;
    // The first number after the colon is the opacity, here 55, followed by the three colours.
    EXPECT_NE(loaded.find("frame 10 d1 i1 e0 '' (0.000 100.000 z0 k0.0000/0.0000 s1.00/1.00 c1:55,255,255,255)"),
              std::string::npos)
        << loaded;
    // An ASSERT, because the next line reads the first element.
    ASSERT_EQ(json.sheets.size(), 1u);
    EXPECT_EQ(json.sheets[0], std::make_pair(std::string("hero0.plist"), std::string("hero0.png")));
}

TEST(ArmatureFiles, MalformedFilesLoadNothing) {
    struct Case {
        const char* what;
        ArmatureFileFormat format;
        std::string text;
    };
    // A parser that recurses for each bracket could run out of stack on this depth; the reader has
    // to come back with an error instead.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Each text breaks one rule of the form. "Frames out of order" has frame 5 before frame 2, and
    // "frame past the movement" puts frame 9 in a movement 3 long. The display case needs both
    // sections, since the frame asks for display 3 of a bone whose single display is at index 0.
    // The chain has one bone more than the longest one that loads, which is tested further down.
    const std::vector<Case> cases = {
        {"not JSON", ArmatureFileFormat::Json, "{\"armature_data\": ["},
        {"deep nesting", ArmatureFileFormat::Json, deep},
        {"not an object", ArmatureFileFormat::Json, "[1, 2]"},
        {"unknown parent", ArmatureFileFormat::Json,
         R"({"armature_data": [{"name": "a", "bone_data": [{"name": "b", "parent": "nobody"}]}]})"},
        {"parent after child", ArmatureFileFormat::Json,
         R"({"armature_data": [{"name": "a", "bone_data": [{"name": "b", "parent": "c"}, {"name": "c"}]}]})"},
        {"frames out of order", ArmatureFileFormat::Json,
         R"({"animation_data": [{"name": "a", "mov_data": [{"name": "m", "dr": 10, "mov_bone_data": [
             {"name": "b", "frame_data": [{"fi": 5}, {"fi": 2}]}]}]}]})"},
        {"frame past the movement", ArmatureFileFormat::Json,
         R"({"animation_data": [{"name": "a", "mov_data": [{"name": "m", "dr": 3, "mov_bone_data": [
             {"name": "b", "frame_data": [{"fi": 0}, {"fi": 9}]}]}]}]})"},
        {"display the bone lacks", ArmatureFileFormat::Json,
         R"({"armature_data": [{"name": "a", "bone_data": [{"name": "b", "display_data": [{"name": "x.png"}]}]}],
             "animation_data": [{"name": "a", "mov_data": [{"name": "m", "dr": 2, "mov_bone_data": [
             {"name": "b", "frame_data": [{"fi": 0, "dI": 3}]}]}]}]})"},
        {"not XML", ArmatureFileFormat::Xml, "<skeleton><armatures>"},
        {"no skeleton", ArmatureFileFormat::Xml, "<other/>"},
        {"a bone past the deepest level", ArmatureFileFormat::Json, boneChainFile(maxArmatureBoneDepth + 2)},
        {"XML unknown parent", ArmatureFileFormat::Xml,
         R"(<skeleton><armatures><armature name="a"><b name="b" parent="z"/></armature></armatures></skeleton>)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArmatureFileContent content;
        std::string error;
        EXPECT_FALSE(readArmatureFile(c.text, c.format, &content, &error));
        EXPECT_FALSE(error.empty());
        // Holds for late failures too: in the display case the armature section is sound by
        // itself, yet it must not be left in the content.
        EXPECT_TRUE(content.armatures.empty() && content.animations.empty() && content.textures.empty());
    }
}

// Plays the hero armature with its movements and writes down the events it reports. In "wave" the
// arm turns evenly from 0 to 90 degrees over 10 frames, 9 degrees a frame, and most of the
// expected angles follow from that.
class ArmaturePlay : public ::testing::Test {
protected:
    void SetUp() override {
        content = readFixture("hero.ExportJson");
        // The manager is one instance shared by the whole process. The records go in under the tag
        // "test" so that TearDown can take out just these, and they must be in before the armature
        // is created by name.
        ArmatureDataManager* manager = ArmatureDataManager::getInstance();
        for (ArmatureData* a : content.armatures) manager->addArmatureData(a->name, a, "test");
        for (AnimationData* a : content.animations) manager->addAnimationData(a->name, a, "test");
        for (TextureData* t : content.textures) manager->addTextureData(t->name, t, "test");
        armature = Armature::create("hero");
        ASSERT_NE(armature, nullptr);
        // Objects from create belong to the autorelease pool, which these tests clear by hand;
        // without this reference the armature would go with it.
        armature->retain();
        arm = armature->getBone("arm");
        armature->getAnimation()->setMovementEventCallFunc(
            [this](Armature*, MovementEventType type, const std::string& id) {
                // The type is written as its number: 0 for a start, 1 for completion, 2 for the
                // end of a loop.
                movementEvents.push_back(std::to_string(type) + " " + id);
            });
        armature->getAnimation()->setFrameEventCallFunc([this](Bone* bone, const std::string& name, int a, int b) {
            frameEvents.push_back(bone->getName() + " " + name + " " + std::to_string(a) + " " + std::to_string(b));
        });
    }
    void TearDown() override {
        armature->release();
        // The armature is let go first and the records it was built from afterwards. No main loop
        // runs here to drain the pool, so it is cleared by hand to keep objects from piling up
        // across tests.
        ArmatureDataManager::getInstance()->removeArmatureFileInfo("test");
        cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    void frames(int count) {
        // Many small updates rather than one long one, so that each frame is passed in its own
        // update as in a running game.
        for (int i = 0; i < count; ++i) armature->update(armatureFrame);
    }
    // The arm's turn in the armature's space, in degrees.
    float armDegrees() const {
        const cocos2d::AffineTransform& t = arm->getNodeToArmatureAffine();
        // The arctangent is in radians and 57.29578 is 180 / pi, so the result lies between -180
        // and 180.
        return std::atan2(t.b, t.a) * 57.29578f;
    }

    ArmatureFileContent content;
    Armature* armature = nullptr;
    // Borrowed from the armature and not retained: a test that removes the arm has to set this to
    // null.
    Bone* arm = nullptr;
    std::vector<std::string> movementEvents;
    std::vector<std::string> frameEvents;
};

TEST_F(ArmaturePlay, AMovementTweensBetweenKeyFramesFrameByFrame) {
    armature->getAnimation()->play("wave");
    EXPECT_NEAR(armDegrees(), 0.0f, 0.01f);
    frames(3);
    EXPECT_NEAR(armDegrees(), 27.0f, 0.01f); // between the frames at 0 and 5
    frames(2);
    EXPECT_NEAR(armDegrees(), 45.0f, 0.01f);
    frames(2);
    // Two frames into the second stretch, which runs from 45 to 90 degrees in 5 frames: 45 + 45 *
    // 2 / 5 = 63.
    EXPECT_NEAR(armDegrees(), 63.0f, 0.01f);
    // The bone hangs under its parent: its joint is 20 above the body's.
    EXPECT_NEAR(arm->getNodeToArmatureAffine().ty, 20.0f, 0.001f);
}

TEST_F(ArmaturePlay, LoopsReportEachLoopAndFrameEventsTheirFrames) {
    armature->getAnimation()->play("wave");
    // Two and a half passes of a 10-frame loop. The end is passed at 10 and 20, giving two loop
    // events, and frame 5 is reached at 5, 15 and 25, giving three hits.
    frames(25);
    const std::vector<std::string> loops = {"0 wave", "2 wave", "2 wave"};
    EXPECT_EQ(movementEvents, loops);
    const std::vector<std::string> hits = {"arm hit 5 5", "arm hit 5 5", "arm hit 5 5"};
    EXPECT_EQ(frameEvents, hits);
    EXPECT_TRUE(armature->getAnimation()->isPlaying());
}

TEST_F(ArmaturePlay, AnEasedMovementBlendsInFromThePoseItFindsAndCompletesOnce) {
    ArmatureAnimation* animation = armature->getAnimation();
    animation->play("wave");
    frames(5); // the arm at 45 degrees
    animation->play("rise"); // its own blend: 4 frames
    frames(2);
    // Half-way through the blend from 45 degrees to the first frame's 0.
    EXPECT_NEAR(armDegrees(), 22.5f, 0.01f);
    frames(2);
    EXPECT_NEAR(armDegrees(), 0.0f, 0.01f);
    // The frames of the movement count from the end of the blend, so this is frame 5 of 10.
    frames(5);
    // Quadratic easing in: at half the time a quarter of the way up, and
    // the opacity a quarter of the way down.
    EXPECT_NEAR(arm->getTweenData().y, 25.0f, 0.01f);
    // The opacity goes from 255 to 55 and a quarter of the way is 50, hence 205.
    EXPECT_EQ(arm->getTweenData().a, 205);
    // A display index is not tweened: the first display stays until the key frame that names the
    // second is reached.
    EXPECT_EQ(arm->getDisplayManager()->getCurrentDisplayIndex(), 0);
    // Five frames to reach the end and five beyond it, to show that completion is not reported
    // again and the last pose holds.
    frames(10);
    EXPECT_NEAR(arm->getTweenData().y, 100.0f, 0.01f);
    // The last key frame shows the second display.
    EXPECT_EQ(arm->getDisplayManager()->getCurrentDisplayIndex(), 1);
    // The movement cut short by the new one reports neither completion nor a loop.
    const std::vector<std::string> events = {"0 wave", "0 rise", "1 rise"};
    EXPECT_EQ(movementEvents, events);
    EXPECT_TRUE(animation->isComplete());
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(ArmaturePlay, PlayTakesTheMovementsOwnValuesForMinusOne) {
    ArmatureAnimation* animation = armature->getAnimation();
    // The arguments after the name are the blend in frames and the loop flag. Given here, they
    // replace what the data says.
    animation->play("wave", 0, 0); // once, no blend
    frames(12);
    EXPECT_EQ(movementEvents, (std::vector<std::string>{"0 wave", "1 wave"}));
    movementEvents.clear();
    animation->playWithIndex(2); // "blink", looped by its data
    // Loops end at frames 2 and 4, as the movement is 2 frames long, and the play head stands one
    // frame into the third.
    frames(5);
    EXPECT_EQ(movementEvents, (std::vector<std::string>{"0 blink", "2 blink", "2 blink"}));
    animation->setSpeedScale(2.0f);
    movementEvents.clear();
    // At double speed two updates cover four frames, from 5 to 9, passing the loop ends at 6 and
    // 8.
    frames(2);
    EXPECT_EQ(movementEvents, (std::vector<std::string>{"2 blink", "2 blink"}));
}

// A speed (or a file's movement scale) far out of range neither hangs the
// update nor sends the frame index outside its range.
TEST_F(ArmaturePlay, ExtremeSpeedsKeepThePlayHeadWithinTheMovement) {
    const float infinity = std::numeric_limits<float>::infinity();
    // The speed of one round is still set when the next calls play, so each round also shows that
    // play recovers from the one before.
    for (float speed : {1e30f, -1e30f, infinity, std::nanf("")}) {
        ArmatureAnimation* animation = armature->getAnimation();
        animation->play("wave", 0, 1);
        movementEvents.clear();
        animation->setSpeedScale(speed);
        frames(2);
        EXPECT_TRUE(animation->isPlaying()) << speed;
        EXPECT_LE(animation->getCurrentFrameIndex(), 10) << speed;
        // The updates are two, and each may report nine events at most. However many loops a huge
        // speed would cover, the catching up has to be bounded.
        EXPECT_LE(movementEvents.size(), 9u * 2) << speed;
        EXPECT_TRUE(std::isfinite(armDegrees())) << speed;
    }
}

TEST_F(ArmaturePlay, QueuesPlayInTurnAndGotoSetsThePose) {
    ArmatureAnimation* animation = armature->getAnimation();
    // No blend, and the queue is not repeated. The first movement takes 2 frames, so after 3 the
    // second is playing, even though the first is looped by its data when played alone.
    animation->playWithNames({"blink", "wave"}, 0, false);
    frames(3);
    EXPECT_EQ(animation->getCurrentMovementID(), "wave");
    animation->gotoAndPause(5);
    // The pose is set by the jump itself, with no update in between.
    EXPECT_NEAR(armDegrees(), 45.0f, 0.01f);
    frames(4);
    // While paused, updates leave the pose where the jump put it.
    EXPECT_NEAR(armDegrees(), 45.0f, 0.01f);
    animation->gotoAndPlay(0);
    frames(1);
    EXPECT_NEAR(armDegrees(), 9.0f, 0.01f);
}

TEST_F(ArmaturePlay, GotoInAnyOrderFindsTheKeyFramesAround) {
    ArmatureAnimation* animation = armature->getAnimation();
    animation->play("wave", 0, 0);
    struct Step {
        int frame;
        float degrees;
    };
    // 9 degrees a frame: back and forth across the key frames at 0, 5, 10.
    const Step steps[] = {{8, 72.0f}, {2, 18.0f}, {10, 90.0f}, {0, 0.0f}, {5, 45.0f}, {7, 63.0f}, {4, 36.0f}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.frame);
        animation->gotoAndPause(step.frame);
        EXPECT_NEAR(armDegrees(), step.degrees, 0.01f);
    }
    // Played again after the jumps, the movement has to start from its first key frame and not
    // from where the last jump left the search.
    animation->play("wave", 0, 1);
    frames(13); // into the second pass: three frames past the loop's start
    EXPECT_NEAR(armDegrees(), 27.0f, 0.01f);
}

TEST_F(ArmaturePlay, BonesChangeDisplaysAndColliderContoursFollowTheBone) {
    EXPECT_EQ(arm->getDisplayManager()->getDecorativeDisplayList().size(), 2u);
    arm->changeDisplayWithIndex(1, true);
    EXPECT_EQ(arm->getDisplayManager()->getCurrentDisplayIndex(), 1);
    arm->changeDisplayWithName("arm.png", true);
    EXPECT_EQ(arm->getDisplayManager()->getCurrentDisplayIndex(), 0);
    arm->changeDisplayWithIndex(7, true); // out of the list: no change
    EXPECT_EQ(arm->getDisplayManager()->getCurrentDisplayIndex(), 0);
    ColliderDetector* detector = arm->getColliderDetector();
    ASSERT_NE(detector, nullptr);
    armature->getAnimation()->play("wave", 0, 0);
    // Played once, the movement ends on its last frame and the arm stays at 90 degrees. The turned
    // point's height of 40 plus the joint's 20 makes the 60 expected below.
    frames(10); // a quarter turn: (40, -5) goes to (5, 40) above the joint at (0, 20)
    const std::vector<cocos2d::Vec2>& placed = detector->getColliderBodyList().at(0)->getCalculatedVertexList();
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_NEAR(placed[1].x, 5.0f, 0.01f);
    EXPECT_NEAR(placed[1].y, 60.0f, 0.01f);
}

TEST(ArmatureData, AnArmatureWithoutDataIsRefusedAndBonesNestWithoutCycles) {
    EXPECT_EQ(Armature::create("no such armature"), nullptr);
    Armature* empty = Armature::create();
    ASSERT_NE(empty, nullptr);
    Bone* a = Bone::create("a");
    Bone* b = Bone::create("b");
    // An empty parent name puts the bone at the top of the armature; any other name refers to a
    // bone added before.
    empty->addBone(a, "");
    empty->addBone(b, "a");
    EXPECT_EQ(b->getParentBone(), a);
    // A cycle would leave both bones out of reach from the top and give a walk up the parents no
    // end.
    empty->changeBoneParent(a, "b"); // under its own child: stays at the top
    EXPECT_EQ(a->getParentBone(), nullptr);
    // With true the children go too, so removing the top bone also takes its child out of the
    // dictionary.
    empty->removeBone(a, true);
    EXPECT_EQ(empty->getBoneDic().size(), 0u);
    cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
}

// Levels count from 0, so a chain of maxArmatureBoneDepth + 1 bones ends exactly on the deepest
// level. Building, updating and removing are all tried at that depth, since a file that loads must
// not fail later in any of them.
TEST(ArmatureData, TheDeepestBoneChainAFileMayHoldBuildsPlaysAndComesApart) {
    ArmatureFileContent content;
    std::string error;
    ASSERT_TRUE(readArmatureFile(boneChainFile(maxArmatureBoneDepth + 1), ArmatureFileFormat::Json, &content, &error))
        << error;
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    manager->addArmatureData("chain", content.armatures.at(0), "chain");
    Armature* armature = Armature::create("chain");
    ASSERT_NE(armature, nullptr);
    armature->update(armatureFrame);
    EXPECT_EQ(armature->getBones().size(), static_cast<size_t>(maxArmatureBoneDepth) + 1);
    armature->removeBone(armature->getBone("b0"), true);
    EXPECT_TRUE(armature->getBones().empty());
    manager->removeArmatureFileInfo("chain");
    cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
}

// Bones of an empty armature, each 10 to the right of its parent.
class ArmatureTree : public ::testing::Test {
protected:
    void SetUp() override {
        armature = Armature::create();
        armature->retain();
    }
    void TearDown() override {
        armature->release();
        cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    Bone* bone(const std::string& name) {
        Bone* made = Bone::create(name);
        // The offset goes into the bone's own data, which places it with no animation playing.
        made->getBoneData()->pose.x = 10.0f;
        return made;
    }
    // Transforms are worked out during an update, so a change to the tree shows only after one.
    // The result is in the armature's space: the sum of the offsets from the top bone down.
    float xOf(Bone* placed) {
        armature->update(armatureFrame);
        return placed->getNodeToArmatureAffine().tx;
    }

    Armature* armature = nullptr;
};

TEST_F(ArmatureTree, BonesArePlacedUnderTheTreeAsItIsAtEachFrame) {
    Bone* a = bone("a");
    Bone* b = bone("b");
    armature->addBone(a, "");
    armature->addBone(b, "a");
    EXPECT_FLOAT_EQ(xOf(b), 20.0f);
    armature->changeBoneParent(b, "");
    EXPECT_FLOAT_EQ(xOf(b), 10.0f);
    armature->changeBoneParent(b, "a");
    EXPECT_FLOAT_EQ(xOf(b), 20.0f);
    // A bone hung through the bone alone, outside the armature's dictionary.
    Bone* c = bone("c");
    // The armature does not know this bone, so the test holds a reference of its own and decides
    // when the bone dies.
    c->retain();
    b->addChildBone(c);
    EXPECT_FLOAT_EQ(xOf(c), 30.0f);
    b->removeChildBone(c, false);
    a->getBoneData()->pose.x = 50.0f;
    // The parent's new 50 plus the bone's own 10.
    EXPECT_FLOAT_EQ(xOf(b), 60.0f);
    EXPECT_FLOAT_EQ(c->getNodeToArmatureAffine().tx, 30.0f); // no longer placed
    // A child bone that dies leaves the tree (a freed bone placed would fail
    // under the address sanitizer).
    b->addChildBone(c);
    EXPECT_FLOAT_EQ(xOf(c), 70.0f);
    c->release();
    // The test's reference has just been given up and this drops the pool's, which ends the bone
    // while it still hangs in the tree. The other bones live on through the armature.
    cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_FLOAT_EQ(xOf(b), 60.0f);
    armature->removeBone(b, true);
    EXPECT_FLOAT_EQ(xOf(a), 50.0f);
    EXPECT_EQ(armature->getBones().size(), 1u);
}

TEST_F(ArmaturePlay, ACallbackThatRemovesABoneLeavesTheFrameSound) {
    // Replaces the recorder set up by the fixture and removes a bone in the middle of an update,
    // while the armature is working through its bones.
    armature->getAnimation()->setMovementEventCallFunc([this](Armature*, MovementEventType type, const std::string&) {
        if (type == START && arm) armature->removeBone(arm, false);
        // Cleared at the first event so that later ones do not use a bone that may be gone.
        arm = nullptr;
    });
    armature->getAnimation()->play("wave");
    // Drops the pool's references before the update, so that the pool does not keep the arm alive
    // when the callback removes it.
    cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    frames(3); // the start is reported in the first frame, which goes on without the arm
    EXPECT_EQ(armature->getBone("arm"), nullptr);
    ASSERT_EQ(armature->getBones().size(), 1u);
    EXPECT_EQ(armature->getBones().front()->getName(), "body");
}

TEST_F(ArmaturePlay, ATweenMovesTheBoneItWasLastGivenWhileThatBoneLives) {
    armature->getAnimation()->play("wave", 0, 0);
    frames(5);
    Tween* tween = arm->getTween();
    // Keeps the tween alive by itself, since the arm is made anew and then removed below while the
    // tween is still used.
    cocos2d::RefPtr<Tween> held(tween);
    Bone* body = armature->getBone("body");
    tween->init(body); // the arm's tween now moves the body
    tween->applyFrame(10.0f);
    // Frame 10 of the arm's track is 90 degrees, 1.5708 in radians. The arm keeps the 45 degrees
    // of frame 5, as the tween writes only to the bone it was last given.
    EXPECT_NEAR(body->getTweenData().skewX, 1.5708f, 0.001f);
    EXPECT_NEAR(arm->getTweenData().skewX, 0.7854f, 0.001f);
    tween->init(arm);
    tween->applyFrame(0.0f);
    EXPECT_NEAR(arm->getTweenData().skewX, 0.0f, 0.001f);
    // The arm made anew: the old tween still moves the living arm...
    arm->init("arm");
    tween->applyFrame(5.0f);
    EXPECT_NEAR(arm->getTweenData().skewX, 0.7854f, 0.001f);
    // ...and nothing once the arm is gone.
    armature->removeBone(arm, false);
    arm = nullptr;
    cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    // There is no bone left to write to, so nothing is expected but that this call and the update
    // after it run without touching the dead arm.
    tween->applyFrame(10.0f);
    armature->update(armatureFrame);
}

} // namespace
