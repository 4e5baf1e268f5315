#include "network/WebSocketMessageMemory.h"

#include <gtest/gtest.h>

#include <cstdlib>

using cocos2d::MallocBuffer;
using cocos2d::network::WebSocketMessageMemory;

namespace {

// Memory of that capacity holding a byte, as a message leaves it.
MallocBuffer usedBlock(size_t capacity) {
    MallocBuffer block(static_cast<char*>(std::malloc(capacity)), capacity);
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
    const char* memory = block.data();
    WebSocketMessageMemory::giveBack(block);
    EXPECT_EQ(block.data(), nullptr);
    EXPECT_EQ(WebSocketMessageMemory::take(4 * bytes).data(), nullptr) << "a block too small for the message";
    MallocBuffer taken = WebSocketMessageMemory::take(2 * bytes);
    EXPECT_EQ(taken.data(), memory);
    EXPECT_EQ(taken.size(), 0u);
    EXPECT_EQ(taken.capacity(), 2 * bytes);
    EXPECT_EQ(WebSocketMessageMemory::take(bytes).data(), nullptr) << "a block taken twice";
}

TEST_F(WebSocketMessageMemoryTest, KeepsAFewLongBlocksOnlyWhileConnectionsAreOpen) {
    const size_t bytes = WebSocketMessageMemory::minBytes;
    MallocBuffer shortBlock = usedBlock(bytes - 1);
    WebSocketMessageMemory::giveBack(shortBlock);
    EXPECT_EQ(WebSocketMessageMemory::take(bytes - 1).data(), nullptr) << "short messages take fresh memory";
    for (size_t i = 0; i <= WebSocketMessageMemory::maxKeptBlocks; ++i) {
        MallocBuffer block = usedBlock(bytes);
        WebSocketMessageMemory::giveBack(block);
    }
    std::vector<MallocBuffer> taken;
    while (true) {
        MallocBuffer block = WebSocketMessageMemory::take(bytes);
        if (!block.data()) break;
        taken.push_back(std::move(block));
    }
    EXPECT_EQ(taken.size(), WebSocketMessageMemory::maxKeptBlocks);
    WebSocketMessageMemory::giveBack(taken.front());
    WebSocketMessageMemory::keepWhileOpen(false);
    EXPECT_EQ(WebSocketMessageMemory::take(bytes).data(), nullptr) << "kept after the last connection closed";
    WebSocketMessageMemory::giveBack(taken.back());
    EXPECT_EQ(WebSocketMessageMemory::take(bytes).data(), nullptr) << "kept with no connection open";
}

TEST_F(WebSocketMessageMemoryTest, CountsLentMemoryUntilItComesBack) {
    const size_t capacity = 2 * WebSocketMessageMemory::minBytes;
    MallocBuffer block = usedBlock(capacity);
    const size_t before = WebSocketMessageMemory::lentBytes();
    WebSocketMessageMemory::noteLent(capacity);
    EXPECT_EQ(WebSocketMessageMemory::lentBytes(), before + capacity);
    char* memory = block.release();
    WebSocketMessageMemory::giveBackLent(memory, capacity);
    EXPECT_EQ(WebSocketMessageMemory::lentBytes(), before);
    EXPECT_EQ(WebSocketMessageMemory::take(capacity).data(), memory);
}

} // namespace
