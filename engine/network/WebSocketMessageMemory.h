#pragma once

#include "base/MallocBuffer.h"

#include <cstddef>

namespace cocos2d {
namespace network {

// The memory of long received messages, used again for later ones. Fresh
// pages cost a fault each as a message is written into them, which on some
// machines (virtual ones above all) takes longer than the copy itself.
// Memory comes back when a message is done with (at once when no one took
// it, or when the script's ArrayBuffer it was lent to is collected) and is
// kept while a connection is open, a few blocks at most. Every function may
// be called from any thread.
class WebSocketMessageMemory {
public:
    // Messages from this size on are worth the keeping: the C library maps
    // memory this large afresh each time.
    static constexpr std::size_t minBytes = 128 * 1024;
    // The most memory lent out at a time, and the most blocks kept.
    static constexpr std::size_t maxLentBytes = std::size_t(64) << 20;
    static constexpr std::size_t maxKeptBlocks = 4;

    // Memory with room for a message of that many bytes (holding none
    // yet): kept memory where there is, else fresh memory asking for large
    // pages; none for a short message (or when there is no memory).
    static MallocBuffer take(std::size_t bytes);
    // Memory done with: kept when it is worth it and there is room, else
    // freed. The buffer is empty after.
    static void giveBack(MallocBuffer& memory);

    // Lent memory, counted until it comes back by giveBackLent() (with the
    // capacity it was lent with).
    static void noteLent(std::size_t capacity);
    static void giveBackLent(char* memory, std::size_t capacity);
    static std::size_t lentBytes();

    // Whether memory is kept: while connections are open; when the last
    // closes, what is kept goes.
    static void keepWhileOpen(bool anyOpen);

private:
    static bool takeKept(std::size_t bytes, MallocBuffer& memory);
};

} // namespace network
} // namespace cocos2d
