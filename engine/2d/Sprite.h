#pragma once

#include "2d/Node.h"
#include "base/RankedSequence.h"
#include "renderer/QuadCommand.h"
#include "renderer/VertexTypes.h"

#include <string>

namespace cocos2d {

class SpriteBatchNode;
class SpriteFrame;
class Texture2D;

// A node showing a rectangle of a texture as one quad: placed from the
// rectangle, the frame's offset and untrimmed size, the packer's rotation,
// the flips and the anchor; tinted with the displayed colour and opacity and
// blended after the texture's premultiplied flag.
class Sprite : public Node {
public:
    static Sprite* create();
    // Null (with a log line) when the picture does not load.
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null (with a log line) when the frame cache has no frame of the name.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    Sprite();
    ~Sprite() override;

    // The whole texture, or a rectangle of it (not rotated unless said).
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithSpriteFrame(SpriteFrame* frame);
    // False (with a log line) when the picture does not load or the frame
    // cache has no frame of the name; the sprite is then unchanged.
    bool initWithFile(const std::string& filename);
    bool initWithFile(const std::string& filename, const Rect& rect);
    bool initWithSpriteFrameName(const std::string& name);

    // A new texture keeps the rectangle unless the sprite had none.
    virtual void setTexture(Texture2D* texture);
    virtual Texture2D* getTexture() const { return texture_; }
    void setTexture(const std::string& filename);
    // The rectangle in points; the content size becomes the untrimmed size.
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    // The rectangle whose size the quad spans, without touching the part of
    // the texture it shows: a larger one stretches that part over more of
    // the node. The texture rectangle names it from then on.
    void setVertexRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }

    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& name);
    // A frame of the sprite's own texture, rectangle and offset.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;
    // Shows frame `index` of the animation cache's animation of that name;
    // an unknown name or an index out of range changes nothing (logged).
    void setDisplayFrameWithAnimationName(const std::string& animationName, ssize_t index);

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    void setRotationSkewX(float degrees) override;
    void setRotationSkewY(float degrees) override;
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    const Vec2& getOffsetPosition() const { return offsetPosition_; }

    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    const V3F_C4B_T2F_Quad& getQuad() const { return quad_; }

    // Where the sprite's quad sits in its batch node's atlas, which holds
    // the batch's sprites in drawing order (-1 outside a batch): the batch
    // keeps each sprite's place as children come, go and move, so that the
    // read costs the same whatever the batch's size. The index follows the
    // drawing: one that a script sets is checked against the atlas (out of
    // it, refused with a log line) and changes nothing else.
    ssize_t getAtlasIndex() const;
    bool setAtlasIndex(ssize_t index);
    // The batch node drawing the sprite, null for none: the batch holding
    // it through sprites alone (as its child, or a child of a sprite it
    // draws), which keeps it as it takes and lets go of the sprite. Naming
    // another batch, or none, is refused with a log line.
    SpriteBatchNode* getBatchNode() const { return batchNode_; }
    void setBatchNode(SpriteBatchNode* batchNode);
    // Whether the sprite's quad changed since its batch node last copied it
    // into the atlas: the sprite's own changes of quad and rotation mark it
    // while it is in a batch, the batch node clears it.
    bool isDirty() const { return dirty_; }
    void setDirty(bool dirty) { dirty_ = dirty; }


    // The quad is rebuilt from the current state (vertices in the sprite's
    // own space); drawing nodes that hold sprites read it through getQuad.
    void updateQuad();

    void setContentSize(const Size& size) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    std::string getDescription() const override;

protected:
    // The quad's vertex colours from the displayed colour and opacity.
    void updateColour();
    // Children of a sprite in a batch join the batch or leave it with their
    // subtrees, and any change of them changes the atlas when next read.
    void childListChanged(Node* child, ListChange change) override;

private:
    friend class SpriteBatchNode;

    void markDirtyInBatch();
    void updateBlendFunc();
    void updateVertices();
    void updateTexCoords();

    Texture2D* texture_ = nullptr;
    // The batch whose drawing order holds its place, set by that batch.
    SpriteBatchNode* batchNode_ = nullptr;
    RankedSequence::Member atlasPlace_;
    Rect rect_;
    // The rectangle of the texture the quad shows; rect_ gives its size.
    Rect textureRect_;
    bool rectRotated_ = false;
    bool dirty_ = false;
    Vec2 unflippedOffsetPositionFromCenter_;
    Vec2 offsetPosition_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
    V3F_C4B_T2F_Quad quad_;
    QuadCommand command_;
};

} // namespace cocos2d
