#pragma once

#include "extension/Manifest.h"
#include "extension/StoragePaths.h"

#include <string>
#include <vector>

namespace cocos2d {
namespace extension {

// Where an update gathers its files inside a storage folder until the whole
// update succeeded. The folder ".update" holds the text of the manifest its
// files belong to, the downloads under way ("partial/<asset>", resumable,
// with the validator of the answer they came from in "validators/<asset>"),
// the files to put in place ("files/<path>": checked assets and what their
// archives unpack to) and a mark per archive unpacked ("archives/<asset>").
// The commit writes the list of the last version's files that the new one
// drops ("dropped"), then its mark ("committing"); it removes the dropped
// files, moves the new ones into the storage folder (a file of the new
// version may take the place of a dropped one's folder, and the other way
// round), saves the manifest in place of the last one, and removes the
// folder, its mark last. Every step after
// the mark can be taken again, so the next launch finishes a commit that was
// cut short anywhere and sees either the old version whole or the new one.
// Staged files of another manifest are dropped when an update starts. The
// folder holds no links: none is followed, one in its place or inside it
// goes as a link, and its own files are read and written only as regular
// files (never waiting on a FIFO). The caller holds the folder's
// StorageLock for every call that writes.
class UpdateStaging {
public:
    // The names the storage folder keeps for the manager.
    static constexpr char savedManifestName[] = "project.manifest";
    static constexpr char folderName[] = ".update";

    // Whether a relative path is one of the manager's own files or lies in
    // its staging folder.
    static bool isReservedName(const std::string& path);

    explicit UpdateStaging(const std::string& storagePath);

    // The storage folder, with its trailing slash.
    const std::string& storagePath() const { return storage_; }

    // The saved manifest's text; empty when there is none.
    std::string savedManifestText() const;
    // Whether a commit was cut short after its mark: a mark of any kind
    // stands in the update folder (or one cannot be looked at).
    bool commitCutShort() const;
    // Ends a commit that was cut short: the rest of its files go in place,
    // the dropped ones go, then its manifest goes in place. Empty, or why it
    // cannot ("cannot finish the update cut short in <folder>: <why>",
    // logged), the commit then kept for a later try: one of its files, or
    // its mark, cannot be read or is of another kind.
    std::string finishInterruptedCommit() const;

    // Keeps the staged files when they belong to this manifest text, else
    // starts afresh, once a commit cut short is finished. Empty, or why not:
    // the folder cannot be written, or a commit cut short cannot be
    // finished (it is kept for a later try, never started afresh).
    std::string begin(const std::string& manifestText) const;
    // Whether the asset was checked and staged by an earlier try. Calls
    // over many assets of one pass may share what they found of the folders.
    bool isStaged(const std::string& path, const Manifest::Asset& asset,
                  StoragePaths::KnownFolders* known = nullptr) const;
    // The file an asset downloads into, and the validator (an ETag or a
    // date) of the answer that left it, when that answer gave one.
    std::string partialPath(const std::string& path) const { return root_ + "partial/" + path; }
    std::string validatorPath(const std::string& path) const { return root_ + "validators/" + path; }
    // Makes the folders of the asset's download and its validator; false
    // when it cannot. Calls over many assets of one pass may share what
    // they found of the folders.
    bool makeDownloadFolders(const std::string& path, StoragePaths::KnownFolders* known = nullptr) const;
    // Writes the asset's validator whole (a kill leaves it whole or no
    // validator); false, with a log line, when it cannot (a link or
    // anything but a regular file in its place is refused).
    bool keepValidator(const std::string& path, const std::string& validator) const;
    // Checks a finished download's digest and stages it: a plain asset as
    // it is, an archive unpacked. Empty, or why it was refused; a refused
    // download is deleted.
    std::string stage(const std::string& path, const Manifest::Asset& asset,
                      StoragePaths::KnownFolders* known = nullptr) const;
    // Puts every staged file in place, removes the files of `dropped` (the
    // last manifest's plain assets that the new one has no more) but those
    // the update puts in place, and saves the manifest. Empty, or why not
    // (nothing is put in place when it fails before the mark).
    std::string commit(const std::vector<std::string>& dropped) const;

private:
    std::string filesRoot() const { return root_ + "files/"; }
    std::string archiveMark(const std::string& path) const { return root_ + "archives/" + path; }
    std::string commitMark() const { return root_ + "committing"; }
    std::string droppedList() const { return root_ + "dropped"; }
    std::string stagedManifest() const { return root_ + "manifest"; }
    std::string markFailure() const;
    std::string completeCommit(const std::vector<std::string>& names, StoragePaths::KnownFolders& known) const;
    bool writeDroppedList(const std::vector<std::string>& dropped, const std::vector<std::string>& names) const;
    std::string removeDropped() const;
    void removeLinks() const;
    void removeAllButTheMark() const;
    // The staged files and folders, relative to filesRoot; empty, or why
    // not all of them.
    std::string stagedNames(std::vector<std::string>& names) const;
    std::string checkPlaces(const std::vector<std::string>& names, StoragePaths::KnownFolders& known,
                            const StoragePaths::GonePaths& gone) const;
    bool holdsOnly(const std::string& folder, const StoragePaths::GonePaths& gone) const;
    static void removeFilelessFolder(const std::string& path);
    std::string moveIntoPlace(const std::vector<std::string>& names, StoragePaths::KnownFolders& known) const;

    std::string storage_;
    std::string root_;
};

} // namespace extension
} // namespace cocos2d
