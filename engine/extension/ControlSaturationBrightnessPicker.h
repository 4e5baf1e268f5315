#pragma once

#include "extension/Control.h"
#include "extension/ControlUtils.h"

namespace cocos2d {

class Sprite;

namespace extension {

// A square of one hue: saturation grows to the right, brightness upwards;
// the finger's place on it picks both.
class ControlSaturationBrightnessPicker : public Control {
public:
    static ControlSaturationBrightnessPicker* create(Node* target, Vec2 position);
    ControlSaturationBrightnessPicker();
    ~ControlSaturationBrightnessPicker() override;

    bool initWithTargetAndPos(Node* target, Vec2 position);

    float getSaturation() const { return saturation_; }
    float getBrightness() const { return brightness_; }
    const Vec2& getStartPos() const { return startPos_; }
    Sprite* getBackground() const { return background_; }
    Sprite* getOverlay() const { return overlay_; }
    Sprite* getShadow() const { return shadow_; }
    Sprite* getSlider() const { return slider_; }

    // Tints the square with the colour's hue; moves the slider to its
    // saturation and brightness.
    void updateWithHSV(HSV hsv);
    void updateDraggerWithHSV(HSV hsv);
    void setEnabled(bool enabled) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;

private:
    Sprite* addPart(Sprite* sprite, int zOrder);
    void updateFromLocation(const Vec2& location);

    Sprite* background_ = nullptr;
    Sprite* overlay_ = nullptr;
    Sprite* shadow_ = nullptr;
    Sprite* slider_ = nullptr;
    Vec2 startPos_;
    float saturation_ = 0;
    float brightness_ = 0;
};

} // namespace extension
} // namespace cocos2d
