#pragma once

#include "base/RefPtr.h"

#include "ui/BarShare.h"
#include "ui/Widget.h"

namespace cocos2d {
namespace ui {

class Scale9Sprite;

// A bar with a thumb that sets a percent (0 to 100): a touch on the bar, or
// a drag along it, puts the percent where the finger is and tells the
// listeners (event 0). The progress part of the bar shows the percent from
// the left; the thumb sits at its end, in its pressed picture while held and
// its disabled one while the slider is disabled (each falling back to the
// normal picture).
class Slider : public Widget {
public:
    using EventType = SliderEventType;
    using ccSliderCallback = std::function<void(Ref*, EventType)>;

    static Slider* create();
    static Slider* create(const std::string& barTextureName, const std::string& normalBallTextureName,
                          TextureResType type = TextureResType::LOCAL);
    static Ref* createInstance() { return create(); }
    Slider();

    void addEventListener(const ccSliderCallback& callback) { listeners_.setCallback(callback); }
    void addEventListenerSlider(Ref* target, SEL_WidgetEvent selector) { listeners_.setTarget(target, selector); }

    void loadBarTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadProgressBarTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);

    void setPercent(int percent);
    int getPercent() const { return percent_; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return bar_.scale9; }
    void setCapInsets(const Rect& capInsets);
    void setCapInsetsBarRenderer(const Rect& capInsets);
    const Rect& getCapInsetsBarRenderer() const { return bar_.capInsets; }
    // The names keep the spelling that scripts call them by.
    void setCapInsetProgressBarRebderer(const Rect& capInsets);
    const Rect& getCapInsetsProgressBarRebderer() const { return progress_.capInsets; }
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }

    bool hitTest(const Vec2& worldPoint) const override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    Size getVirtualRendererSize() const override { return bar_.rect.size; }
    Node* getVirtualRenderer() override;

protected:
    void onSizeChanged() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    void percentFromPoint(const Vec2& worldPoint);
    void showPercent();
    void showBall(Scale9Sprite* shown);

    RefPtr<Scale9Sprite> barRenderer_;
    RefPtr<Scale9Sprite> progressRenderer_;
    RefPtr<Scale9Sprite> ballNormal_;
    RefPtr<Scale9Sprite> ballPressed_;
    RefPtr<Scale9Sprite> ballDisabled_;
    BarPicture bar_;
    BarPicture progress_;
    std::string names_[5];
    TextureResType types_[5] = {};
    int percent_ = 0;
    float zoomScale_ = 0.1f;
    WidgetEventListeners<EventType> listeners_;
};

} // namespace ui
} // namespace cocos2d
