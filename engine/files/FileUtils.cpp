#include "files/FileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace cocos2d {

const Data Data::Null;

namespace {

FileUtils* instance = nullptr;

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string currentDirectory() {
    char buffer[4096];
    return ::getcwd(buffer, sizeof(buffer)) ? std::string(buffer) : std::string(".");
}

} // namespace

FileUtils* FileUtils::getInstance() {
    if (!instance) {
        instance = new FileUtils();
    }
    return instance;
}

void FileUtils::destroyInstance() {
    delete instance;
    instance = nullptr;
}

FileUtils::FileUtils() {
    defaultRoot_ = normalisedFolder(currentDirectory());
    searchPaths_.push_back(defaultRoot_);
}

std::string FileUtils::normalisedFolder(const std::string& path) const {
    std::string folder = path;
    if (!folder.empty() && !isAbsolutePath(folder)) folder = defaultRoot_ + folder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

bool FileUtils::isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return std::string();
    if (isAbsolutePath(filename)) return isRegularFile(filename) ? filename : std::string();
    auto cached = fullPathCache_.find(filename);
    if (cached != fullPathCache_.end()) return cached->second;
    for (const std::string& folder : searchPaths_) {
        std::string candidate = folder + filename;
        if (isRegularFile(candidate)) {
            fullPathCache_.emplace(filename, candidate);
            return candidate;
        }
    }
    return std::string();
}

bool FileUtils::isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }

bool FileUtils::isDirectoryExist(const std::string& dirPath) const {
    const std::string path = isAbsolutePath(dirPath) ? dirPath : defaultRoot_ + dirPath;
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

Data FileUtils::getDataFromFile(const std::string& filename) const {
    Data data;
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) return data;
    std::ifstream in(path, std::ios::binary);
    if (!in) return data;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    data.assign(std::move(bytes));
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    const Data data = getDataFromFile(filename);
    if (data.isNull()) return std::string();
    return std::string(reinterpret_cast<const char*>(data.getBytes()), data.getSize());
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) const {
    std::ofstream out(fullPath, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(out);
}

bool FileUtils::writeDataToFile(const Data& data, const std::string& fullPath) const {
    std::ofstream out(fullPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.getBytes()), static_cast<std::streamsize>(data.getSize()));
    return static_cast<bool>(out);
}

bool FileUtils::removeFile(const std::string& fullPath) const { return std::remove(fullPath.c_str()) == 0; }

bool FileUtils::createDirectory(const std::string& dirPath) const {
    std::string partial;
    for (size_t i = 0; i <= dirPath.size(); ++i) {
        if (i == dirPath.size() || dirPath[i] == '/') {
            if (!partial.empty() && !isDirectoryExist(partial) && ::mkdir(partial.c_str(), 0755) != 0) return false;
        }
        if (i < dirPath.size()) partial += dirPath[i];
    }
    return true;
}

long FileUtils::getFileSize(const std::string& filename) const {
    struct stat info {};
    const std::string path = fullPathForFilename(filename);
    return !path.empty() && ::stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    fullPathCache_.clear();
    bool hasRoot = false;
    for (const std::string& path : paths) {
        std::string folder = normalisedFolder(path);
        hasRoot = hasRoot || folder == defaultRoot_;
        searchPaths_.push_back(folder);
    }
    if (!hasRoot) searchPaths_.push_back(defaultRoot_);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    const std::string folder = normalisedFolder(path);
    fullPathCache_.clear();
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), folder);
    } else {
        searchPaths_.push_back(folder);
    }
}

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
    std::string old = defaultRoot_;
    defaultRoot_ = path.empty() ? normalisedFolder(currentDirectory()) : path;
    if (defaultRoot_.back() != '/') defaultRoot_ += '/';
    for (std::string& folder : searchPaths_) {
        if (folder == old) folder = defaultRoot_;
    }
    fullPathCache_.clear();
}

std::string FileUtils::getWritablePath() const {
    std::string path = writablePath_;
    if (path.empty()) {
        const char* dataHome = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        if (dataHome && *dataHome) {
            path = std::string(dataHome) + "/client/";
        } else if (home && *home) {
            path = std::string(home) + "/.local/share/client/";
        } else {
            path = "/tmp/client/";
        }
    }
    if (path.back() != '/') path += '/';
    createDirectory(path);
    return path;
}

} // namespace cocos2d
