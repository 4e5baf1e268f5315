/*
 * Decodes six square pictures into RGBA pixels kept in memory and turns them into a GL cube map on
 * demand. Loading touches no GL state, so it works before a context exists; the first request for
 * the cube map's name does the upload. New pixels, new parameters or a new context generation each
 * cause another upload at the next request. Since the pixels stay in memory afterwards, a new
 * context needs no file access.
 */
#include "3d/TextureCube.h"

#include "3d/ImagePixels.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "renderer/GLStateCache.h"
#include "resources/Image.h"

namespace cocos2d {

TextureCube* TextureCube::create(const std::string& positiveX, const std::string& negativeX,
                                 const std::string& positiveY, const std::string& negativeY,
                                 const std::string& positiveZ, const std::string& negativeZ) {
    auto* cube = new TextureCube();
    if (!cube->loadFaces({positiveX, negativeX, positiveY, negativeY, positiveZ, negativeZ})) {
        delete cube;
        return nullptr;
    }
    cube->autorelease();
    return cube;
}

// The name is deleted only in the context generation that made it: in a later one the same number
// could belong to another texture.
TextureCube::~TextureCube() {
    if (cubeName_ && GL::isContextAvailable() && generation_ == GL::contextGeneration()) glDeleteTextures(1, &cubeName_);
}

// Works on local copies and stores them only after the sixth face passes, so a failure at any face
// leaves the old files, pixels and GL texture in use. reloadTexture relies on this.
bool TextureCube::loadFaces(const std::array<std::string, 6>& files) {
    std::array<std::vector<uint8_t>, 6> faces;
    int size = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        RefPtr<Image> image(new Image());
        image->release(); // the holder keeps the one reference
        if (!image->initWithImageFile(files[i])) {
            log("TextureCube: cannot load \"%s\"", files[i].c_str());
            return false;
        }
        // The first face sets the size, hence the i > 0 test while size is still 0. After a 256 x
        // 256 first face, a 128 x 128 second one is refused.
        if (image->getWidth() != image->getHeight() || (i > 0 && image->getWidth() != size)) {
            log("TextureCube: \"%s\" is not a square of the size of the first face", files[i].c_str());
            return false;
        }
        size = image->getWidth();
        faces[i] = imageRGBAPixels(*image.get());
        if (faces[i].empty()) return false;
    }
    files_ = files;
    faces_ = std::move(faces);
    faceSize_ = size;
    uploaded_ = false;
    return true;
}

bool TextureCube::reloadTexture() { return loadFaces(files_); }

// Parameters reach GL only in upload, so a change sends the six faces again at the next
// getCubeName.
void TextureCube::setTexParameters(const TexParams& params) {
    params_ = params;
    uploaded_ = false;
}

void TextureCube::upload() {
    if (generation_ != GL::contextGeneration()) {
        cubeName_ = 0; // made in an earlier context
        generation_ = GL::contextGeneration();
    }
    if (!cubeName_) glGenTextures(1, &cubeName_);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cubeName_);
    for (size_t i = 0; i < faces_.size(); ++i) {
        // The six face targets are consecutive GL values in the order of files_, so index 3 is
        // negative y.
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(i), 0, GL_RGBA, faceSize_, faceSize_, 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, faces_[i].data());
    }
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(params_.minFilter));
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(params_.magFilter));
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, static_cast<GLint>(params_.wrapS));
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, static_cast<GLint>(params_.wrapT));
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    uploaded_ = true;
}

// Gives 0 until a load has succeeded. An upload here leaves the active unit's cube-map binding at
// 0, so callers bind the name after this call.
GLuint TextureCube::getCubeName() {
    if (!GL::isContextAvailable() || faceSize_ == 0) return 0;
    if (!uploaded_ || generation_ != GL::contextGeneration()) upload();
    return cubeName_;
}

} // namespace cocos2d
