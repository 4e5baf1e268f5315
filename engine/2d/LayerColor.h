#pragma once

#include "2d/Layer.h"
#include "renderer/CustomCommand.h"

namespace cocos2d {

// A layer that fills its rectangle with its displayed colour and opacity,
// blended by its blend function (source alpha, one minus source alpha by
// default). A subclass chooses the colour of each corner.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    using Node::draw;
    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    // The colours of the corners: bottom left, bottom right, top left, top right.
    virtual void cornerColors(Color4F corners[4]) const;

private:
    void drawRectangle(const Mat4& modelView);

    BlendFunc blendFunc_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    CustomCommand command_;
};

} // namespace cocos2d
