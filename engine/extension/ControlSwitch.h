#pragma once

#include "extension/Control.h"

namespace cocos2d {

class ClippingNode;
class Label;
class Sprite;

namespace extension {

// An on/off switch: a strip of the on picture, the thumb and the off
// picture slides under a mask (a clipping node's stencil), so only the part
// inside the mask shows. A tap toggles it; a drag leaves it where the thumb
// ends up.
class ControlSwitch : public Control {
public:
    static ControlSwitch* create(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb);
    static ControlSwitch* create(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb, Label* onLabel,
                                 Label* offLabel);
    ControlSwitch();
    ~ControlSwitch() override;

    bool initWithMaskSprite(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb);
    bool initWithMaskSprite(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb, Label* onLabel, Label* offLabel);

    void setOn(bool on) { setOn(on, false); }
    void setOn(bool on, bool animated);
    bool isOn() const { return on_; }
    bool hasMoved() const { return moved_; }
    Vec2 locationFromTouch(Touch* touch);
    void setEnabled(bool enabled) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

private:
    // Slides the strip: 0 shows the off side, 1 the on side.
    void setSliderRatio(float ratio);

    ClippingNode* clipper_ = nullptr;
    Node* strip_ = nullptr;
    Sprite* onSprite_ = nullptr;
    Sprite* offSprite_ = nullptr;
    Sprite* thumbSprite_ = nullptr;
    float maskWidth_ = 0;
    float initialTouchX_ = 0;
    float ratio_ = 1;
    bool on_ = true;
    bool moved_ = false;
};

} // namespace extension
} // namespace cocos2d
