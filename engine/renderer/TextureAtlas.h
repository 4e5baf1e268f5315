#pragma once

#include "base/Ref.h"
#include "renderer/VertexTypes.h"

#include <sys/types.h>

#include <string>
#include <vector>

namespace cocos2d {

class Texture2D;

// Quads over one texture, kept in index order up to a capacity that grows on
// demand; the nodes that draw many quads in one call hold one. Indices are
// checked: an index out of range changes nothing and says so in the log.
class TextureAtlas : public Ref {
public:
    static TextureAtlas* create(const std::string& file, ssize_t capacity);
    static TextureAtlas* createWithTexture(Texture2D* texture, ssize_t capacity);

    TextureAtlas() = default;
    ~TextureAtlas() override;

    bool initWithFile(const std::string& file, ssize_t capacity);
    bool initWithTexture(Texture2D* texture, ssize_t capacity);

    // Replaces quad `index` (0 to the total), or appends it at the total.
    bool updateQuad(const V3F_C4B_T2F_Quad& quad, ssize_t index);
    // Inserts before `index` (0 to the total).
    bool insertQuad(const V3F_C4B_T2F_Quad& quad, ssize_t index);
    bool removeQuadAtIndex(ssize_t index);
    void removeAllQuads() { quads_.clear(); }
    // Grows the capacity by a third (and one).
    bool increaseCapacity() { return resizeCapacity(capacity_ * 4 / 3 + 1); }
    // False when the atlas holds more quads than the new capacity.
    bool resizeCapacity(ssize_t capacity);

    ssize_t getTotalQuads() const { return static_cast<ssize_t>(quads_.size()); }
    ssize_t getCapacity() const { return capacity_; }
    const V3F_C4B_T2F_Quad* getQuads() const { return quads_.empty() ? nullptr : quads_.data(); }
    Texture2D* getTexture() const { return texture_; }
    void setTexture(Texture2D* texture);
    std::string getDescription() const;

private:
    bool indexIn(ssize_t index, ssize_t last, const char* what) const;

    Texture2D* texture_ = nullptr;
    std::vector<V3F_C4B_T2F_Quad> quads_;
    ssize_t capacity_ = 0;
};

} // namespace cocos2d
