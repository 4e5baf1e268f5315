/*
 * Declares a control that keeps one float value, two nested ranges and four sprites that picture
 * it. Touch handlers and the value and limit setters change the state, and needsLayout derives the
 * picture from it. An instance needs a successful initWithSprites before it can be shown, which
 * the create functions take care of. Replacing a sprite later goes through the same slots and
 * triggers a new layout.
 */
#pragma once

#include "extension/Control.h"

namespace cocos2d {

class Sprite;

namespace extension {

// A horizontal slider: a background, a progress bar filled up to the value
// and a thumb that follows the finger. The value lies between the minimum
// and maximum; touches only reach the allowed range within them.
class ControlSlider : public Control {
public:
    // The create functions return an autoreleased slider, or null when a sprite is missing or the
    // base class fails to initialise.
    static ControlSlider* create(const char* background, const char* progress, const char* thumb);
    static ControlSlider* create(const char* background, const char* progress, const char* thumb,
                                 const char* selectedThumb);
    static ControlSlider* create(Sprite* background, Sprite* progress, Sprite* thumb);
    static ControlSlider* create(Sprite* background, Sprite* progress, Sprite* thumb, Sprite* selectedThumb);

    ControlSlider();
    ~ControlSlider() override;

    // Makes the pressed thumb itself, as a tinted twin of the given one, and passes all four on to
    // the other overload.
    bool initWithSprites(Sprite* background, Sprite* progress, Sprite* thumb);
    bool initWithSprites(Sprite* background, Sprite* progress, Sprite* thumb, Sprite* selectedThumb);

    float getValue() const { return value_; }
    void setValue(float value);
    float getMinimumValue() const { return minimumValue_; }
    // Also resets the allowed minimum to the same value, so a narrower allowed range has to be set
    // after the limits.
    void setMinimumValue(float value);
    float getMaximumValue() const { return maximumValue_; }
    void setMaximumValue(float value);
    float getMinimumAllowedValue() const { return minimumAllowedValue_; }
    // Stores the bound without touching the current value or sending an event; it takes effect at
    // the next touch.
    void setMinimumAllowedValue(float value) { minimumAllowedValue_ = value; }
    float getMaximumAllowedValue() const { return maximumAllowedValue_; }
    void setMaximumAllowedValue(float value) { maximumAllowedValue_ = value; }

    Sprite* getBackgroundSprite() const { return backgroundSprite_; }
    void setBackgroundSprite(Sprite* sprite);
    Sprite* getProgressSprite() const { return progressSprite_; }
    void setProgressSprite(Sprite* sprite);
    Sprite* getThumbSprite() const { return thumbSprite_; }
    void setThumbSprite(Sprite* sprite);
    Sprite* getSelectedThumbSprite() const { return selectedThumbSprite_; }
    void setSelectedThumbSprite(Sprite* sprite);

    // In the slider's own coordinates, with x held between 0 and the width and y left as it is.
    Vec2 locationFromTouch(Touch* touch);
    void setEnabled(bool enabled) override;
    void needsLayout() override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;

private:
    void replaceSprite(Sprite*& slot, Sprite* sprite, int zOrder);
    float valueForLocation(const Vec2& location) const;
    void sliderMoved(const Vec2& location);

    // Each non-null sprite here carries a reference taken by replaceSprite and given back by the
    // destructor.
    Sprite* backgroundSprite_ = nullptr;
    Sprite* progressSprite_ = nullptr;
    Sprite* thumbSprite_ = nullptr;
    Sprite* selectedThumbSprite_ = nullptr;
    float value_ = 0;
    float minimumValue_ = 0;
    float maximumValue_ = 1;
    // Bounds for values that come from touches; setValue does not look at them.
    float minimumAllowedValue_ = 0;
    float maximumAllowedValue_ = 1;
};

} // namespace extension
} // namespace cocos2d
