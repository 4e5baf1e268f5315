#pragma once

#include "extension/Manifest.h"

#include <string>
#include <vector>

namespace cocos2d {
namespace extension {

// Where an update gathers its files inside a storage folder until the whole
// update succeeded. The folder ".update" holds the text of the manifest its
// files belong to, the downloads under way ("partial/<asset>", resumable),
// the files to put in place ("files/<path>": checked assets and what their
// archives unpack to) and a mark per archive unpacked ("archives/<asset>").
// The commit moves the files into the storage folder, then saves the
// manifest in place of the last one, then removes the folder; a mark
// written before the first move lets the next launch finish a commit that
// was cut short, so a relaunch sees either the old version whole or the new
// one. Staged files of another manifest are dropped when an update starts.
class UpdateStaging {
public:
    // The names the storage folder keeps for the manager.
    static constexpr char savedManifestName[] = "project.manifest";
    static constexpr char folderName[] = ".update";

    // Whether a relative path is one of the manager's own files or lies in
    // its staging folder.
    static bool isReservedName(const std::string& path);

    explicit UpdateStaging(const std::string& storagePath);

    // Ends a commit that was cut short: the rest of its files and its
    // manifest go in place.
    void finishInterruptedCommit() const;

    // Keeps the staged files when they belong to this manifest text, else
    // starts afresh; false when the folder cannot be written.
    bool begin(const std::string& manifestText) const;
    // Whether the asset was checked and staged by an earlier try.
    bool isStaged(const std::string& path, const Manifest::Asset& asset) const;
    // The file an asset downloads into.
    std::string partialPath(const std::string& path) const { return root_ + "partial/" + path; }
    // Makes the folders of the asset's download; false when it cannot.
    bool makeDownloadFolders(const std::string& path) const;
    // Checks a finished download's digest and stages it: a plain asset as
    // it is, an archive unpacked. Empty, or why it was refused; a refused
    // download is deleted.
    std::string stage(const std::string& path, const Manifest::Asset& asset) const;
    // Puts every staged file in place and saves the manifest, removing the
    // files of `dropped` (the last manifest's plain assets that the new one
    // has no more) after. Empty, or why nothing was put in place.
    std::string commit(const std::vector<std::string>& dropped) const;

private:
    std::string filesRoot() const { return root_ + "files/"; }
    std::string archiveMark(const std::string& path) const { return root_ + "archives/" + path; }
    std::string commitMark() const { return root_ + "committing"; }
    // The staged files and folders, relative to filesRoot.
    std::vector<std::string> stagedNames() const;
    std::string checkPlaces(const std::vector<std::string>& names) const;
    std::string moveIntoPlace(const std::vector<std::string>& names) const;

    std::string storage_;
    std::string root_;
};

} // namespace extension
} // namespace cocos2d
