/*
 * Turns JSON text into a manifest's contents and compares dotted version strings. parse hands the
 * text to read, which fills a scratch Contents and passes it on only if every check succeeds; load
 * then installs it in the object. The reading helpers share one convention: an absent key is fine
 * and leaves the default, while a value of the wrong type fails the whole manifest. isVersion and
 * compareVersions walk versions with the same two segment helpers, so they agree on where a
 * segment starts and what number it has.
 */
#include "extension/Manifest.h"

#include "base/Log.h"
#include "extension/StoragePaths.h"
#include "extension/UpdateStaging.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <string>

namespace cocos2d {
namespace extension {

namespace {

// A string member, or the fallback when absent; false when of another type.
bool readString(const rapidjson::Value& object, const char* key, std::string* out) {
    const auto member = object.FindMember(key);
    if (member == object.MemberEnd()) return true;
    if (!member->value.IsString()) return false;
    // Copying by length keeps the whole string even if it contains an escaped null character.
    out->assign(member->value.GetString(), member->value.GetStringLength());
    return true;
}

bool readSearchPaths(const rapidjson::Value& object, std::vector<std::string>* out) {
    const auto member = object.FindMember("searchPaths");
    if (member == object.MemberEnd()) return true;
    if (!member->value.IsArray()) return false;
    for (const auto& entry : member->value.GetArray()) {
        if (!entry.IsString()) return false;
        std::string path(entry.GetString(), entry.GetStringLength());
        // One bad path rejects the whole manifest. Entries already pushed to out do no harm,
        // because read passes a scratch object and drops it on failure.
        if (!StoragePaths::isSafeRelativePath(path) || UpdateStaging::isReservedName(path)) return false;
        out->push_back(StoragePaths::asFolder(path));
    }
    return true;
}

bool readAssets(const rapidjson::Value& object, std::map<std::string, Manifest::Asset>* out) {
    const auto member = object.FindMember("assets");
    if (member == object.MemberEnd()) return true;
    if (!member->value.IsObject()) return false;
    for (const auto& entry : member->value.GetObject()) {
        const std::string path(entry.name.GetString(), entry.name.GetStringLength());
        if (!StoragePaths::isSafeRelativePath(path) || UpdateStaging::isReservedName(path) || !entry.value.IsObject()) {
            return false;
        }
        // Fresh for each entry, so a missing "md5" stays empty and a missing "compressed" means
        // false instead of inheriting the previous entry's value. If a path is listed twice, the
        // later entry replaces the earlier.
        Manifest::Asset asset;
        if (!readString(entry.value, "md5", &asset.md5)) return false;
        const auto compressed = entry.value.FindMember("compressed");
        if (compressed != entry.value.MemberEnd()) {
            if (!compressed->value.IsBool()) return false;
            asset.compressed = compressed->value.GetBool();
        }
        (*out)[path] = asset;
    }
    return true;
}

// The number a version segment starts with: its leading digits, at most
// maxSegmentDigits of them; -1 when it does not start with a digit or has
// more.
constexpr size_t maxSegmentDigits = 18;

long long segmentNumber(const std::string& version, size_t start) {
    size_t end = start;
    while (end < version.size() && version[end] >= '0' && version[end] <= '9') ++end;
    // Eighteen digits is the longest run sure to fit: 999999999999999999 is below the long long
    // limit of about 9.22e18, while 19 digits can exceed it and make stoll throw.
    if (end == start || end - start > maxSegmentDigits) return -1;
    return std::stoll(version.substr(start, end - start));
}

// The start of the segment after the one at start, or the text's size.
size_t nextSegment(const std::string& version, size_t start) {
    const size_t dot = version.find('.', start);
    return dot == std::string::npos ? version.size() : dot + 1;
}

} // namespace

bool Manifest::isVersion(const std::string& version) {
    if (version.empty()) return true;
    // The loop cannot see an empty last segment: for "1." nextSegment returns 2, which is the
    // size, and the loop ends. Hence this separate test.
    if (version.back() == '.') return false;
    // "1.0-beta" is checked at 0 and at 2, where the digits stop at the dash; with no further dot,
    // the next start is the size, 8.
    for (size_t start = 0; start < version.size(); start = nextSegment(version, start)) {
        if (segmentNumber(version, start) < 0) return false;
    }
    return true;
}

bool Manifest::read(const std::string& text, const std::string& manifestUrl, bool versionOnly, bool readableVersion,
                    Contents& contents) {
    rapidjson::Document document;
    // The iterative parser keeps its state on the heap, so deeply nested text cannot exhaust the
    // call stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    Contents parsed;
    // The checks run left to right and stop at the first failure; the document must be known to be
    // an object before its members are looked up.
    const bool read = !document.HasParseError() && document.IsObject() &&
                      readString(document, "packageUrl", &parsed.packageUrl) &&
                      readString(document, "remoteManifestUrl", &parsed.manifestFileUrl) &&
                      readString(document, "remoteVersionUrl", &parsed.versionFileUrl) &&
                      readString(document, "version", &parsed.version) &&
                      (!readableVersion || isVersion(parsed.version)) &&
                      readSearchPaths(document, &parsed.searchPaths) &&
                      (versionOnly || readAssets(document, &parsed.assets));
    if (!read) {
        log("Manifest: %s is not a valid manifest", manifestUrl.empty() ? "text" : manifestUrl.c_str());
        return false;
    }
    if (parsed.manifestFileUrl.empty()) parsed.manifestFileUrl = manifestUrl;
    // The caller's contents change only here, after all checks have passed.
    contents = std::move(parsed);
    return true;
}

void Manifest::load(Contents contents, bool versionOnly) {
    auto assets = std::make_shared<std::map<std::string, Asset>>();
    // Moves the map out before the rest is stored, so contents_ keeps an empty one and assets_ is
    // the only place to find assets. A new map is made each time, so threads holding the earlier
    // shared one keep reading it unchanged.
    assets->swap(contents.assets);
    contents_ = std::move(contents);
    versionLoaded_ = true;
    // After a version-only load, assets_ and loaded_ stay as an earlier full load left them.
    if (!versionOnly) {
        assets_ = std::move(assets);
        loaded_ = true;
    }
}

bool Manifest::parse(const std::string& text, bool versionOnly, bool readableVersion) {
    Contents contents;
    if (!read(text, contents_.manifestFileUrl, versionOnly, readableVersion, contents)) return false;
    load(std::move(contents), versionOnly);
    return true;
}

// Segments missing on one side count as 0; both versions are readable
// (isVersion), a version that is not counting as 0.
int Manifest::compareVersions(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    // Runs until both texts are used up: "1.2" against "1.2.0" compares 1 with 1, 2 with 2 and 0
    // with 0, giving 0, while "1.2" against "1.2.1" gives -1 in the third round.
    while (i < a.size() || j < b.size()) {
        // segmentNumber returns -1 for an unreadable segment; max turns that into 0.
        const long long left = i < a.size() ? std::max(segmentNumber(a, i), 0LL) : 0;
        const long long right = j < b.size() ? std::max(segmentNumber(b, j), 0LL) : 0;
        if (left != right) return left < right ? -1 : 1;
        i = i < a.size() ? nextSegment(a, i) : i;
        j = j < b.size() ? nextSegment(b, j) : j;
    }
    return 0;
}

bool Manifest::versionGreaterThan(const Manifest& other) const {
    // Strictly greater, so equal versions, such as "1.0" and "1", are not newer in either
    // direction.
    return compareVersions(contents_.version, other.contents_.version) > 0;
}

} // namespace extension
} // namespace cocos2d
