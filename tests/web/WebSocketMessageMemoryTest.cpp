/*
 * Checks how WebSocketMessageMemory reuses the blocks of long messages: giveBack() keeps a block
 * while keeping is on, take() hands out a kept block that is large enough or else fresh memory,
 * and requests under minBytes get none. Kept blocks would outlive a test, so the fixture turns
 * keeping off and on before it and off after it.
 */
#include "network/WebSocketMessageMemory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using cocos2d::MallocBuffer;
using cocos2d::network::WebSocketMessageMemory;

namespace {

// Memory of that capacity holding a byte, as a message leaves it.
MallocBuffer usedBlock(size_t capacity) {
    MallocBuffer block(static_cast<char*>(std::malloc(capacity)), capacity);
    // One byte in use lets a test see that a block handed out again has size 0.
    block.append("x", 1);
    return block;
}

// Empties what is kept, and keeps again.
class WebSocketMessageMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        WebSocketMessageMemory::keepWhileOpen(false);
        WebSocketMessageMemory::keepWhileOpen(true);
    }
    void TearDown() override { WebSocketMessageMemory::keepWhileOpen(false); }
};

TEST_F(WebSocketMessageMemoryTest, KeepsLongMessagesMemoryForOnesItHolds) {
    const size_t bytes = WebSocketMessageMemory::minBytes;
    MallocBuffer block = usedBlock(2 * bytes);
    const char* kept = block.data();
    WebSocketMessageMemory::giveBack(block);
    EXPECT_EQ(block.data(), nullptr);
    // Asked for while the block of 2 * bytes is kept, so the larger request has to pass it over.
    MallocBuffer longer = WebSocketMessageMemory::take(4 * bytes);
    EXPECT_NE(longer.data(), kept) << "a block too small for the message";
    EXPECT_EQ(longer.capacity(), 4 * bytes);
    MallocBuffer taken = WebSocketMessageMemory::take(2 * bytes);
    EXPECT_EQ(taken.data(), kept);
    EXPECT_EQ(taken.size(), 0u);
    EXPECT_EQ(taken.capacity(), 2 * bytes);
    // The variable taken still holds the block here, so fresh memory cannot land at the same
    // address by chance.
    EXPECT_NE(WebSocketMessageMemory::take(bytes).data(), kept) << "a block taken twice";
    EXPECT_EQ(WebSocketMessageMemory::take(bytes - 1).data(), nullptr) << "memory for a short message";
}

TEST_F(WebSocketMessageMemoryTest, KeepsAFewLongBlocksOnlyWhileConnectionsAreOpen) {
    // Kept blocks are told by their capacity: fresh memory has just the room asked for.
    const size_t bytes = WebSocketMessageMemory::minBytes;
    const auto takeKept = [bytes] {
        MallocBuffer block = WebSocketMessageMemory::take(bytes);
        // A capacity above bytes marks a kept block; a fresh one is turned into an empty buffer,
        // which ends the loop that collects them.
        return block.capacity() > bytes ? std::move(block) : MallocBuffer();
    };
    // Gives back one block more than may be kept; the + 1 makes even the first larger than bytes.
    for (size_t i = 0; i <= WebSocketMessageMemory::maxKeptBlocks; ++i) {
        MallocBuffer block = usedBlock(bytes + 1 + i);
        WebSocketMessageMemory::giveBack(block);
    }
    std::vector<MallocBuffer> taken;
    for (MallocBuffer block = takeKept(); block.data(); block = takeKept()) taken.push_back(std::move(block));
    EXPECT_EQ(taken.size(), WebSocketMessageMemory::maxKeptBlocks);
    MallocBuffer shortBlock = usedBlock(bytes - 1);
    WebSocketMessageMemory::giveBack(shortBlock);
    EXPECT_EQ(WebSocketMessageMemory::take(bytes - 1).data(), nullptr) << "memory of a short message";
    WebSocketMessageMemory::giveBack(taken.front());
    WebSocketMessageMemory::keepWhileOpen(false);
    EXPECT_EQ(takeKept().data(), nullptr) << "kept after the last connection closed";
    WebSocketMessageMemory::giveBack(taken.back());
    EXPECT_EQ(takeKept().data(), nullptr) << "kept with no connection open";
}

TEST_F(WebSocketMessageMemoryTest, CountsLentMemoryUntilItComesBack) {
    const size_t capacity = 2 * WebSocketMessageMemory::minBytes;
    MallocBuffer block = usedBlock(capacity);
    // Other lent memory may already be counted, so the test looks at the difference.
    const size_t before = WebSocketMessageMemory::lentBytes();
    WebSocketMessageMemory::noteLent(capacity);
    EXPECT_EQ(WebSocketMessageMemory::lentBytes(), before + capacity);
    // Gives up the buffer's ownership, so that the memory has one owner once giveBackLent() gets
    // the pointer.
    char* memory = block.release();
    WebSocketMessageMemory::giveBackLent(memory, capacity);
    EXPECT_EQ(WebSocketMessageMemory::lentBytes(), before);
    EXPECT_EQ(WebSocketMessageMemory::take(capacity).data(), memory);
}

} // namespace
