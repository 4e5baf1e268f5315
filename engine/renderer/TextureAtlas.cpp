/*
 * Stores quads in a vector beside a capacity that the atlas counts itself, apart from the vector's
 * own. Inserting into a full atlas first raises that capacity through resizeCapacity(), which
 * holds the upper bound. The atlas owns one reference to its texture, exchanged in setTexture(),
 * and the destructor gives it back by setting null.
 */
#include "renderer/TextureAtlas.h"

#include "app/Director.h"
#include "base/Autoreleased.h"
#include "base/Log.h"
#include "renderer/Texture2D.h"
#include "resources/TextureCache.h"

namespace cocos2d {

namespace {

// Far more quads than one draw call takes; a guard against absurd requests.
constexpr ssize_t maxCapacity = 1 << 20;

} // namespace

TextureAtlas* TextureAtlas::create(const std::string& file, ssize_t capacity) {
    auto* atlas = new TextureAtlas();
    return autoreleasedIf(atlas, atlas->initWithFile(file, capacity));
}

TextureAtlas* TextureAtlas::createWithTexture(Texture2D* texture, ssize_t capacity) {
    auto* atlas = new TextureAtlas();
    return autoreleasedIf(atlas, atlas->initWithTexture(texture, capacity));
}

TextureAtlas::~TextureAtlas() { setTexture(nullptr); }

bool TextureAtlas::initWithFile(const std::string& file, ssize_t capacity) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(file);
    if (!texture) {
        log("TextureAtlas: no texture from \"%s\"", file.c_str());
        return false;
    }
    return initWithTexture(texture, capacity);
}

bool TextureAtlas::initWithTexture(Texture2D* texture, ssize_t capacity) {
    // Checked before anything is assigned, so a refused capacity leaves the texture and quads as
    // they were.
    if (capacity < 0 || capacity > maxCapacity) {
        log("TextureAtlas: capacity %zd refused", capacity);
        return false;
    }
    setTexture(texture);
    quads_.clear();
    capacity_ = capacity;
    quads_.reserve(static_cast<size_t>(capacity));
    return true;
}

void TextureAtlas::setTexture(Texture2D* texture) {
    // Retaining comes before releasing: if the same texture is set again and this atlas holds its
    // last reference, the opposite order would destroy it.
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
}

bool TextureAtlas::indexIn(ssize_t index, ssize_t last, const char* what) const {
    if (index >= 0 && index <= last) return true;
    log("TextureAtlas: %s: index %zd out of range (0 to %zd)", what, index, last);
    return false;
}

bool TextureAtlas::updateQuad(const V3F_C4B_T2F_Quad& quad, ssize_t index) {
    if (!indexIn(index, getTotalQuads(), "updateQuad")) return false;
    // With 3 quads, index 3 appends and may grow the atlas, while index 4 was refused above.
    if (index == getTotalQuads()) return insertQuad(quad, index);
    quads_[static_cast<size_t>(index)] = quad;
    return true;
}

bool TextureAtlas::insertQuad(const V3F_C4B_T2F_Quad& quad, ssize_t index) {
    if (!indexIn(index, getTotalQuads(), "insertQuad")) return false;
    // Growth runs 0, 1, 2, 3, 5 and so on. A step beyond maxCapacity is refused, and the insert
    // then fails with the quads unchanged.
    if (getTotalQuads() == capacity_ && !increaseCapacity()) return false;
    quads_.insert(quads_.begin() + index, quad);
    return true;
}

bool TextureAtlas::removeQuadAtIndex(ssize_t index) {
    // In an empty atlas the last valid index is -1, so no index passes.
    if (!indexIn(index, getTotalQuads() - 1, "removeQuadAtIndex")) return false;
    quads_.erase(quads_.begin() + index);
    return true;
}

bool TextureAtlas::resizeCapacity(ssize_t capacity) {
    if (capacity < getTotalQuads() || capacity > maxCapacity) {
        log("TextureAtlas: capacity %zd refused for %zd quads", capacity, getTotalQuads());
        return false;
    }
    capacity_ = capacity;
    // reserve() never shrinks, so a smaller capacity only lowers the count. A larger one may move
    // the quads, which invalidates pointers taken from getQuads().
    quads_.reserve(static_cast<size_t>(capacity));
    return true;
}

std::string TextureAtlas::getDescription() const {
    return "<TextureAtlas | totalQuads = " + std::to_string(getTotalQuads()) + ">";
}

} // namespace cocos2d
