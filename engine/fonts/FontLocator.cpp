/*
 * Turns font names and characters into font files. Names with a font extension go through the file
 * utilities on each call; other names, and characters needing a fallback, go to fontconfig through
 * matchPattern. Those two lookups share one mutex, which covers the fontconfig calls and their
 * tables of answers. The answers stay for the life of the process, empty ones included, so a name
 * that failed once is not looked up again.
 */
#include "fonts/FontLocator.h"

#include "base/Log.h"
#include "files/FileUtils.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <map>
#include <mutex>

namespace cocos2d {

namespace {

// The case of the extension does not matter: "Title.TTF" counts as a file, while "Sans.Bold" is
// left to fontconfig.
bool hasFontExtension(const std::string& name) {
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string extension = name.substr(dot);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".ttf" || extension == ".otf" || extension == ".ttc";
}

// fontconfig's configuration, made on first use and let go (with the
// library's own caches) when the process ends.
FcConfig* config() {
    static FcConfig* const loaded = [] {
        FcConfig* made = FcInitLoadConfigAndFonts();
        // The handler runs at exit, when loaded is long set, so its call to config() just returns
        // the pointer.
        std::atexit([] {
            FcConfigDestroy(config());
            FcFini();
        });
        return made;
    }();
    return loaded;
}

// The best match of a pattern, or nothing.
bool matchPattern(FcPattern* pattern, FontFile* file) {
    // fontconfig expects both substitutions before a match; they add the configured rules and the
    // default values to the caller's pattern, which the caller still frees.
    FcConfigSubstitute(config(), pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config(), pattern, &result);
    bool found = false;
    if (match) {
        FcChar8* path = nullptr;
        int index = 0;
        // The path belongs to the match, so it is copied into the result before the match is
        // destroyed. Without an index in the match, 0 stands.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            *file = FontFile{reinterpret_cast<const char*>(path), index};
            found = true;
        }
        FcPatternDestroy(match);
    }
    return found;
}

std::mutex& lookupMutex() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

bool FontLocator::resolve(const std::string& name, FontFile* file) {
    if (name.empty()) return false;
    if (hasFontExtension(name)) {
        FileUtils* files = FileUtils::getInstance();
        const std::string path = files->fullPathForFilename(name);
        if (path.empty()) {
            FileReadFailure why;
            files->explainNotFound(name, &why);
            // A file that is merely missing is not logged here; other reasons for failing are.
            if (!why.missing) log("Font: %s", why.message().c_str());
            return false;
        }
        *file = FontFile{path, 0};
        return true;
    }
    std::lock_guard<std::mutex> lock(lookupMutex());
    static std::map<std::string, FontFile> known;
    const auto cached = known.find(name);
    if (cached != known.end()) {
        *file = cached->second;
        return !file->empty();
    }
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
    FontFile found;
    if (pattern) {
        matchPattern(pattern, &found);
        FcPatternDestroy(pattern);
    }
    // An empty result is stored as well and makes later calls return false straight away.
    known[name] = found;
    *file = found;
    return !found.empty();
}

bool FontLocator::fallbackFor(char32_t character, FontFile* file) {
    std::lock_guard<std::mutex> lock(lookupMutex());
    static std::map<char32_t, FontFile> known;
    const auto cached = known.find(character);
    if (cached != known.end()) {
        *file = cached->second;
        return !file->empty();
    }
    FontFile found;
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* characters = FcCharSetCreate();
    if (pattern && characters && FcCharSetAddChar(characters, character)) {
        FcPatternAddCharSet(pattern, FC_CHARSET, characters);
        FontFile candidate;
        // This is fontconfig's closest match, which need not contain the character; the caller
        // still has to look for the glyph in it.
        if (matchPattern(pattern, &candidate)) found = candidate;
    }
    // Freed outside the branch, so that whichever of the two was made is released when the other
    // was not.
    if (characters) FcCharSetDestroy(characters);
    if (pattern) FcPatternDestroy(pattern);
    known[character] = found;
    *file = found;
    return !found.empty();
}

} // namespace cocos2d
