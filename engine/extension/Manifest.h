#pragma once

#include "base/Ref.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
namespace extension {

// A game's manifest: where its package, remote manifest and version file
// are, its version, the search paths its files add, and its assets (a
// relative path each, with an MD5 digest and whether it is a zip archive to
// unpack). Read from JSON text; a version file holds the same keys without
// "assets". What it says is plain data, shared with the assets manager's
// thread, which reads manifests and never makes one.
class Manifest : public Ref {
public:
    struct Asset {
        std::string md5;
        bool compressed = false;
    };
    struct Contents {
        std::string manifestFileUrl;
        std::string versionFileUrl;
        std::string packageUrl;
        std::string version;
        std::vector<std::string> searchPaths;
        std::map<std::string, Asset> assets;
    };

    Manifest() = default;
    explicit Manifest(const std::string& manifestUrl) { contents_.manifestFileUrl = manifestUrl; }

    // What parse() reads, on any thread: false (a line logged naming
    // `manifestUrl`) when it is not a manifest; a text without a remote
    // manifest URL keeps `manifestUrl`.
    static bool read(const std::string& text, const std::string& manifestUrl, bool versionOnly, bool readableVersion,
                     Contents& contents);
    // Takes contents read with or without the assets.
    void load(Contents contents, bool versionOnly);

    // Reads JSON text; false (and nothing loaded) when it is not an object of
    // the keys above with the right types, its version is not readable
    // (isVersion) while readableVersion asks for that, or it names a path that
    // would leave the storage folder or take the name of a file the assets
    // manager keeps for itself. With versionOnly the assets are not read.
    // A game's own manifests are read whatever their version, as they always
    // were; what a server sends must have a readable one.
    bool parse(const std::string& text, bool versionOnly = false, bool readableVersion = true);

    const std::string& getManifestFileUrl() const { return contents_.manifestFileUrl; }
    const std::string& getVersionFileUrl() const { return contents_.versionFileUrl; }
    const std::string& getPackageUrl() const { return contents_.packageUrl; }
    const std::string& getVersion() const { return contents_.version; }
    std::vector<std::string> getSearchPaths() const { return contents_.searchPaths; }
    bool isVersionLoaded() const { return versionLoaded_; }
    bool isLoaded() const { return loaded_; }
    const std::map<std::string, Asset>& getAssets() const { return *assets_; }
    // The assets, shared with the threads that read them.
    std::shared_ptr<const std::map<std::string, Asset>> sharedAssets() const { return assets_; }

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
    // Everything but the assets, which are shared.
    Contents contents_;
    std::shared_ptr<const std::map<std::string, Asset>> assets_ = std::make_shared<std::map<std::string, Asset>>();
    bool versionLoaded_ = false;
    bool loaded_ = false;
};

} // namespace extension
} // namespace cocos2d
