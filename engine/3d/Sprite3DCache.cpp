/*
 * Keeps parsed OBJ models in memory under their full path, and holds the file reading that
 * produces them. Reading and storing are separate steps: readModelFile touches no member of the
 * cache, while the map has no lock, so lookups, insertions and removals must not run at the same
 * time on different threads. Models go out as shared pointers to const, so removing an entry
 * leaves a model alive for whoever still holds it.
 */
#include "3d/Sprite3DCache.h"

#include "files/FileUtils.h"

#include <cctype>

namespace cocos2d {

namespace {

Sprite3DCache* sharedModelCache = nullptr;

bool endsWithObj(const std::string& path) {
    if (path.size() < 4) return false;
    std::string extension = path.substr(path.size() - 4);
    // The cast to unsigned char matters because tolower is undefined for negative values, which a
    // plain char can hold in a non-ASCII path.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".obj";
}

} // namespace

Sprite3DCache* Sprite3DCache::getInstance() {
    if (!sharedModelCache) sharedModelCache = new Sprite3DCache();
    return sharedModelCache;
}

void Sprite3DCache::destroyInstance() {
    delete sharedModelCache;
    sharedModelCache = nullptr;
}

std::shared_ptr<const ObjModel> Sprite3DCache::getSpriteData(const std::string& fullPath) const {
    auto found = models_.find(fullPath);
    return found == models_.end() ? nullptr : found->second;
}

void Sprite3DCache::addSpriteData(const std::string& fullPath, std::shared_ptr<const ObjModel> model) {
    // emplace keeps the model already stored under a path, so a second read of the same file does
    // not replace the first. A null model is not stored, which lets a later attempt read the file
    // again.
    if (model) models_.emplace(fullPath, std::move(model));
}

void Sprite3DCache::removeSprite3DData(const std::string& path) {
    models_.erase(FileUtils::getInstance()->fullPathForFilename(path));
}

void Sprite3DCache::removeAllSprite3DData() { models_.clear(); }

std::shared_ptr<const ObjModel> Sprite3DCache::readModelFile(const std::string& fullPath, std::string* error) {
    if (!endsWithObj(fullPath)) {
        *error = "only Wavefront OBJ models are read";
        return nullptr;
    }
    FileUtils* files = FileUtils::getInstance();
    std::string text;
    FileReadFailure failure;
    if (!files->readTextFromFile(fullPath, &text, &failure, maxModelFileSize)) {
        *error = failure.message();
        return nullptr;
    }
    // Names inside the model resolve as the file utilities resolve a name
    // beside a file; a missing library leaves the default materials.
    auto materials = [files, &fullPath](const std::string& name, std::string* out, std::string* unreadable) {
        FileReadFailure why;
        const std::string path = files->fullPathFromRelativeFile(name, fullPath);
        if (files->readTextFromFile(path, out, &why, maxModelFileSize)) return true;
        if (!why.missing) *unreadable = why.message();
        return false;
    };
    auto model = std::make_shared<ObjModel>();
    if (!ObjReader::read(text, materials, model.get(), error)) return nullptr;
    // Done before the model becomes const to its users; an empty path means no texture and stays
    // empty.
    for (ObjMesh& mesh : model->meshes) {
        std::string& texture = mesh.material.texturePath;
        if (!texture.empty()) texture = files->fullPathFromRelativeFile(texture, fullPath);
    }
    return model;
}

} // namespace cocos2d
