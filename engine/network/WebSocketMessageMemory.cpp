/*
 * Recycles large malloc blocks through one process-wide list guarded by a mutex. A request looks
 * for a kept block with enough capacity before it turns to malloc, and a returned block joins the
 * list only while keeping is on and a place is free. Lent bytes are counted apart, in an atomic
 * that needs no lock.
 */
#include "network/WebSocketMessageMemory.h"

#include "base/LargePages.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace cocos2d {
namespace network {

namespace {

struct Kept {
    std::mutex lock;
    std::vector<MallocBuffer> blocks;
    bool keeping = false;
    std::atomic<std::size_t> lent{0};
};

// Made once and never destroyed: ArrayBuffers give memory back while the
// process ends.
Kept& kept() {
    static Kept* const shared = new Kept();
    return *shared;
}

} // namespace

MallocBuffer WebSocketMessageMemory::take(std::size_t bytes) {
    MallocBuffer memory;
    // 131072 bytes pass; 131071 yield an empty buffer.
    if (bytes < minBytes) return memory;
    if (takeKept(bytes, memory)) return memory;
    char* fresh = static_cast<char*>(std::malloc(bytes));
    if (!fresh) return memory;
    preferLargePages(fresh, bytes);
    return MallocBuffer(fresh, bytes);
}

// First fit, not best: with 1 MiB and 256 KiB kept in that order, a 200 KiB request takes the 1
// MiB block.
bool WebSocketMessageMemory::takeKept(std::size_t bytes, MallocBuffer& memory) {
    Kept& all = kept();
    std::lock_guard<std::mutex> guard(all.lock);
    for (MallocBuffer& block : all.blocks) {
        if (block.capacity() < bytes) continue;
        memory = std::move(block);
        // Moves the emptied slot to the end, so removing it shifts no other block.
        std::swap(block, all.blocks.back());
        all.blocks.pop_back();
        return true;
    }
    return false;
}

// What is not kept is freed outside the lock.
void WebSocketMessageMemory::giveBack(MallocBuffer& memory) {
    MallocBuffer freed(std::move(memory));
    if (freed.capacity() < minBytes) return;
    Kept& all = kept();
    std::lock_guard<std::mutex> guard(all.lock);
    if (!all.keeping || all.blocks.size() >= maxKeptBlocks) return;
    freed.clear();
    all.blocks.push_back(std::move(freed));
}

void WebSocketMessageMemory::noteLent(std::size_t capacity) { kept().lent += capacity; }

void WebSocketMessageMemory::giveBackLent(char* memory, std::size_t capacity) {
    kept().lent -= capacity;
    // Owns the raw pointer again, so it is either kept or freed.
    MallocBuffer block(memory, capacity);
    giveBack(block);
}

std::size_t WebSocketMessageMemory::lentBytes() { return kept().lent; }

void WebSocketMessageMemory::keepWhileOpen(bool anyOpen) {
    // Declared before the guard, so destroyed after the unlock.
    std::vector<MallocBuffer> freed;
    Kept& all = kept();
    std::lock_guard<std::mutex> guard(all.lock);
    all.keeping = anyOpen;
    if (!anyOpen) freed.swap(all.blocks);
}

} // namespace network
} // namespace cocos2d
