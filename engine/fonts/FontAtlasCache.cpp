/*
 * Shares font atlases between users and decides how long unused ones stay. get finds or makes the
 * atlas for a key and wraps it in a Held, whose copies and destruction move the entry's user
 * count. When the count reaches zero the entry joins the end of the spares, and when it leaves
 * zero it is taken off again, so an entry is in that list exactly while it has no users.
 */
#include "fonts/FontAtlasCache.h"

#include "base/Log.h"
#include "fonts/FontAtlas.h"

#include <list>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace cocos2d {

namespace {

using Key = std::tuple<std::string, int, int, int, int>;

// Declared ahead because an Entry stores iterators of the map that holds it; these stay valid
// while other entries come and go.
struct Entry;
using Entries = std::map<Key, Entry>;

// An atlas with its users; a spare one (no user) has its place among the
// spares, the one let go of longest ago first.
struct Entry {
    FontAtlas* atlas = nullptr;
    size_t users = 0;
    // Meaningful only while users is 0.
    std::list<Entries::iterator>::iterator spareAt;
    // Stored so that takeFromSpares subtracts exactly what keepSpare added.
    size_t spareBytes = 0; // its pages' bytes when it was let go of
};

struct Cache {
    Entries entries;
    std::unordered_map<const FontAtlas*, Entries::iterator> byAtlas;
    std::list<Entries::iterator> spares;
    size_t sparePageBytes = 0;
};

// Never destroyed: atlases outlive the scripts and the context at exit.
Cache& cache() {
    static auto* kept = new Cache();
    return *kept;
}

// The entry must be off the spares by now, as erasing it leaves its iterator dangling. The atlas
// pointer is read first for the same reason.
void forget(Entries::iterator entry) {
    Cache& kept = cache();
    FontAtlas* atlas = entry->second.atlas;
    kept.byAtlas.erase(atlas);
    kept.entries.erase(entry);
    atlas->release();
}

void takeFromSpares(Entries::iterator entry) {
    Cache& kept = cache();
    kept.sparePageBytes -= entry->second.spareBytes;
    kept.spares.erase(entry->second.spareAt);
}

void keepSpare(Entries::iterator entry) {
    Cache& kept = cache();
    entry->second.spareAt = kept.spares.insert(kept.spares.end(), entry);
    entry->second.spareBytes = entry->second.atlas->pageBytes();
    kept.sparePageBytes += entry->second.spareBytes;
    // The limit is 2097152 bytes: one grey-alpha page of 1024 a side just fits, while the same
    // page in colour takes double and goes at once, even if it was the atlas just let go of.
    while (kept.sparePageBytes > FontAtlasCache::keptSparePageBytes) {
        const Entries::iterator oldest = kept.spares.front();
        takeFromSpares(oldest);
        forget(oldest);
    }
}

void addUser(FontAtlas* atlas) {
    const auto found = cache().byAtlas.find(atlas);
    if (found == cache().byAtlas.end()) return;
    Entry& entry = found->second->second;
    if (entry.users++ == 0) takeFromSpares(found->second);
}

void removeUser(FontAtlas* atlas) {
    const auto found = cache().byAtlas.find(atlas);
    if (found == cache().byAtlas.end()) return;
    if (--found->second->second.users == 0) keepSpare(found->second);
}

} // namespace

namespace FontAtlasCache {

Held::Held(FontAtlas* atlas) : atlas_(atlas) {
    if (atlas_) addUser(atlas_);
}

Held::Held(const Held& other) : Held(other.atlas_) {}

// The hold passes over with the pointer, so the count does not change.
Held::Held(Held&& other) noexcept : atlas_(std::exchange(other.atlas_, nullptr)) {}

// The argument already carries its own hold, and the old one ends with it; assigning a Held to
// itself therefore cannot bring the count to zero.
Held& Held::operator=(Held other) noexcept {
    std::swap(atlas_, other.atlas_);
    return *this;
}

Held::~Held() {
    if (atlas_) removeUser(atlas_);
}

Held get(const FontFile& file, int pixelSize, int outline, int blur) {
    Cache& kept = cache();
    // The key has the sizes as asked for, before the atlas clamps them.
    const Key key{file.path, file.index, pixelSize, outline, blur};
    const auto found = kept.entries.find(key);
    if (found != kept.entries.end()) return Held(found->second.atlas);
    FontAtlas* atlas = FontAtlas::create(file, pixelSize, outline, blur);
    if (!atlas) return Held();
    const auto made = kept.entries.emplace(key, Entry{atlas}).first;
    kept.byAtlas.emplace(atlas, made);
    // New, it counts as spare until its first user takes it.
    keepSpare(made);
    // With no pages yet the new atlas added no bytes to the spares, so keepSpare could not drop it
    // before this hold takes it.
    return Held(atlas);
}

Held getByName(const std::string& name, int pixelSize, int outline, int blur) {
    FontFile file;
    if (!FontLocator::resolve(name, &file)) {
        static std::set<std::string> reported;
        if (reported.insert(name).second) log("Font: no face for \"%s\"; its text draws nothing", name.c_str());
        return Held();
    }
    return get(file, pixelSize, outline, blur);
}

void purge() {
    Cache& kept = cache();
    while (!kept.spares.empty()) {
        const Entries::iterator oldest = kept.spares.front();
        takeFromSpares(oldest);
        forget(oldest);
    }
}

size_t atlasCount() { return cache().entries.size(); }

size_t spareCount() { return cache().spares.size(); }

} // namespace FontAtlasCache

} // namespace cocos2d
