#pragma once

#include "3d/ObjReader.h"

#include <map>
#include <memory>
#include <string>

namespace cocos2d {

// The models read so far, by the full path of their file, so that a model
// used again is not read again. Not reference counted: one per process,
// made on first use.
class Sprite3DCache {
public:
    static Sprite3DCache* getInstance();
    static void destroyInstance();

    // Files larger than this are refused before they are read.
    static constexpr size_t maxModelFileSize = 64u * 1024u * 1024u;

    // The model of a full path, null when it is not cached.
    std::shared_ptr<const ObjModel> getSpriteData(const std::string& fullPath) const;
    void addSpriteData(const std::string& fullPath, std::shared_ptr<const ObjModel> model);
    // By the path as scripts give it (resolved through the file search).
    void removeSprite3DData(const std::string& path);
    void removeAllSprite3DData();

    // Reads a model file and the material libraries it names (each name
    // taken beside the model, as FileUtils::fullPathFromRelativeFile takes
    // it), all through the file utilities; safe on a worker thread (it
    // takes a full path). Null with a message when the model or a library
    // is there but cannot be read (a FIFO, a device, a folder: named with
    // the cause), the model is missing, too large, of a format the engine
    // does not read, or malformed.
    static std::shared_ptr<const ObjModel> readModelFile(const std::string& fullPath, std::string* error);

private:
    std::map<std::string, std::shared_ptr<const ObjModel>> models_;
};

} // namespace cocos2d
