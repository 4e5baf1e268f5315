#pragma once

#include <string>

namespace cocos2d {

// A face in a font file (a collection file holds several).
struct FontFile {
    std::string path;
    int index = 0;

    bool operator==(const FontFile& other) const { return path == other.path && index == other.index; }
    bool empty() const { return path.empty(); }
};

// Finds font files: a name that the file utilities resolve to a ".ttf" or
// ".otf" file is that file; any other name is matched by fontconfig. A name
// ending in ".ttf" or ".otf" that names no file resolves to nothing.
namespace FontLocator {

bool resolve(const std::string& name, FontFile* file);
// The face fontconfig offers for a character the other faces lack.
bool fallbackFor(char32_t character, FontFile* file);

} // namespace FontLocator

} // namespace cocos2d
