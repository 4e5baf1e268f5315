#include "3d/Sprite3DCache.h"

#include "files/FileUtils.h"

#include <fstream>
#include <iterator>

namespace cocos2d {

namespace {

Sprite3DCache* sharedModelCache = nullptr;

bool readWholeModelFile(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<size_t>(size) > Sprite3DCache::maxModelFileSize) return false;
    in.seekg(0, std::ios::beg);
    text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

std::string modelFolderOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool endsWithObj(const std::string& path) {
    if (path.size() < 4) return false;
    std::string extension = path.substr(path.size() - 4);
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
    std::string text;
    if (!readWholeModelFile(fullPath, &text)) {
        *error = "cannot read the file (missing or larger than " + std::to_string(maxModelFileSize) + " bytes)";
        return nullptr;
    }
    const std::string folder = modelFolderOf(fullPath);
    auto materials = [&folder](const std::string& name, std::string* out) {
        return readWholeModelFile(folder + name, out);
    };
    auto model = std::make_shared<ObjModel>();
    if (!ObjReader::read(text, materials, model.get(), error)) return nullptr;
    for (ObjMesh& mesh : model->meshes) {
        if (!mesh.material.texturePath.empty()) mesh.material.texturePath = folder + mesh.material.texturePath;
    }
    return model;
}

} // namespace cocos2d
