#pragma once

#include "base/Types.h"
#include "studio/Frame.h"

#include <cstdint>
#include <string>

namespace cocostudio {
namespace timeline {

// The key frames of the node's look: visibility, colour, opacity, drawing
// order and picture. Colour and opacity tween towards the next key frame of
// the same kind; the others take effect at their index.

class VisibleFrame : public Frame {
public:
    static VisibleFrame* create() { return createFrame<VisibleFrame>(); }
    VisibleFrame* clone() override;
    void onEnter(Frame* nextFrame, int currentFrameIndex) override;

    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

private:
    bool visible_ = true;
};

class ColorFrame : public Frame {
public:
    static ColorFrame* create() { return createFrame<ColorFrame>(); }
    ColorFrame* clone() override;
    void onEnter(Frame* nextFrame, int currentFrameIndex) override;

    const cocos2d::Color3B& getColor() const { return color_; }
    void setColor(const cocos2d::Color3B& color) { color_ = color; }

protected:
    void onApply(float percent) override;

private:
    cocos2d::Color3B color_ = cocos2d::Color3B::WHITE;
    cocos2d::Color3B goal_ = cocos2d::Color3B::WHITE;
};

class AlphaFrame : public Frame {
public:
    static AlphaFrame* create() { return createFrame<AlphaFrame>(); }
    AlphaFrame* clone() override;
    void onEnter(Frame* nextFrame, int currentFrameIndex) override;

    uint8_t getAlpha() const { return alpha_; }
    void setAlpha(uint8_t alpha) { alpha_ = alpha; }

protected:
    void onApply(float percent) override;

private:
    uint8_t alpha_ = 255;
    uint8_t goal_ = 255;
};

class ZOrderFrame : public Frame {
public:
    static ZOrderFrame* create() { return createFrame<ZOrderFrame>(); }
    ZOrderFrame* clone() override;
    void onEnter(Frame* nextFrame, int currentFrameIndex) override;

    int getZOrder() const { return zOrder_; }
    void setZOrder(int zOrder) { zOrder_ = zOrder; }

private:
    int zOrder_ = 0;
};

// A sprite's picture: a frame name of the sprite-frame cache, else an image
// file. Nodes that are no sprites, and an empty name, are left alone.
class TextureFrame : public Frame {
public:
    static TextureFrame* create() { return createFrame<TextureFrame>(); }
    TextureFrame* clone() override;
    void onEnter(Frame* nextFrame, int currentFrameIndex) override;

    const std::string& getTextureName() const { return textureName_; }
    void setTextureName(const std::string& name) { textureName_ = name; }

private:
    std::string textureName_;
};

} // namespace timeline
} // namespace cocostudio
