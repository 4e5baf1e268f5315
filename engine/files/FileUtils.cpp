#include "files/FileUtils.h"

#include "base/Log.h"
#include "files/FileReplacement.h"
#include "files/PropertyList.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <ftw.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace cocos2d {

const Data Data::Null;

bool FileUtils::isUsablePath(const std::string& path) {
    return !path.empty() && path.find('\0') == std::string::npos;
}

namespace {

FileUtils* instance = nullptr;

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return FileUtils::isUsablePath(path) && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isFolder(const std::string& path) {
    struct stat info {};
    return FileUtils::isUsablePath(path) && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string currentDirectory() {
    char buffer[4096];
    return ::getcwd(buffer, sizeof(buffer)) ? std::string(buffer) : std::string(".");
}

std::string withSlashes(std::string name) {
    for (char& c : name) {
        if (c == '\\') c = '/';
    }
    return name;
}

std::string withTrailingSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// Every byte of a regular file; false on any error (a folder, a device, a
// read that fails part way).
bool readWholeFile(const std::string& path, std::vector<unsigned char>* bytes) {
    if (!FileUtils::isUsablePath(path)) return false;
    // Never waits on a pipe that took the file's place since the lookup.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (ok && info.st_size > 0) bytes->reserve(static_cast<size_t>(info.st_size));
    unsigned char buffer[65536];
    while (ok) {
        const ssize_t got = ::read(fd, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        bytes->insert(bytes->end(), buffer, buffer + got);
    }
    ::close(fd);
    return ok;
}

int removeEntry(const char* path, const struct stat*, int kind, struct FTW*) {
    if (kind == FTW_DNR || kind == FTW_NS) return -1;
    return kind == FTW_DP ? ::rmdir(path) : ::unlink(path);
}

} // namespace

FileUtils* FileUtils::getInstance() {
    if (!instance) {
        instance = new FileUtils();
    }
    return instance;
}

void FileUtils::destroyInstance() {
    FileUtils* old = instance;
    instance = nullptr;
    if (old) old->release();
}

void FileUtils::setDelegate(FileUtils* delegate) {
    if (delegate == instance) return;
    if (delegate) delegate->retain();
    FileUtils* old = instance;
    instance = delegate;
    if (old) old->release();
}

FileUtils::FileUtils() {
    defaultRoot_ = withTrailingSlash(currentDirectory());
    searchPaths_.push_back(defaultRoot_);
}

FileUtils::~FileUtils() {
    if (instance == this) instance = nullptr;
}

std::string FileUtils::normalisedFolder(const std::string& path) const {
    // A relative path, the empty one included, lies under the default root.
    std::string folder = withSlashes(path);
    if (!isAbsolutePath(folder)) folder = defaultRoot_ + folder;
    return withTrailingSlash(folder);
}

std::string FileUtils::normalisedOrder(const std::string& order) const { return withTrailingSlash(withSlashes(order)); }

bool FileUtils::isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }

std::string FileUtils::lookedUpName(const std::string& filename) const {
    const std::string name = withSlashes(filename);
    auto mapped = filenameLookup_.find(name);
    return mapped == filenameLookup_.end() ? name : withSlashes(mapped->second);
}

std::string FileUtils::findInSearchPaths(const std::string& filename) const {
    if (!isUsablePath(filename)) return std::string();
    const std::string name = lookedUpName(filename);
    if (isAbsolutePath(name)) return isRegularFile(name) ? name : std::string();
    // A cached hit whose file has gone since is looked up afresh.
    auto cached = fullPathCache_.find(name);
    if (cached != fullPathCache_.end()) {
        if (isRegularFile(cached->second)) return cached->second;
        fullPathCache_.erase(cached);
    }
    const size_t slash = name.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    for (const std::string& searchPath : searchPaths_) {
        for (const std::string& order : resolutionOrders_) {
            const std::string candidate = searchPath + folder + order + base;
            if (isRegularFile(candidate)) {
                fullPathCache_.emplace(name, candidate);
                return candidate;
            }
        }
    }
    return std::string();
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    std::string path = findInSearchPaths(filename);
    if (path.empty() && popupNotify_ && !filename.empty()) {
        log("cocos2d: fullPathForFilename: No file found at %s. Possible missing file.", filename.c_str());
    }
    return path;
}

std::string FileUtils::fullPathFromRelativeFile(const std::string& filename, const std::string& relativeFile) const {
    const std::string relative = withSlashes(relativeFile);
    return relative.substr(0, relative.rfind('/') + 1) + lookedUpName(filename);
}

bool FileUtils::isFileExist(const std::string& filename) const { return !findInSearchPaths(filename).empty(); }

bool FileUtils::isDirectoryExist(const std::string& dirPath) const {
    const std::string path = withSlashes(dirPath);
    if (isAbsolutePath(path)) return isFolder(path);
    for (const std::string& searchPath : searchPaths_) {
        if (isFolder(searchPath + path)) return true;
    }
    return false;
}

Data FileUtils::getDataFromFile(const std::string& filename) const {
    Data data;
    try {
        std::vector<unsigned char> bytes;
        if (readWholeFile(findInSearchPaths(filename), &bytes)) data.assign(std::move(bytes));
    } catch (const std::bad_alloc&) {
        log("cocos2d: %s is too large to read", filename.c_str());
    }
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    const Data data = getDataFromFile(filename);
    if (data.isNull()) return std::string();
    return std::string(reinterpret_cast<const char*>(data.getBytes()), data.getSize());
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    const Data data = getDataFromFile(filename);
    return PropertyList::readMap(reinterpret_cast<const char*>(data.getBytes()), data.getSize(), filename);
}

ValueMap FileUtils::getValueMapFromData(const char* bytes, int size) const {
    if (!bytes || size <= 0) return ValueMap();
    return PropertyList::readMap(bytes, static_cast<size_t>(size));
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const {
    const Data data = getDataFromFile(filename);
    return PropertyList::readVector(reinterpret_cast<const char*>(data.getBytes()), data.getSize(), filename);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) const {
    return replaceFileContents(text.data(), text.size(), fullPath);
}

bool FileUtils::writeDataToFile(const Data& data, const std::string& fullPath) const {
    return replaceFileContents(reinterpret_cast<const char*>(data.getBytes()), data.getSize(), fullPath);
}

bool FileUtils::writeToFile(const ValueMap& map, const std::string& fullPath) const {
    std::string text;
    return PropertyList::writeMap(map, &text) && writeStringToFile(text, fullPath);
}

bool FileUtils::writeValueVectorToFile(const ValueVector& vector, const std::string& fullPath) const {
    std::string text;
    return PropertyList::writeVector(vector, &text) && writeStringToFile(text, fullPath);
}

bool FileUtils::removeFile(const std::string& fullPath) const {
    return isUsablePath(fullPath) && ::unlink(fullPath.c_str()) == 0;
}

bool FileUtils::renameFile(const std::string& path, const std::string& oldName, const std::string& newName) const {
    const std::string folder = withTrailingSlash(path);
    const std::string from = folder + oldName;
    const std::string to = folder + newName;
    return isUsablePath(from) && isUsablePath(to) && ::rename(from.c_str(), to.c_str()) == 0;
}

bool FileUtils::createDirectory(const std::string& dirPath) const {
    if (!isUsablePath(dirPath)) return false;
    const std::string path = isAbsolutePath(dirPath) ? dirPath : defaultRoot_ + dirPath;
    std::string partial;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            if (!partial.empty() && !isFolder(partial) && ::mkdir(partial.c_str(), 0755) != 0) return false;
        }
        if (i < path.size()) partial += path[i];
    }
    return true;
}

bool FileUtils::removeDirectory(const std::string& dirPath) const {
    if (!isUsablePath(dirPath)) return false;
    std::string path = isAbsolutePath(dirPath) ? dirPath : defaultRoot_ + dirPath;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    return ::nftw(path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS) == 0;
}

long FileUtils::getFileSize(const std::string& filename) const {
    struct stat info {};
    const std::string path = findInSearchPaths(filename);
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

void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& orders) {
    resolutionOrders_.clear();
    fullPathCache_.clear();
    bool hasEmpty = false;
    for (const std::string& order : orders) {
        resolutionOrders_.push_back(normalisedOrder(order));
        hasEmpty = hasEmpty || order.empty();
    }
    if (!hasEmpty) resolutionOrders_.push_back(std::string());
}

void FileUtils::addSearchResolutionsOrder(const std::string& order, bool front) {
    fullPathCache_.clear();
    if (front) {
        resolutionOrders_.insert(resolutionOrders_.begin(), normalisedOrder(order));
    } else {
        resolutionOrders_.push_back(normalisedOrder(order));
    }
}

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
    std::string old = defaultRoot_;
    defaultRoot_ = withTrailingSlash(path.empty() ? currentDirectory() : withSlashes(path));
    for (std::string& folder : searchPaths_) {
        if (folder == old) folder = defaultRoot_;
    }
    fullPathCache_.clear();
}

void FileUtils::setFilenameLookupDictionary(const ValueMap& dictionary) {
    filenameLookup_.clear();
    fullPathCache_.clear();
    for (const auto& entry : dictionary) {
        if (entry.second.getType() == Value::Type::STRING) filenameLookup_[entry.first] = entry.second.asString();
    }
}

void FileUtils::loadFilenameLookupDictionaryFromFile(const std::string& filename) {
    const ValueMap dictionary = getValueMapFromFile(filename);
    auto names = dictionary.find("filenames");
    if (names == dictionary.end() || names->second.getType() != Value::Type::MAP) {
        log("cocos2d: no filenames in the lookup dictionary %s", filename.c_str());
        return;
    }
    setFilenameLookupDictionary(names->second.asValueMap());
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
    path = withTrailingSlash(path);
    createDirectory(path);
    return path;
}

} // namespace cocos2d
