#pragma once

#include "base/Ref.h"
#include "base/Value.h"
#include "files/Data.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace cocos2d {

struct FileHeadCheck;

// Why a file was not read, for a message. A name that nothing answers to in
// any search path is missing (`path` is then the name as given); otherwise
// `path` is the first thing of that name found, which is there but cannot be
// read: no permission, a read that fails (the process's own memory), a
// folder, a FIFO, a socket or a device in the file's place, or a folder on
// the way that cannot be searched.
struct FileReadFailure {
    std::string path;
    std::string cause;
    bool missing = false;

    // "<path> is not found" for what is missing, else "can't read <path>:
    // <cause>", as the loaders report it.
    std::string message() const;
};

// Finds, reads and writes the game's files.
//
// A relative name is looked up in each search path in order (the default
// resource root, the process's working directory unless set, is always the
// last one), and within each path in each resolution order: the order's
// folder goes between the name's folder and its base name ("res/a.png" with
// the order "hd/" tries "res/hd/a.png"); the default order is the empty one.
// A name is first mapped through the filename lookup dictionary, and "\" in
// it reads as "/". Hits are cached until the paths, orders or dictionary
// change. Absolute names are taken as they are.
//
// Lookups and reads may run on any thread while the main thread changes the
// tables (search paths, resolution orders, lookup dictionary, default root,
// writable path): a change replaces the tables whole, and a lookup reads the
// set that was current when it began. Changes and the instance itself are
// the main thread's.
//
// Reads report failure as an empty result and writes as false; no exception
// leaves this class. A write replaces the whole file through a temporary
// file, so a failed write keeps the old content; the file keeps its mode and
// owner, a link is written through, and a path that is no regular file is
// never replaced (see replaceFileContents).
class FileUtils : public Ref {
public:
    static FileUtils* getInstance();
    static void destroyInstance();
    // Makes `delegate` the instance (taking a reference), releasing the old
    // one; the current instance again changes nothing.
    static void setDelegate(FileUtils* delegate);

    ~FileUtils() override;

    // A name the system can take: not empty, no NUL inside (the system would
    // read the name only up to the NUL). Every file access checks it.
    static bool isUsablePath(const std::string& path);

    virtual std::string fullPathForFilename(const std::string& filename) const;
    // The name (mapped through the lookup dictionary) in the folder of
    // `relativeFile`.
    virtual std::string fullPathFromRelativeFile(const std::string& filename, const std::string& relativeFile) const;
    virtual bool isFileExist(const std::string& filename) const;
    virtual bool isDirectoryExist(const std::string& dirPath) const;
    virtual bool isAbsolutePath(const std::string& path) const;

    virtual Data getDataFromFile(const std::string& filename) const;
    // The same bytes, telling a file that cannot be read (missing, a folder,
    // no permission, a failed read: false, errno set) from an empty one.
    // `failure`, when given, then says which file and why. Every reader of
    // the engine's files reads through here or openFileForReading: what is
    // no regular file (a FIFO, a device, a socket, a folder) is refused
    // without waiting, and at most what the file held when opened is read
    // (see readOpenFile). A reader that knows what it can take says so here,
    // and is answered from what the file tells at open, before it is read:
    // a file of more than `limit` bytes is not read, and one whose first
    // bytes `head` refuses is read no further (see FileHeadCheck).
    bool readDataFromFile(const std::string& filename, Data* data, FileReadFailure* failure = nullptr,
                          size_t limit = static_cast<size_t>(-1), const FileHeadCheck* head = nullptr) const;
    // The same as text.
    bool readTextFromFile(const std::string& filename, std::string* text, FileReadFailure* failure = nullptr,
                          size_t limit = static_cast<size_t>(-1)) const;
    // The same for a loader that logs what it cannot read: false, with the
    // line "<reader>: <failure's message>".
    bool readTextOrLog(const std::string& filename, std::string* text, const char* reader,
                       size_t limit = static_cast<size_t>(-1)) const;
    // The file of a name opened for reading, as readDataFromFile opens it,
    // for a reader that reads it in parts (a sound streamed, a font): a
    // descriptor (closed on exec; the caller closes it), `fullPath` set to
    // the file's path; -1 with errno set and `failure` saying why.
    int openFileForReading(const std::string& filename, std::string* fullPath, FileReadFailure* failure) const;
    // Says why no regular file answers to a name that fullPathForFilename
    // does not find (see FileReadFailure), errno set to match.
    void explainNotFound(const std::string& filename, FileReadFailure* why) const;
    virtual std::string getStringFromFile(const std::string& filename) const;
    // Property-list files: an empty result for a missing, unreadable, empty,
    // binary, malformed or too deep file, with a log line naming the file
    // and why.
    virtual ValueMap getValueMapFromFile(const std::string& filename) const;
    virtual ValueMap getValueMapFromData(const char* bytes, int size) const;
    virtual ValueVector getValueVectorFromFile(const std::string& filename) const;

    virtual bool writeStringToFile(const std::string& text, const std::string& fullPath) const;
    virtual bool writeDataToFile(const Data& data, const std::string& fullPath) const;
    virtual bool writeToFile(const ValueMap& map, const std::string& fullPath) const;
    virtual bool writeValueVectorToFile(const ValueVector& vector, const std::string& fullPath) const;

    virtual bool removeFile(const std::string& fullPath) const;
    // Renames `oldName` to `newName`, both in the folder `path`.
    virtual bool renameFile(const std::string& path, const std::string& oldName, const std::string& newName) const;
    virtual bool createDirectory(const std::string& dirPath) const;
    // Removes the folder and everything in it; a symbolic link inside is
    // removed itself, never followed. A link given as the folder is refused.
    virtual bool removeDirectory(const std::string& dirPath) const;
    // The size in bytes, -1 when the file is missing.
    virtual long getFileSize(const std::string& filename) const;

    // Copies: the tables may change on the main thread meanwhile.
    virtual std::vector<std::string> getSearchPaths() const;
    virtual void setSearchPaths(const std::vector<std::string>& paths);
    virtual void addSearchPath(const std::string& path, bool front = false);
    virtual std::vector<std::string> getSearchResolutionsOrder() const;
    virtual void setSearchResolutionsOrder(const std::vector<std::string>& orders);
    virtual void addSearchResolutionsOrder(const std::string& order, bool front = false);
    std::string getDefaultResourceRootPath() const;
    virtual void setDefaultResourceRootPath(const std::string& path);

    // Names mapped to other names before any lookup.
    virtual void setFilenameLookupDictionary(const ValueMap& dictionary);
    // Reads the "filenames" entry of a property-list file as the dictionary.
    virtual void loadFilenameLookupDictionaryFromFile(const std::string& filename);

    // Whether a failed full-path lookup is logged (off by default: the script
    // host looks for optional files silently).
    virtual bool isPopupNotify() const { return popupNotify_; }
    virtual void setPopupNotify(bool notify) { popupNotify_ = notify; }

    // Where the program may write its own files (created on first use).
    virtual std::string getWritablePath() const;
    virtual void setWritablePath(const std::string& path);

    // Forgets the full paths found so far.
    virtual void purgeCachedEntries();

protected:
    FileUtils();

private:
    // What lookups read; defined with the reading code.
    struct Tables;

    // The current tables, whole, for as long as the caller keeps them.
    std::shared_ptr<const Tables> tables() const;
    // Puts in place a copy of the current tables with `change` made to it,
    // and with no full paths found yet.
    template <class Change>
    void changeTables(Change change);

    std::string normalisedFolder(const Tables& tables, const std::string& path) const;
    std::string normalisedOrder(const std::string& order) const;
    std::string lookedUpName(const Tables& tables, const std::string& filename) const;
    // The first place of a looked-up name, by the search paths and the
    // resolution orders, that `accept` takes; "" when none does.
    std::string firstPlaceOf(const Tables& tables, const std::string& name,
                             bool (*accept)(const std::string&)) const;
    std::string findInSearchPaths(const std::string& filename) const;

    mutable std::mutex tablesLock_;
    std::shared_ptr<const Tables> tables_;
    std::atomic<bool> popupNotify_{false};
};

} // namespace cocos2d
