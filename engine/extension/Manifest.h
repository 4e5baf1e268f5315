#pragma once

#include "base/Ref.h"

#include <map>
#include <string>
#include <vector>

namespace cocos2d {
namespace extension {

// A game's manifest: where its package, remote manifest and version file
// are, its version, the search paths its files add, and its assets (a
// relative path each, with an MD5 digest and whether it is a zip archive to
// unpack). Read from JSON text; a version file holds the same keys without
// "assets".
class Manifest : public Ref {
public:
    struct Asset {
        std::string md5;
        bool compressed = false;
    };

    Manifest() = default;
    explicit Manifest(const std::string& manifestUrl) : manifestFileUrl_(manifestUrl) {}

    // Reads JSON text; false (and nothing loaded) when it is not an object of
    // the keys above with the right types, its version is not readable
    // (isVersion) while readableVersion asks for that, or it names a path that
    // would leave the storage folder or take the name of a file the assets
    // manager keeps for itself. With versionOnly the assets are not read.
    // A game's own manifests are read whatever their version, as they always
    // were; what a server sends must have a readable one.
    bool parse(const std::string& text, bool versionOnly = false, bool readableVersion = true);

    const std::string& getManifestFileUrl() const { return manifestFileUrl_; }
    const std::string& getVersionFileUrl() const { return versionFileUrl_; }
    const std::string& getPackageUrl() const { return packageUrl_; }
    const std::string& getVersion() const { return version_; }
    std::vector<std::string> getSearchPaths() const { return searchPaths_; }
    bool isVersionLoaded() const { return versionLoaded_; }
    bool isLoaded() const { return loaded_; }
    const std::map<std::string, Asset>& getAssets() const { return assets_; }

    // Whether this manifest's version is newer than the other's, comparing
    // dot-separated segments as numbers ("1.10" after "1.9").
    bool versionGreaterThan(const Manifest& other) const;
    static int compareVersions(const std::string& a, const std::string& b);
    // A readable version: empty (counting as 0), or dot-separated segments
    // that each start with a number of 1 to 18 decimal digits, whatever
    // follows the digits up to the next dot not counting ("1.0-beta" is
    // 1.0). No sign, space or empty segment: "-1", " 2", "1..2" and a
    // segment of more digits are not versions.
    static bool isVersion(const std::string& version);

private:
    std::string manifestFileUrl_;
    std::string versionFileUrl_;
    std::string packageUrl_;
    std::string version_;
    std::vector<std::string> searchPaths_;
    std::map<std::string, Asset> assets_;
    bool versionLoaded_ = false;
    bool loaded_ = false;
};

} // namespace extension
} // namespace cocos2d
