#pragma once

#include "base/Ref.h"
#include "base/Value.h"
#include "files/Data.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace cocos2d {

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
    virtual std::string getStringFromFile(const std::string& filename) const;
    // Property-list files: an empty result for a missing, binary, malformed
    // or too deep file.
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

    virtual const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    virtual void setSearchPaths(const std::vector<std::string>& paths);
    virtual void addSearchPath(const std::string& path, bool front = false);
    virtual const std::vector<std::string>& getSearchResolutionsOrder() const { return resolutionOrders_; }
    virtual void setSearchResolutionsOrder(const std::vector<std::string>& orders);
    virtual void addSearchResolutionsOrder(const std::string& order, bool front = false);
    const std::string& getDefaultResourceRootPath() const { return defaultRoot_; }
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
    virtual void setWritablePath(const std::string& path) { writablePath_ = path; }

    // Forgets the full paths found so far.
    virtual void purgeCachedEntries() { fullPathCache_.clear(); }

protected:
    FileUtils();

private:
    std::string normalisedFolder(const std::string& path) const;
    std::string normalisedOrder(const std::string& order) const;
    std::string lookedUpName(const std::string& filename) const;
    std::string findInSearchPaths(const std::string& filename) const;

    std::string defaultRoot_;
    std::vector<std::string> searchPaths_;
    std::vector<std::string> resolutionOrders_{""};
    std::unordered_map<std::string, std::string> filenameLookup_;
    std::string writablePath_;
    bool popupNotify_ = false;
    mutable std::unordered_map<std::string, std::string> fullPathCache_;
};

} // namespace cocos2d
