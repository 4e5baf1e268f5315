#pragma once

#include "base/RefPtr.h"

#include "ui/Widget.h"

#include <string>

namespace cocos2d {
namespace ui {

class Scale9Sprite;

// A widget that shows one picture (a file or a sprite frame), or a
// rectangle of its texture, through a nine-slice renderer: sliced with its
// cap insets when scale-9 is on (and then always at its own size), else
// stretched over its size, or at the picture's size while it ignores its
// own.
class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& name, TextureResType type = TextureResType::LOCAL);
    ImageView();

    using Widget::init;
    virtual bool init(const std::string& name, TextureResType type = TextureResType::LOCAL);

    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    // Shows a rectangle of the loaded picture's texture (in its points).
    void setTextureRect(const Rect& rect);
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9Enabled_; }
    // Cap insets in the picture's points, cut to the picture.
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return capInsets_; }

    void ignoreContentAdaptWithSize(bool ignore) override;
    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;

protected:
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    void takePictureSize();

    RefPtr<Scale9Sprite> renderer_;
    bool loaded_ = false;
    std::string name_;
    TextureResType type_ = TextureResType::LOCAL;
    bool hasTextureRect_ = false;
    Rect textureRect_;
    Rect capInsets_;
    bool scale9Enabled_ = false;
    bool prevIgnoreSize_ = true;
};

} // namespace ui
} // namespace cocos2d
