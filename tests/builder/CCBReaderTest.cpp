// The builder reader on fixtures of the test writer: the node graph and the
// lists a file fills, its animations stepped through the engine, and
// hostile files, each of which must give null with one log line.
#include "CCBFixtures.h"
#include "CCBTestWriter.h"
#include "TempFolder.h"

#include "2d/LabelTTF.h"
#include "2d/Layer.h"
#include "2d/Menu.h"
#include "2d/MenuItemImage.h"
#include "2d/NodeLink.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "actions/ActionManager.h"
#include "app/Director.h"
#include "audio/SimpleAudioEngine.h"
#include "base/AutoreleasePool.h"
#include "files/FileUtils.h"
#include "studio/builder/CCBReader.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace cocosbuilder;
using cocos2d::Node;

namespace {

// Counts the completions it is told about, by name and through its callback.
class CompletionRecorder : public cocos2d::Ref, public CCBAnimationManagerDelegate {
public:
    // The name is copied into a string, so the record does not depend on how long the manager
    // keeps the pointer valid.
    void completedAnimationSequenceNamed(const char* name) override { names.push_back(name); }
    void onCompleted() { ++callbacks; }
    std::vector<std::string> names;
    int callbacks = 0;
};

// Counts occurrences rather than lines: a needle found twice on one line counts twice. The search
// resumes one character after each hit, so overlapping hits count too.
size_t countLines(const std::string& text, const std::string& needle) {
    size_t count = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++count;
    return count;
}

class CCBReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        reader = new CCBReader(NodeLoaderLibrary::newDefaultNodeLoaderLibrary());
        // The path carries its own trailing slash; the sound test expects "blip.wav" to end up as
        // this prefix plus the name.
        reader->setCCBRootPath(CCB_TEST_GAME "/");
    }
    void TearDown() override {
        reader->release();
        // Drops what the test left autoreleased, so that its nodes do not live on into the next
        // test.
        cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    }

    // The result is not the caller's to release. A test that needs it beyond the current pool must
    // retain it, as the animation test does with a RefPtr.
    Node* read(const std::vector<uint8_t>& bytes, cocos2d::Ref* owner = nullptr) {
        return reader->readNodeGraphFromData(bytes.data(), bytes.size(), owner, cocos2d::Size(480, 320));
    }

    // Reads a file that must be refused: null, one log line, nothing listed.
    void expectRefused(const std::vector<uint8_t>& bytes, const std::string& why) {
        // The capture ends before the first expectation, so the output of a failed check is not
        // swallowed with the reader's.
        testing::internal::CaptureStdout();
        // The owner is passed so that a file refused late, after its owner entries were parsed,
        // has lists in which it could leave something behind.
        Node* root = read(bytes, owner);
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_EQ(root, nullptr) << why;
        EXPECT_EQ(countLines(output, "CCBReader: cannot read"), 1u) << why << "\n" << output;
        // These checks need a reader that has loaded nothing yet: a refused load keeps the entries
        // of earlier successful ones, so after such a load the lists would rightly not be empty.
        EXPECT_TRUE(reader->getOwnerCallbackNames().empty()) << why;
        EXPECT_TRUE(reader->getOwnerOutletNodes().empty()) << why;
        EXPECT_TRUE(reader->getNodesWithAnimationManagers().empty()) << why;
    }

    // Advances the action manager directly, so no real time passes. The small tolerance keeps
    // rounding in the float sum from adding a step: 0.55 s at 0.05 s gives 11 updates. A time that
    // is not a multiple of dt is rounded up to the next whole step.
    static void step(float seconds, float dt = 0.05f) {
        for (float done = 0; done < seconds - 1e-4f; done += dt) {
            cocos2d::Director::getInstance()->getActionManager()->update(dt);
        }
    }

    CCBReader* reader = nullptr;
    // Autoreleased and held by the pool alone, so it must not be used once a test has cleared the
    // pool itself.
    Node* owner = Node::create();
};

TEST_F(CCBReaderTest, ReadsTheNodeGraphWithItsPropertiesAndTheListsToConnect) {
    Node* root = read(roundTripFixture(), owner);
    ASSERT_NE(root, nullptr);
    ASSERT_NE(dynamic_cast<cocos2d::Layer*>(root), nullptr);
    EXPECT_EQ(root->getContentSize(), cocos2d::Size(200, 100));
    ASSERT_EQ(root->getChildrenCount(), 3);
    // Children come in the order of the file. A node built as another class makes its cast null,
    // and the assertion below stops the test before it is dereferenced.
    auto* sprite = dynamic_cast<cocos2d::Sprite*>(root->getChildren().at(0));
    auto* label = dynamic_cast<cocos2d::LabelTTF*>(root->getChildren().at(1));
    auto* menu = dynamic_cast<cocos2d::Menu*>(root->getChildren().at(2));
    ASSERT_TRUE(sprite && label && menu);
    EXPECT_EQ(sprite->getPosition(), cocos2d::Vec2(20, 30));
    EXPECT_EQ(sprite->getOpacity(), 200);
    EXPECT_EQ(label->getString(), "Hello");
    EXPECT_EQ(label->getTag(), 7);
    EXPECT_EQ(label->getPosition(), cocos2d::Vec2(100, 80));
    ASSERT_EQ(menu->getChildrenCount(), 1);
    auto* item = dynamic_cast<cocos2d::MenuItemImage*>(menu->getChildren().at(0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getPosition(), cocos2d::Vec2(50, 50));

    // Names and nodes are parallel lists, matched by index. The menu item appears in both pairs
    // because it has a callback on the owner and is also the owner's outlet.
    EXPECT_EQ(reader->getOwnerCallbackNames(), cocos2d::ValueVector{cocos2d::Value("onPlay")});
    EXPECT_EQ(reader->getOwnerCallbackNodes().asStdVector(), std::vector<Node*>{item});
    EXPECT_EQ(reader->getOwnerOutletNames(), cocos2d::ValueVector{cocos2d::Value("playButton")});
    EXPECT_EQ(reader->getOwnerOutletNodes().asStdVector(), std::vector<Node*>{item});
    // Entries for the document go to the animation manager, those for the owner to the reader. The
    // manager can be reached from the root through its user object.
    CCBAnimationManager* manager = reader->getAnimationManager();
    EXPECT_EQ(root->getUserObject(), manager);
    EXPECT_EQ(manager->getRootNode(), root);
    EXPECT_EQ(manager->getDocumentControllerName(), "MainLayer");
    EXPECT_EQ(manager->getDocumentOutletNames(), cocos2d::ValueVector{cocos2d::Value("hero")});
    EXPECT_EQ(manager->getDocumentOutletNodes().asStdVector(), std::vector<Node*>{sprite});
    EXPECT_EQ(reader->getAnimationManagersForNodes().asStdVector(), std::vector<CCBAnimationManager*>{manager});
}

// The root holds its animation manager, which lists the root: the list must
// not hold it back, or neither would ever go.
TEST_F(CCBReaderTest, ARootThatIsItsOwnDocumentOutletGoesWhenNothingElseHoldsIt) {
    // The link does not keep the root alive; it turns null when the root is destroyed, which is
    // how the test sees that it went.
    cocos2d::NodeLink link;
    Node* root = read(selfOutletFixture());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(reader->getAnimationManager()->getDocumentOutletNodes().asStdVector(), std::vector<Node*>{root});
    link.set(root);
    // The reader's references go first, then the pool's. A new reader takes the old one's place
    // because TearDown releases the member.
    reader->release();
    reader = new CCBReader(NodeLoaderLibrary::newDefaultNodeLoaderLibrary());
    cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(link.get(), nullptr);
}

TEST_F(CCBReaderTest, AFileByNameUnderTheSearchPathsAndTheSceneAroundIt) {
    cocos2d::FileUtils::getInstance()->setSearchPaths({CCB_TEST_GAME});
    cocos2d::Scene* scene = reader->createSceneWithNodeGraphFromFile("roundtrip");
    // The search paths are shared by the whole process. They are reset before the first assertion,
    // which could leave the test early and pass them on to the next one.
    cocos2d::FileUtils::getInstance()->setSearchPaths({});
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 1);
    EXPECT_NE(dynamic_cast<cocos2d::Layer*>(scene->getChildren().at(0)), nullptr);
}

TEST_F(CCBReaderTest, TheAutoPlaySequenceMovesTheSpriteCompletesAndChains) {
    Node* root = read(animatedFixture());
    ASSERT_NE(root, nullptr);
    cocos2d::RefPtr<Node> held(root);
    CCBAnimationManager* manager = reader->getAnimationManager();
    auto* recorder = new CompletionRecorder();
    manager->setDelegate(recorder);
    // The selector type points to a member of Ref, so the cast works because the recorder derives
    // from Ref.
    manager->setAnimationCompletedCallback(recorder,
                                           static_cast<cocos2d::SEL_CallFunc>(&CompletionRecorder::onCompleted));
    // With the test's own reference gone, the one that remains is the completion target's. It
    // follows that setDelegate added none, so the delegate is a plain pointer to be cleared by
    // hand.
    recorder->release();
    EXPECT_EQ(recorder->getReferenceCount(), 1u) << "the manager holds its completion target";
    int halfway = 0;
    // The key joins the keyframe's target, here the document root, and its name with a colon.
    manager->setCallFunc(cocos2d::CallFunc::create([&halfway] { ++halfway; }), "1:halfway");
    // The auto-play run began before its callback keyframe was connected.
    EXPECT_STREQ(manager->getRunningSequenceName(), "slide");
    manager->runAnimationsForSequenceNamed("slide");
    Node* sprite = root->getChildren().at(0);
    // Actions of a node that is not running stay paused. There is no scene here to enter the root,
    // so the test does it by hand.
    root->onEnter();

    EXPECT_STREQ(manager->getRunningSequenceName(), "slide");
    EXPECT_EQ(sprite->getPosition(), cocos2d::Vec2(0, 100));
    // The engine's first step of an action starts it; time runs from the next.
    step(0.55f);
    // Of the 11 updates the first starts the action and ten advance it by 0.5 s, hence x = 50 and
    // one call of "halfway".
    EXPECT_NEAR(sprite->getPositionX(), 50.0f, 0.01f);
    EXPECT_EQ(halfway, 1);
    // Twelve updates: about ten bring "slide" to its full second, and the rest already fall into
    // "settle".
    step(0.6f);
    EXPECT_EQ(manager->getLastCompletedSequenceName(), "slide");
    EXPECT_STREQ(manager->getRunningSequenceName(), "settle");
    EXPECT_EQ(recorder->names, std::vector<std::string>{"slide"});
    EXPECT_EQ(recorder->callbacks, 1);
    EXPECT_EQ(sprite->getPositionX(), 0.0f) << "what the chained sequence leaves alone goes back to its base";
    // Runs past the sound keyframe at 0.25 s but not yet to the end of "settle" at 0.5 s.
    step(0.4f);
    EXPECT_EQ(CocosDenshion::SimpleAudioEngine::getInstance()->getLastEffectPath(), CCB_TEST_GAME "/blip.wav");
    step(0.25f);
    // "settle" chains to nothing, so the running name is null. That is why this compares pointers
    // where the checks above compare text.
    EXPECT_EQ(manager->getRunningSequenceName(), nullptr);
    EXPECT_EQ(manager->getLastCompletedSequenceName(), "settle");
    EXPECT_EQ((recorder->names), (std::vector<std::string>{"slide", "settle"}));
    EXPECT_EQ(recorder->callbacks, 2);
    // The manager does not retain its delegate, so the pointer is cleared before the recorder can
    // go.
    manager->setDelegate(nullptr);
    // Undoes the onEnter made by hand. The cleanup takes the nodes' actions out of the shared
    // action manager, so that steps in later tests do not drive them.
    root->onExit();
    root->cleanup();
}

TEST_F(CCBReaderTest, EveryTruncationOfAFixtureIsRefused) {
    for (const CCBFixtureFile& file : ccbFixtureFiles()) {
        // Covers each proper prefix, from no bytes at all to one byte short. The full size is left
        // out because that file is valid.
        for (size_t size = 0; size < file.bytes.size(); ++size) {
            expectRefused(std::vector<uint8_t>(file.bytes.begin(), file.bytes.begin() + size),
                          file.name + " cut at " + std::to_string(size));
        }
    }
}

// Files that break one rule each.
std::vector<uint8_t> withNode(const std::function<void(CCBTestWriter&)>& body, int32_t version = kCCBVersion) {
    // No sequences and no auto-play, so the body starts right at the root node. With an empty body
    // the file ends where the root should begin.
    CCBTestWriter w;
    w.uint(0);
    w.sint(-1);
    body(w);
    return w.finish(version);
}

// The four zeros are the animated sequences, the two property counts and the children. Such a node
// is well formed, so a refusal comes from the one thing the caller changed: the class name or the
// version.
void emptyNode(CCBTestWriter& w, const std::string& className = "CCNode") {
    w.nodeHead(className);
    w.uint(0);
    w.uint(0);
    w.uint(0);
    w.uint(0);
}

TEST_F(CCBReaderTest, CorruptedFilesAreRefused) {
    std::vector<uint8_t> badMagic = roundTripFixture();
    badMagic[0] = 'x';
    expectRefused(badMagic, "bad magic");
    expectRefused(withNode([](CCBTestWriter& w) { emptyNode(w); }, 4), "version 4");
    // The index stands where the root's class name is due, and the body has added no strings that
    // could make it valid.
    expectRefused(withNode([](CCBTestWriter& w) { w.uint(999); }), "a string index past the cache");
    expectRefused(withNode([](CCBTestWriter& w) { emptyNode(w, "CCNoSuchClass"); }), "an unknown class");
    expectRefused(withNode([](CCBTestWriter& w) {
                      w.nodeHead("CCNode");
                      w.uint(0);
                      w.uint(0x7fffffff);
                      w.uint(0);
                  }),
                  "a huge property count");
    expectRefused(withNode([](CCBTestWriter& w) {
                      w.nodeHead("CCNode");
                      w.uint(0);
                      w.uint(0);
                      w.uint(0);
                      // Read as a signed 32-bit number this is -2, so it also covers a limit check
                      // that a negative count would slip past.
                      w.uint(0xfffffffe);
                  }),
                  "a huge child count");
    expectRefused(withNode([](CCBTestWriter& w) {
                      // Each node announces one child, which is the next node, and the empty node
                      // closes the chain at 201 levels. The tree is otherwise well formed, so it
                      // is the depth that gets it refused.
                      for (int i = 0; i < 200; ++i) {
                          w.nodeHead("CCNode");
                          w.uint(0);
                          w.uint(0);
                          w.uint(0);
                          w.uint(1);
                      }
                      emptyNode(w);
                  }),
                  "deep nesting");
    expectRefused(withNode([](CCBTestWriter& w) {
                      w.nodeHead("CCNode");
                      // The node claims one animated sequence, with id 3, in a file whose sequence
                      // table is empty.
                      w.uint(1);
                      w.uint(3);
                  }),
                  "an animation of an unknown sequence");
    expectRefused(withNode([](CCBTestWriter& w) {
                      w.nodeHead("CCNode");
                      w.uint(0);
                      w.uint(1);
                      w.uint(0);
                      w.type(PropertyType::FLOAT);
                      w.string("rotation");
                      w.byte(0);
                      w.byte(5);
                      // Little endian, these bytes are 0x7fc00000, a quiet NaN. They are written
                      // raw to fix the exact bits.
                      for (uint8_t b : {0x00, 0x00, 0xc0, 0x7f}) w.byte(b);
                  }),
                  "a NaN number");
    expectRefused(withNode([](CCBTestWriter& w) {
                      w.nodeHead("CCNode");
                      w.uint(0);
                      w.uint(1);
                      w.uint(0);
                      // Using the count itself keeps this type unknown when new types are added.
                      w.uint(kCCBPropertyTypeCount);
                  }),
                  "an unknown property type");
    std::vector<uint8_t> longInteger = withNode([](CCBTestWriter& w) {});
    // These 64 zero bits stand where the root's first integer is due. An integer's length is given
    // by its leading zero bits, so this run passes the limit of 32.
    longInteger.insert(longInteger.end(), 8, 0);
    expectRefused(longInteger, "an integer of more than 32 bits");
}

TEST_F(CCBReaderTest, ASubFileThatIncludesItselfIsRefused) {
    TempFolder folder;
    const std::vector<uint8_t> self = withNode([](CCBTestWriter& w) {
        w.nodeHead("CCBFile");
        w.uint(0);
        w.uint(1);
        w.uint(0);
        w.property(PropertyType::CCB_FILE, "ccbFile");
        // Files refer to each other as ".ccb", while the file on disk is named ".ccbi".
        w.string("self.ccb");
        w.uint(0);
    });
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before the reader opens the file.
    std::ofstream(folder.path() + "/self.ccbi", std::ios::binary)
        .write(reinterpret_cast<const char*>(self.data()), static_cast<std::streamsize>(self.size()));
    // Without this path the sub-file would not be found, and the refusal would say nothing about
    // the inclusion of itself.
    reader->setCCBRootPath((folder.path() + "/").c_str());
    expectRefused(self, "a file that includes itself");
}

// A node with `count` children that each include the named sub-file.
std::vector<uint8_t> includesOf(const std::string& file, int count) {
    // The file holds count + 1 nodes, the parent and its including children. The count must not be
    // negative, as it is cast to unsigned.
    return withNode([&](CCBTestWriter& w) {
        w.nodeHead("CCNode");
        w.uint(0);
        w.uint(0);
        w.uint(0);
        w.uint(static_cast<uint32_t>(count));
        for (int i = 0; i < count; ++i) {
            w.nodeHead("CCBFile");
            w.uint(0);
            w.uint(1);
            w.uint(0);
            w.property(PropertyType::CCB_FILE, "ccbFile");
            w.string(file);
            w.uint(0);
        }
    });
}

// A node that is an outlet of the owner.
std::vector<uint8_t> ownerOutlet() {
    // Each loaded copy adds one entry to the owner's outlets, so the size of that list tells how
    // many leaves were read.
    return withNode([](CCBTestWriter& w) {
        w.nodeHead("CCNode", TargetType::OWNER, "leaf");
        w.uint(0);
        w.uint(0);
        w.uint(0);
        w.uint(0);
    });
}

void writeFile(const TempFolder& folder, const std::string& name, const std::vector<uint8_t>& bytes) {
    folder.write(name, std::string(bytes.begin(), bytes.end()));
}

// Files of a few bytes that include each other ten times over: the caps on
// nodes and bytes hold for the whole load, so it is refused once its total
// passes them, and what the reader listed before stays as it was.
TEST_F(CCBReaderTest, SubFilesThatFanOutAreCountedForTheWholeLoad) {
    TempFolder folder;
    reader->setCCBRootPath((folder.path() + "/").c_str());
    const std::vector<uint8_t> leaf = ownerOutlet();
    // A successful load comes first, so that the refused ones below have an entry they must leave
    // alone.
    ASSERT_NE(read(leaf, owner), nullptr);
    ASSERT_EQ(reader->getOwnerOutletNodes().size(), 1u);

    // Four levels of ten: 22,221 nodes in all, each file 11 nodes at most.
    writeFile(folder, "level4.ccbi", leaf);
    // Loaded through a root of ten inclusions, this makes 1 + 10 + 100 + 1,000 = 1,111 files of 11
    // nodes and 10,000 leaves, which gives the 22,221.
    for (int level = 3; level >= 1; --level) {
        writeFile(folder, "level" + std::to_string(level) + ".ccbi",
                  includesOf("level" + std::to_string(level + 1) + ".ccb", 10));
    }
    // A hundred inclusions of a file of 1 MiB.
    std::vector<uint8_t> padded = leaf;
    // The padding follows the end of the node tree and adds bytes but no nodes. The second load
    // has just 221 nodes, so it is the byte total that gets it refused.
    padded.resize(padded.size() + (1u << 20));
    writeFile(folder, "large.ccbi", padded);
    writeFile(folder, "tenLarge.ccbi", includesOf("large.ccb", 10));

    const std::pair<std::vector<uint8_t>, std::string> loads[] = {
        {includesOf("level1.ccb", 10), "too many nodes"},
        {includesOf("tenLarge.ccb", 10), "the load reads too many bytes"},
    };
    for (const auto& [bytes, why] : loads) {
        testing::internal::CaptureStdout();
        Node* root = read(bytes, owner);
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_EQ(root, nullptr) << why;
        EXPECT_EQ(countLines(output, "CCBReader: cannot read"), 1u) << output;
        // The text is also searched for in the log, so it must match the reader's message word for
        // word; this tells the two caps apart.
        EXPECT_EQ(countLines(output, why), 1u) << output;
        EXPECT_EQ(reader->getOwnerOutletNodes().size(), 1u) << why;
        EXPECT_EQ(reader->getOwnerOutletNames().size(), 1u) << why;
    }
    // The tally starts afresh with each load.
    EXPECT_NE(read(includesOf("level3.ccb", 10), owner), nullptr);
    // Ten level3 files with ten leaves each add 100 outlets to the one from the first load: a
    // successful read appends to the lists and does not replace them.
    EXPECT_EQ(reader->getOwnerOutletNodes().size(), 101u);
}

} // namespace
