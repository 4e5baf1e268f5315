#pragma once

#include "renderer/Texture2D.h"

#include <array>
#include <string>
#include <vector>

namespace cocos2d {

// A cube map made of six square pictures of one size, in the order
// positive x, negative x, positive y, negative y, positive z, negative z.
// Its GL texture is made when a context is current (again after a new one).
class TextureCube : public Texture2D {
public:
    // Null (with a log line) when a picture does not load, is not square or
    // differs in size from the first.
    static TextureCube* create(const std::string& positiveX, const std::string& negativeX,
                               const std::string& positiveY, const std::string& negativeY,
                               const std::string& positiveZ, const std::string& negativeZ);
    ~TextureCube() override;

    // Reads the six files again; false (the texture unchanged) when they no
    // longer make a cube.
    bool reloadTexture();
    void setTexParameters(const TexParams& params);
    // The cube map's GL name (0 without a context).
    GLuint getCubeName();
    int getFaceSize() const { return faceSize_; }

private:
    bool loadFaces(const std::array<std::string, 6>& files);
    void upload();

    std::array<std::string, 6> files_;
    std::array<std::vector<uint8_t>, 6> faces_;
    int faceSize_ = 0;
    TexParams params_{GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE};
    GLuint cubeName_ = 0;
    unsigned int generation_ = 0;
    bool uploaded_ = false;
};

} // namespace cocos2d
