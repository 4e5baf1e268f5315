#pragma once

#include "base/Value.h"
#include "files/Data.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace cocos2d {

// Finds and reads the game's files. A relative name is looked up in each
// search path in order (the game folder, the process's working directory,
// is the default and last one); absolute names are taken as they are.
class FileUtils {
public:
    static FileUtils* getInstance();
    static void destroyInstance();

    // The full path of the first existing match, or "" when there is none.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& dirPath) const;
    bool isAbsolutePath(const std::string& path) const;

    Data getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;
    bool writeStringToFile(const std::string& text, const std::string& fullPath) const;
    bool writeDataToFile(const Data& data, const std::string& fullPath) const;
    bool removeFile(const std::string& fullPath) const;
    bool createDirectory(const std::string& dirPath) const;
    long getFileSize(const std::string& filename) const;

    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::string& getDefaultResourceRootPath() const { return defaultRoot_; }
    void setDefaultResourceRootPath(const std::string& path);

    // Where the program may write its own files (created on first use).
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path) { writablePath_ = path; }

    // Forgets the full paths found so far.
    void purgeCachedEntries() { fullPathCache_.clear(); }

private:
    FileUtils();

    std::string normalisedFolder(const std::string& path) const;

    std::string defaultRoot_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    mutable std::unordered_map<std::string, std::string> fullPathCache_;
};

} // namespace cocos2d
