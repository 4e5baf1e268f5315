#pragma once

#include "extension/Control.h"

namespace cocos2d {

class Sprite;

namespace extension {

// A vertical bar of every hue with a slider: the finger's height on the bar
// picks the hue (bottom 0 degrees, top 360).
class ControlHuePicker : public Control {
public:
    static ControlHuePicker* create(Node* target, Vec2 position);
    ControlHuePicker();
    ~ControlHuePicker() override;

    bool initWithTargetAndPos(Node* target, Vec2 position);

    float getHue() const { return hue_; }
    void setHue(float hue);
    float getHuePercentage() const { return huePercentage_; }
    void setHuePercentage(float percentage);
    const Vec2& getStartPos() const { return startPos_; }

    Sprite* getBackground() const { return background_; }
    void setBackground(Sprite* sprite);
    Sprite* getSlider() const { return slider_; }
    void setSlider(Sprite* sprite);
    void setEnabled(bool enabled) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;

private:
    void replacePart(Sprite*& slot, Sprite* sprite, int zOrder);
    void updateSliderPosition(const Vec2& location);

    Sprite* background_ = nullptr;
    Sprite* slider_ = nullptr;
    Vec2 startPos_;
    float hue_ = 0;
    float huePercentage_ = 0;
};

} // namespace extension
} // namespace cocos2d
