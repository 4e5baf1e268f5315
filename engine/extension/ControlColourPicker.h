#pragma once

#include "extension/Control.h"
#include "extension/ControlUtils.h"

namespace cocos2d {

class Sprite;

namespace extension {

class ControlHuePicker;
class ControlSaturationBrightnessPicker;

// A colour picker made of a saturation-brightness square and a hue bar on a
// background: its colour follows both and changes send value changed.
class ControlColourPicker : public Control {
public:
    static ControlColourPicker* create();
    ControlColourPicker();
    ~ControlColourPicker() override;

    bool init() override;
    void setColor(const Color3B& color) override;
    void setEnabled(bool enabled) override;

    void hueSliderValueChanged(Ref* sender, EventType event);
    void colourSliderValueChanged(Ref* sender, EventType event);

    ControlHuePicker* getHuePicker() const { return huePicker_; }
    void setHuePicker(ControlHuePicker* picker);
    ControlSaturationBrightnessPicker* getcolourPicker() const { return colourPicker_; }
    void setcolourPicker(ControlSaturationBrightnessPicker* picker);
    Sprite* getBackground() const { return background_; }
    void setBackground(Sprite* sprite);

private:
    void showHsv();

    HSV hsv_;
    ControlHuePicker* huePicker_ = nullptr;                       // retained
    ControlSaturationBrightnessPicker* colourPicker_ = nullptr;   // retained
    Sprite* background_ = nullptr;                                 // retained
};

} // namespace extension
} // namespace cocos2d
