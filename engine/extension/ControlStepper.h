/*
 * Declares a control that holds a double value, its limits and step, and the state of the touch
 * that is changing it. The touch handlers choose a Part, and the first step and the timer's
 * repeats both act on that choice. Sprites and labels can be exchanged through setters, which take
 * a reference and lay the parts out again.
 */
#pragma once

#include "extension/Control.h"

namespace cocos2d {

class Label;
class Sprite;

namespace extension {

// A minus and a plus part that step a double value between a minimum and a
// maximum, wrapping round when asked; a finger held on a part repeats the
// step on the scheduler.
class ControlStepper : public Control {
public:
    // The part under the finger; NONE also stands for a part that can't step any further.
    enum class Part { MINUS, PLUS, NONE };

    static ControlStepper* create(Sprite* minusSprite, Sprite* plusSprite);
    ControlStepper();
    ~ControlStepper() override;

    bool initWithMinusSpriteAndPlusSprite(Sprite* minusSprite, Sprite* plusSprite);

    double getValue() const { return value_; }
    // Sends VALUE_CHANGED even if the number stays the same; use setValueWithSendingEvent with
    // false for a silent change.
    void setValue(double value) { setValueWithSendingEvent(value, true); }
    void setValueWithSendingEvent(double value, bool send);
    void setMinimumValue(double value);
    void setMaximumValue(double value);
    void setStepValue(double value);
    void setWraps(bool wraps) { wraps_ = wraps; }
    bool isContinuous() const { return continuous_; }

    Sprite* getMinusSprite() const { return minusSprite_; }
    void setMinusSprite(Sprite* sprite);
    Sprite* getPlusSprite() const { return plusSprite_; }
    void setPlusSprite(Sprite* sprite);
    Label* getMinusLabel() const { return minusLabel_; }
    void setMinusLabel(Label* label);
    Label* getPlusLabel() const { return plusLabel_; }
    void setPlusLabel(Label* label);

    // Without an active part the repeat ticks but changes nothing.
    void startAutorepeat();
    void stopAutorepeat();
    void updateLayoutUsingTouchLocation(const Vec2& location);

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;

private:
    template <class T>
    void replaceChild(T*& slot, T* node, Node* parent, int zOrder);
    void repeatStep(float delta);
    void layoutParts();

    Sprite* minusSprite_ = nullptr;
    Sprite* plusSprite_ = nullptr;
    Label* minusLabel_ = nullptr;
    Label* plusLabel_ = nullptr;
    double value_ = 0;
    double minimumValue_ = 0;
    double maximumValue_ = 100;
    double stepValue_ = 1;
    bool wraps_ = false;
    bool continuous_ = true;
    bool autorepeat_ = false;
    // Ticks since the repeat was last started; it decides between single and tenfold steps.
    int autorepeatCount_ = 0;
    Part touchedPart_ = Part::NONE;
};

} // namespace extension
} // namespace cocos2d
