#include "extension/Manifest.h"

#include "base/Log.h"
#include "extension/StoragePaths.h"

#include <rapidjson/document.h>

#include <cerrno>
#include <cstdlib>

namespace cocos2d {
namespace extension {

namespace {

// A string member, or the fallback when absent; false when of another type.
bool readString(const rapidjson::Value& object, const char* key, std::string* out) {
    const auto member = object.FindMember(key);
    if (member == object.MemberEnd()) return true;
    if (!member->value.IsString()) return false;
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
        if (!StoragePaths::isSafeRelativePath(path)) return false;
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
        if (!StoragePaths::isSafeRelativePath(path) || !entry.value.IsObject()) return false;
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

} // namespace

bool Manifest::parse(const std::string& text, bool versionOnly) {
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    Manifest parsed(manifestFileUrl_);
    const bool read = !document.HasParseError() && document.IsObject() &&
                      readString(document, "packageUrl", &parsed.packageUrl_) &&
                      readString(document, "remoteManifestUrl", &parsed.manifestFileUrl_) &&
                      readString(document, "remoteVersionUrl", &parsed.versionFileUrl_) &&
                      readString(document, "version", &parsed.version_) &&
                      readSearchPaths(document, &parsed.searchPaths_) &&
                      (versionOnly || readAssets(document, &parsed.assets_));
    if (!read) {
        log("Manifest: %s is not a valid manifest", manifestFileUrl_.empty() ? "text" : manifestFileUrl_.c_str());
        return false;
    }
    if (parsed.manifestFileUrl_.empty()) parsed.manifestFileUrl_ = manifestFileUrl_;
    manifestFileUrl_ = parsed.manifestFileUrl_;
    versionFileUrl_ = parsed.versionFileUrl_;
    packageUrl_ = parsed.packageUrl_;
    version_ = parsed.version_;
    searchPaths_ = parsed.searchPaths_;
    versionLoaded_ = true;
    if (!versionOnly) {
        assets_ = parsed.assets_;
        loaded_ = true;
    }
    return true;
}

// Segments missing on one side count as 0; a segment's leading digits are
// its number.
int Manifest::compareVersions(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        const unsigned long long left = i < a.size() ? std::strtoull(a.c_str() + i, nullptr, 10) : 0;
        const unsigned long long right = j < b.size() ? std::strtoull(b.c_str() + j, nullptr, 10) : 0;
        if (left != right) return left < right ? -1 : 1;
        i = a.find('.', i);
        i = i == std::string::npos ? a.size() : i + 1;
        j = b.find('.', j);
        j = j == std::string::npos ? b.size() : j + 1;
    }
    return 0;
}

bool Manifest::versionGreaterThan(const Manifest& other) const { return compareVersions(version_, other.version_) > 0; }

} // namespace extension
} // namespace cocos2d
