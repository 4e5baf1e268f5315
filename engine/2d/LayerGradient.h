#pragma once

#include "2d/LayerColor.h"

namespace cocos2d {

// A colour layer filled with a gradient from the start colour and opacity
// to the end ones along its vector ((0, -1) by default: the start colour on
// top). Compressed interpolation (on by default) stretches a diagonal
// gradient so that both colours reach the corners.
class LayerGradient : public LayerColor {
public:
    static LayerGradient* create();
    static LayerGradient* create(const Color4B& start, const Color4B& end);
    static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& vector);

    bool init() override;
    virtual bool initWithColor(const Color4B& start, const Color4B& end);
    virtual bool initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector);
    using LayerColor::initWithColor;

    const Color3B& getStartColor() const { return startColor_; }
    void setStartColor(const Color3B& color) { startColor_ = color; }
    const Color3B& getEndColor() const { return endColor_; }
    void setEndColor(const Color3B& color) { endColor_ = color; }
    uint8_t getStartOpacity() const { return startOpacity_; }
    void setStartOpacity(uint8_t opacity) { startOpacity_ = opacity; }
    uint8_t getEndOpacity() const { return endOpacity_; }
    void setEndOpacity(uint8_t opacity) { endOpacity_ = opacity; }
    const Vec2& getVector() const { return vector_; }
    void setVector(const Vec2& vector) { vector_ = vector; }
    bool isCompressedInterpolation() const { return compressedInterpolation_; }
    void setCompressedInterpolation(bool compressed) { compressedInterpolation_ = compressed; }

protected:
    void cornerColors(Color4F corners[4]) const override;

private:
    Color3B startColor_;
    Color3B endColor_;
    uint8_t startOpacity_ = 255;
    uint8_t endOpacity_ = 255;
    Vec2 vector_{0.0f, -1.0f};
    bool compressedInterpolation_ = true;
};

} // namespace cocos2d
