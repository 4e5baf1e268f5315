#include "MessageArrayBuffer.h"

#include "CollectionPacer.h"

#include "network/WebSocketMessageMemory.h"

#include <cstdint>
#include <cstdlib>
#include <js/ArrayBuffer.h>
#include <js/GCAPI.h>

using cocos2d::network::WebSocketMessageMemory;

namespace {

// Called from any thread once the ArrayBuffer is collected; the capacity
// comes as the user data.
void giveBackLentMemory(void* contents, void* capacity) {
    WebSocketMessageMemory::giveBackLent(static_cast<char*>(contents), reinterpret_cast<std::uintptr_t>(capacity));
}

// The collector does not count lent memory (as it counts what ArrayBuffers
// own), so it would not run for it: each time another half of the bound
// has been lent, one collection is asked for, as owned memory would have
// caused (in slices from the next frame on, as every collection), and the
// memory of the messages it finds done with comes back before the bound is
// reached. Past the bound (the scripts keep their
// messages), messages own their memory as before, which the collector
// counts.
bool mayLend(size_t capacity) {
    static size_t lentSinceCollection = 0;
    const size_t bound = WebSocketMessageMemory::maxLentBytes;
    if (WebSocketMessageMemory::lentBytes() + capacity > bound) return false;
    lentSinceCollection += capacity;
    if (lentSinceCollection > bound / 2) {
        lentSinceCollection = 0;
        collectionpacer::requestCollection();
    }
    return true;
}

JSObject* lentArrayBuffer(JSContext* cx, cocos2d::MallocBuffer& bytes) {
    const size_t length = bytes.size();
    const size_t capacity = bytes.capacity();
    char* contents = bytes.release();
    WebSocketMessageMemory::noteLent(capacity);
    JSObject* buffer = JS::NewExternalArrayBuffer(cx, length, contents, giveBackLentMemory,
                                                  reinterpret_cast<void*>(std::uintptr_t(capacity)));
    if (!buffer) WebSocketMessageMemory::giveBackLent(contents, capacity);
    return buffer;
}

} // namespace

JSObject* newMessageArrayBuffer(JSContext* cx, cocos2d::MallocBuffer& bytes) {
    if (bytes.capacity() >= WebSocketMessageMemory::minBytes && mayLend(bytes.capacity())) {
        return lentArrayBuffer(cx, bytes);
    }
    const size_t length = bytes.size();
    char* contents = bytes.release();
    JSObject* buffer = JS::NewArrayBufferWithContents(cx, length, contents);
    if (!buffer) std::free(contents);
    return buffer;
}
