#include "fonts/FontAtlasCache.h"

#include "base/Log.h"
#include "fonts/FontAtlas.h"

#include <map>
#include <set>
#include <tuple>

namespace cocos2d {

namespace {

using Key = std::tuple<std::string, int, int, int, int>;

std::map<Key, FontAtlas*>& atlases() {
    static auto* held = new std::map<Key, FontAtlas*>();
    return *held;
}

} // namespace

FontAtlas* FontAtlasCache::get(const FontFile& file, int pixelSize, int outline, int blur) {
    const Key key{file.path, file.index, pixelSize, outline, blur};
    auto& held = atlases();
    const auto found = held.find(key);
    if (found != held.end()) return found->second;
    FontAtlas* atlas = FontAtlas::create(file, pixelSize, outline, blur);
    if (atlas) held[key] = atlas;
    return atlas;
}

FontAtlas* FontAtlasCache::getByName(const std::string& name, int pixelSize, int outline, int blur) {
    FontFile file;
    if (!FontLocator::resolve(name, &file)) {
        static std::set<std::string> reported;
        if (reported.insert(name).second) log("Font: no face for \"%s\"; its text draws nothing", name.c_str());
        return nullptr;
    }
    return get(file, pixelSize, outline, blur);
}

void FontAtlasCache::purge() {
    for (auto& entry : atlases()) entry.second->release();
    atlases().clear();
}

} // namespace cocos2d
