#pragma once

#include "base/RefPtr.h"

#include "ui/BarShare.h"
#include "ui/Widget.h"

namespace cocos2d {
namespace ui {

class Scale9Sprite;

// A bar that shows its percent (0 to 100) of its picture, filled from its
// left or its right end: the picture cut to that share, or, sliced, the
// picture stretched over that share of the bar. Its size is its picture's
// while it ignores its own.
class LoadingBar : public Widget {
public:
    using Direction = LoadingBarDirection;

    static LoadingBar* create();
    static LoadingBar* create(const std::string& textureName, float percentage = 0.0f);
    static LoadingBar* create(const std::string& textureName, TextureResType type, float percentage = 0.0f);
    static Ref* createInstance() { return create(); }
    LoadingBar();

    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    // Kept between 0 and 100.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return picture_.scale9; }
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return picture_.capInsets; }

    void ignoreContentAdaptWithSize(bool ignore) override;
    Size getVirtualRendererSize() const override { return picture_.rect.size; }
    Node* getVirtualRenderer() override;

protected:
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    void showPercent();

    RefPtr<Scale9Sprite> renderer_;
    BarPicture picture_;
    std::string name_;
    TextureResType type_ = TextureResType::LOCAL;
    Direction direction_ = Direction::LEFT;
    float percent_ = 100.0f;
    bool prevIgnoreSize_ = true;
};

} // namespace ui
} // namespace cocos2d
