/*
 * Declares a dial control that holds a value within a range and shows it through a timer and a
 * thumb. The touch handlers convert touches to locations and pass them to the three potentiometer
 * steps, which run as began, any number of moved, then ended; previousLocation_ links one step to
 * the next.
 */
#pragma once

#include "extension/Control.h"

namespace cocos2d {

class ProgressTimer;
class Sprite;

namespace extension {

// A dial: turning the finger round the centre turns the value; a radial
// progress timer shows it and the thumb points at it.
class ControlPotentiometer : public Control {
public:
    static ControlPotentiometer* create(const char* trackFile, const char* progressFile, const char* thumbFile);
    ControlPotentiometer();
    ~ControlPotentiometer() override;

    bool initWithTrackSprite_ProgressTimer_ThumbSprite(Sprite* track, ProgressTimer* progress, Sprite* thumb);

    float getValue() const { return value_; }
    void setValue(float value);
    float getMinimumValue() const { return minimumValue_; }
    // Either bound setter may shift the other bound by force to keep the range from being empty,
    // and both send value changed through setValue().
    void setMinimumValue(float value);
    float getMaximumValue() const { return maximumValue_; }
    void setMaximumValue(float value);
    void setEnabled(bool enabled) override;

    Sprite* getThumbSprite() const { return thumbSprite_; }
    void setThumbSprite(Sprite* sprite);
    ProgressTimer* getProgressTimer() const { return progressTimer_; }
    void setProgressTimer(ProgressTimer* timer);
    const Vec2& getPreviousLocation() const { return previousLocation_; }
    void setPreviousLocation(const Vec2& location) { previousLocation_ = location; }

    float distanceBetweenPointAndPoint(Vec2 point1, Vec2 point2);
    // The signed angle in degrees from the first line to the second.
    float angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_toPoint(Vec2 beginLineA, Vec2 endLineA,
                                                                               Vec2 beginLineB, Vec2 endLineB);
    void potentiometerBegan(Vec2 location);
    void potentiometerMoved(Vec2 location);
    void potentiometerEnded(Vec2 location);

    // Narrows the touch area to a circle about the centre.
    bool isTouchInside(Touch* touch) override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;

private:
    // The body is in the .cpp, so the template can only be instantiated there.
    template <class T>
    void replacePart(T*& slot, T* part, int zOrder);

    // This and the timer are retained when set and released in the destructor.
    Sprite* thumbSprite_ = nullptr;
    ProgressTimer* progressTimer_ = nullptr;
    // In the dial's own coordinates, as the centre it is compared with is half the content size.
    Vec2 previousLocation_;
    // Kept between the two bounds by setValue().
    float value_ = 0;
    float minimumValue_ = 0;
    float maximumValue_ = 1;
};

} // namespace extension
} // namespace cocos2d
