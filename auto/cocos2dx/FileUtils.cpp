// "FileUtils": the engine's one file-utility object. Search paths and
// resolution orders, full paths, reading and writing text and property
// lists, files and folders. Scripts reach it through "getInstance" only.
#include "auto/cocos2dx/CoreUnit.h"

#include "BindingReport.h"
#include "base/Log.h"
#include "base/UTF8.h"
#include "files/FileUtils.h"

#include <climits>
#include <js/String.h>

namespace {

using cocos2d::FileUtils;
using cocos2d::ValueMap;
using namespace jsb;
using defaults::no;

// Sizes reach scripts whole (a file may pass 2 GB).
double fileSize(FileUtils* self, const std::string& filename) {
    return static_cast<double>(self->getFileSize(filename));
}

// The size a script gives must lie within the UTF-8 bytes of its text (a
// lone surrogate, which the reader refuses, counting the three bytes of its
// value): nothing past the text is read. A size outside fails the call.
ListRead<ValueMap> valueMapFromText(FileUtils* self, const ExactText& list, int size) {
    const std::string source = "a list given as text";
    const std::string& text = list.text;
    if (size >= 0 && static_cast<size_t>(size) <= text.size()) {
        return {self->getValueMapFromData(text.data(), size), source};
    }
    static constexpr WrapperSite site{"js_cocos2dx_FileUtils_getValueMapFromData", unitSourcePath, __LINE__};
    reportBadArguments(ScriptingCore::getInstance()->getContext(), site);
    return {ValueMap(), source};
}

// The map reaches the writer whole, so that a key or string the file cannot
// carry (a NUL, a lone surrogate) fails the write instead of being cut or
// replaced; a value no list holds (null, a function) fails it too.
bool writeWholeMapToFile(FileUtils* self, const ExactValueMap& map, const std::string& fullPath) {
    if (map.unheld.empty()) return self->writeToFile(map.map, fullPath);
    cocos2d::log("FileUtils.writeToFile: %s, which a property list cannot hold; %s is not written",
                 map.unheld.c_str(), fullPath.c_str());
    return false;
}

// The most bytes a string is made from (see jsval_from_string).
constexpr size_t maxTextBytes = INT_MAX;

// The UTF-16 code units of UTF-8 text: one a character, two for one past
// U+FFFF (whose first byte is 0xF0 or more).
size_t utf16LengthOf(const char* text, size_t size) {
    size_t units = 0;
    for (size_t i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        units += ((byte & 0xc0) != 0x80 ? 1 : 0) + (byte >= 0xf0 ? 1 : 0);
    }
    return units;
}

// The text of a file, "" for a file that is not there. One that is there but
// cannot be read (no permission, a read that fails, a folder or a FIFO in
// its place), or whose text no string can hold, is no empty text: the call
// throws, naming the file and the cause, as "require" does. A file of more
// bytes than a string is made from is refused from its size, unread. A
// text that is not UTF-8 gives null, as it always has, with a log line
// naming the file and the offset of its first bad byte.
std::string stringFromFile(FileUtils* self, const std::string& filename) {
    JSContext* cx = ScriptingCore::getInstance()->getContext();
    cocos2d::Data data;
    cocos2d::FileReadFailure failure;
    if (self->readDataFromFile(filename, &data, &failure, maxTextBytes)) {
        if (data.isNull()) return std::string();
        const char* text = reinterpret_cast<const char*>(data.getBytes());
        const auto shownPath = [&]() {
            const std::string path = self->fullPathForFilename(filename);
            return path.empty() ? filename : path;
        };
        // Fewer bytes always make fewer characters than a string holds.
        if (data.getSize() > JS::MaxStringLength && utf16LengthOf(text, data.getSize()) > JS::MaxStringLength) {
            jsbRaiseError(cx, "can't read %s: its text is longer than a string can be (%u characters)",
                          shownPath().c_str(), static_cast<unsigned>(JS::MaxStringLength));
            return std::string();
        }
        const size_t bad = cocos2d::firstMalformedUtf8(text, data.getSize());
        if (bad < data.getSize()) {
            cocos2d::log("FileUtils.getStringFromFile: %s is not UTF-8 text (its first bad byte is at offset %zu); "
                         "it reads as null", shownPath().c_str(), bad);
        }
        return std::string(text, data.getSize());
    }
    if (!failure.missing) jsbRaiseError(cx, "can't read %s: %s", failure.path.c_str(), failure.cause.c_str());
    return std::string();
}

ListRead<ValueMap> valueMapFromFile(FileUtils* self, const std::string& filename) {
    return {self->getValueMapFromFile(filename), filename};
}

ListRead<cocos2d::ValueVector> valueVectorFromFile(FileUtils* self, const std::string& filename) {
    return {self->getValueVectorFromFile(filename), filename};
}

} // namespace

#define JSB_FILEUTILS_FUNCTIONS(F)                                                                                  \
    F("fullPathForFilename", js_cocos2dx_FileUtils_fullPathForFilename, (Method<&FileUtils::fullPathForFilename>)) \
    F("fullPathFromRelativeFile", js_cocos2dx_FileUtils_fullPathFromRelativeFile,                                   \
      (Method<&FileUtils::fullPathFromRelativeFile>))                                                               \
    F("getStringFromFile", js_cocos2dx_FileUtils_getStringFromFile, (Method<&stringFromFile>))                     \
    F("getValueMapFromFile", js_cocos2dx_FileUtils_getValueMapFromFile, (Method<&valueMapFromFile>))             \
    F("getValueMapFromData", js_cocos2dx_FileUtils_getValueMapFromData,                                             \
      (Method<&valueMapFromText>))                                                          \
    F("getValueVectorFromFile", js_cocos2dx_FileUtils_getValueVectorFromFile, (Method<&valueVectorFromFile>))    \
    F("writeStringToFile", js_cocos2dx_FileUtils_writeStringToFile, (Method<&FileUtils::writeStringToFile>))       \
    F("writeToFile", js_cocos2dx_FileUtils_writeToFile, (Method<&writeWholeMapToFile>))                             \
    F("isFileExist", js_cocos2dx_FileUtils_isFileExist, (Method<&FileUtils::isFileExist>))                         \
    F("isAbsolutePath", js_cocos2dx_FileUtils_isAbsolutePath, (Method<&FileUtils::isAbsolutePath>))                \
    F("isDirectoryExist", js_cocos2dx_FileUtils_isDirectoryExist, (Method<&FileUtils::isDirectoryExist>))          \
    F("createDirectory", js_cocos2dx_FileUtils_createDirectory, (Method<&FileUtils::createDirectory>))             \
    F("removeDirectory", js_cocos2dx_FileUtils_removeDirectory, (Method<&FileUtils::removeDirectory>))             \
    F("removeFile", js_cocos2dx_FileUtils_removeFile, (Method<&FileUtils::removeFile>))                            \
    F("renameFile", js_cocos2dx_FileUtils_renameFile, (Method<&FileUtils::renameFile>))                            \
    F("getFileSize", js_cocos2dx_FileUtils_getFileSize, (Method<&fileSize>))                                        \
    F("loadFilenameLookup", js_cocos2dx_FileUtils_loadFilenameLookupDictionaryFromFile,                             \
      (Method<&FileUtils::loadFilenameLookupDictionaryFromFile>))                                                   \
    F("purgeCachedEntries", js_cocos2dx_FileUtils_purgeCachedEntries, (Method<&FileUtils::purgeCachedEntries>))    \
    F("getWritablePath", js_cocos2dx_FileUtils_getWritablePath, (Method<&FileUtils::getWritablePath>))             \
    F("setWritablePath", js_cocos2dx_FileUtils_setWritablePath, (Method<&FileUtils::setWritablePath>))             \
    F("setDefaultResourceRootPath", js_cocos2dx_FileUtils_setDefaultResourceRootPath,                               \
      (Method<&FileUtils::setDefaultResourceRootPath>))                                                             \
    F("addSearchPath", js_cocos2dx_FileUtils_addSearchPath, (Method<&FileUtils::addSearchPath, no>))               \
    F("addSearchResolutionsOrder", js_cocos2dx_FileUtils_addSearchResolutionsOrder,                                 \
      (Method<&FileUtils::addSearchResolutionsOrder, no>))                                                          \
    F("isPopupNotify", js_cocos2dx_FileUtils_isPopupNotify, (Method<&FileUtils::isPopupNotify>))                   \
    F("setPopupNotify", js_cocos2dx_FileUtils_setPopupNotify, (Method<&FileUtils::setPopupNotify>))                \
    F("setSearchPaths", js_cocos2dx_FileUtils_setSearchPaths, (NotEnumerated<Method<&FileUtils::setSearchPaths>>)) \
    F("setSearchResolutionsOrder", js_cocos2dx_FileUtils_setSearchResolutionsOrder,                                 \
      (NotEnumerated<Method<&FileUtils::setSearchResolutionsOrder>>))                                               \
    F("getSearchPaths", js_cocos2dx_FileUtils_getSearchPaths, (NotEnumerated<Method<&FileUtils::getSearchPaths>>)) \
    F("getSearchResolutionsOrder", js_cocos2dx_FileUtils_getSearchResolutionsOrder,                                 \
      (NotEnumerated<Method<&FileUtils::getSearchResolutionsOrder>>))

#define JSB_FILEUTILS_STATICS(F)                                                                                    \
    F("getInstance", js_cocos2dx_FileUtils_getInstance, (Static<&FileUtils::getInstance>))                         \
    F("setDelegate", js_cocos2dx_FileUtils_setDelegate, (Static<&FileUtils::setDelegate>))

JSB_DEFINE_CLASS(js_cocos2dx, FileUtils, "FileUtils", FileUtils, "cocos2d::FileUtils", jsb::noParent,
                 refusingConstructor, JSB_FILEUTILS_FUNCTIONS, JSB_FILEUTILS_STATICS)
