#include "AssociatedMemory.h"
#include "ScriptHostFixture.h"
#include "app/Director.h"
#include "base/Scheduler.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <js/GCAPI.h>
#include <js/Object.h>

namespace {

// A script class whose objects each own a native block of `blockBytes`,
// counted on the object and freed (uncounted) by its finalizer, as the
// request and physics objects do.
constexpr size_t blockBytes = size_t{1} << 20;
constexpr JS::MemoryUse blockMemory = JS::MemoryUse::Embedding5;
int blocksMade = 0;
int blocksFinalized = 0;

// The prototype is of the class too, and owns no block: only what the
// constructor made has the slot set.
void finalizeBlock(JS::GCContext*, JSObject* object) {
    if (!JS::GetReservedSlot(object, 0).isTrue()) return;
    associatedmemory::remove(object, blockBytes, blockMemory);
    ++blocksFinalized;
}

const JSClassOps blockOps = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, finalizeBlock};
const JSClass blockClass = {"NativeBlock", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE, &blockOps};

bool constructBlock(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JSObject* object = JS_NewObjectForConstructor(cx, &blockClass, args);
    if (!object) return false;
    JS::SetReservedSlot(object, 0, JS::TrueValue());
    associatedmemory::add(object, blockBytes, blockMemory);
    ++blocksMade;
    args.rval().setObject(*object);
    return true;
}

void registerBlocks(JSContext* cx, JS::HandleObject global) {
    JS::RootedObject none(cx);
    JS_InitClass(cx, global, none, &blockClass, constructBlock, 0, nullptr, nullptr, nullptr, nullptr);
}

class CollectionPacer : public ScriptHostFixture {
protected:
    void SetUp() override {
        ScriptHostFixture::SetUp();
        host->addRegisterFunction(registerBlocks);
        host->startHost();
        cx = host->getContext();
        blocksMade = 0;
        blocksFinalized = 0;
    }
    void TearDown() override {
        host->rebootHost(); // the list again holds the host's natives alone
        host->startHost();
        ScriptHostFixture::TearDown();
    }

    void frame() { cocos2d::Director::getInstance()->getScheduler()->update(1.0f / 60); }
    int liveBlocks() const { return blocksMade - blocksFinalized; }
};

// A game that drops one block a frame and never asks for a collection: the
// blocks' counted memory starts collections, whose slices run between
// frames, so the blocks alive stay few; what is counted is what is alive.
TEST_F(CollectionPacer, NativeMemoryOnlyFinalizersFreeIsCollectedWithoutAScriptAskingForIt) {
    const size_t countedBefore = associatedmemory::countedBytes();
    int mostAlive = 0;
    for (int i = 0; i < 300; ++i) {
        eval("new NativeBlock(); 1");
        frame();
        mostAlive = std::max(mostAlive, liveBlocks());
        ASSERT_EQ(associatedmemory::countedBytes(), countedBefore + size_t(liveBlocks()) * blockBytes) << "frame " << i;
    }
    EXPECT_GT(blocksFinalized, 250);
    EXPECT_LE(mostAlive, 32);
}

// The counts of objects that a collection has not reached by the end of a
// context are removed by their finalizers when the context goes.
TEST_F(CollectionPacer, AContextThatEndsUncountsWhatItsObjectsCounted) {
    const size_t countedBefore = associatedmemory::countedBytes();
    eval("var kept = [new NativeBlock(), new NativeBlock()]; 1");
    EXPECT_EQ(associatedmemory::countedBytes(), countedBefore + 2 * blockBytes);
    host->startHost();
    EXPECT_EQ(associatedmemory::countedBytes(), countedBefore);
    EXPECT_EQ(blocksFinalized, 2);
}

// A collection under way goes on in slices between frames until it ends.
// Frames come at the frame interval, as the loop keeps it: the collector's
// helper threads sweep between them, and a slice that finds their sweeping
// under way leaves the rest to the next.
TEST_F(CollectionPacer, ACollectionUnderWayEndsWithinAFewFrames) {
    eval("var garbage = []; for (var i = 0; i < 200000; i++) garbage.push({index: i}); garbage = null; 1");
    JS::PrepareForFullGC(cx);
    JS::StartIncrementalGC(cx, JS::GCOptions::Normal, JS::GCReason::API, js::SliceBudget(js::WorkBudget(1)));
    ASSERT_TRUE(JS::IsIncrementalGCInProgress(cx));
    int frames = 0;
    while (JS::IsIncrementalGCInProgress(cx) && frames < 600) {
        frame();
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    EXPECT_FALSE(JS::IsIncrementalGCInProgress(cx)) << "after " << frames << " frames";
}

} // namespace
