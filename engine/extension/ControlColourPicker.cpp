/*
 * Joins a hue bar and a saturation-brightness square into one colour control, with hsv_ as the
 * state they share. A drag on either part raises its value-changed event, whose handler here
 * copies the new component into hsv_, sets the control's colour and sends the event on to the
 * panel's own listeners. In the other direction setColor() converts the colour to hsv_ and
 * showHsv() moves both parts without raising events, so the two paths don't feed each other. The
 * parts are retained, and each setter moves the event registration along with the part.
 */
#include "extension/ControlColourPicker.h"

#include "2d/Sprite.h"
#include "extension/ControlHuePicker.h"
#include "extension/ControlSaturationBrightnessPicker.h"

namespace cocos2d {
namespace extension {

namespace {

constexpr int colourPanelWidth = 190;
constexpr int colourPanelHeight = 160;

// The new value is retained before the old one is released, so passing the object already in the
// slot is harmless: a count of 1 goes to 2 and back to 1 instead of reaching 0.
template <class T>
void replaceRetained(T*& slot, T* value) {
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

} // namespace

ControlColourPicker* ControlColourPicker::create() {
    auto* picker = new (std::nothrow) ControlColourPicker();
    if (picker && picker->init()) {
        picker->autorelease();
        return picker;
    }
    delete picker;
    return nullptr;
}

ControlColourPicker::ControlColourPicker() = default;

// The pickers may outlive the panel (a script holds one): they must not
// call it any more.
ControlColourPicker::~ControlColourPicker() {
    // The registrations must go first, because the calls below give up the references and set the
    // pointers to null.
    if (huePicker_) huePicker_->removeTargetWithActionForControlEvents(this, nullptr, EventType::VALUE_CHANGED);
    if (colourPicker_) colourPicker_->removeTargetWithActionForControlEvents(this, nullptr, EventType::VALUE_CHANGED);
    replaceRetained(huePicker_, static_cast<ControlHuePicker*>(nullptr));
    replaceRetained(colourPicker_, static_cast<ControlSaturationBrightnessPicker*>(nullptr));
    replaceRetained(background_, static_cast<Sprite*>(nullptr));
}

bool ControlColourPicker::init() {
    if (!Control::init()) return false;
    // The size leaves a 5 unit border: the square covers 5 to 155 and the hue bar 165 to 185 of
    // the 190 width, and both cover 5 to 155 of the 160 height.
    setContentSize(Size(colourPanelWidth, colourPanelHeight));
    setBackground(ControlUtils::spriteFromPixels(colourPanelWidth, colourPanelHeight,
                                                 [](int, int) { return Color4B(60, 60, 60, 255); }));
    // Passing this as the target makes the new picker add itself as a child, so the setter finds a
    // parent and doesn't add it a second time.
    setcolourPicker(ControlSaturationBrightnessPicker::create(this, Vec2(5, 5)));
    setHuePicker(ControlHuePicker::create(this, Vec2(165, 5)));
    hsv_ = {0, 0, 0};
    showHsv();
    return true;
}

void ControlColourPicker::setBackground(Sprite* sprite) {
    // Removing first also serves the case of the same sprite being set again, since a node must
    // have no parent when it is added; the reference in background_ keeps it alive meanwhile.
    if (background_) background_->removeFromParent();
    replaceRetained(background_, sprite);
    if (!background_) return;
    background_->setAnchorPoint(Vec2::ZERO);
    background_->setPosition(Vec2::ZERO);
    // Order -1 draws it beneath the pickers, whichever is added first.
    addChild(background_, -1);
    drawAsOwn(background_);
}

void ControlColourPicker::setHuePicker(ControlHuePicker* picker) {
    const auto handler = static_cast<Handler>(&ControlColourPicker::hueSliderValueChanged);
    // Unregistering before registering again below keeps one registration when the same picker is
    // set twice; that picker also stays in the tree.
    if (huePicker_) huePicker_->removeTargetWithActionForControlEvents(this, handler, EventType::VALUE_CHANGED);
    if (huePicker_ && huePicker_ != picker) huePicker_->removeFromParent();
    replaceRetained(huePicker_, picker);
    if (!huePicker_) return;
    if (!huePicker_->getParent()) addChild(huePicker_);
    drawAsOwn(huePicker_);
    huePicker_->addTargetWithActionForControlEvents(this, handler, EventType::VALUE_CHANGED);
}

void ControlColourPicker::setcolourPicker(ControlSaturationBrightnessPicker* picker) {
    const auto handler = static_cast<Handler>(&ControlColourPicker::colourSliderValueChanged);
    if (colourPicker_) colourPicker_->removeTargetWithActionForControlEvents(this, handler, EventType::VALUE_CHANGED);
    if (colourPicker_ && colourPicker_ != picker) colourPicker_->removeFromParent();
    replaceRetained(colourPicker_, picker);
    if (!colourPicker_) return;
    if (!colourPicker_->getParent()) addChild(colourPicker_);
    drawAsOwn(colourPicker_);
    colourPicker_->addTargetWithActionForControlEvents(this, handler, EventType::VALUE_CHANGED);
}

void ControlColourPicker::showHsv() {
    // None of these three calls sends value changed, so the handlers below don't run while the
    // parts are being moved.
    if (huePicker_) huePicker_->setHue(static_cast<float>(hsv_.h));
    if (colourPicker_) {
        colourPicker_->updateWithHSV(hsv_);
        colourPicker_->updateDraggerWithHSV(hsv_);
    }
}

void ControlColourPicker::setColor(const Color3B& color) {
    // Stores the colour through the base class, then derives hsv_ from it; listeners are not told
    // of a colour set by code.
    Control::setColor(color);
    hsv_ = ControlUtils::HSVfromRGB(ControlUtils::rgbaFromColor3B(color));
    showHsv();
}

void ControlColourPicker::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    // Either part can be null, as its setter accepts null.
    if (huePicker_) huePicker_->setEnabled(enabled);
    if (colourPicker_) colourPicker_->setEnabled(enabled);
}

void ControlColourPicker::hueSliderValueChanged(Ref* sender, EventType) {
    auto* picker = dynamic_cast<ControlHuePicker*>(sender);
    if (!picker) return;
    hsv_.h = picker->getHue();
    // Only the square's tint depends on the hue, so its dragger stays where it is.
    if (colourPicker_) colourPicker_->updateWithHSV(hsv_);
    // The base version is called on purpose: this class's setColor() would rebuild hsv_ from the
    // rounded colour. At brightness 0 every hue gives black, so the chosen hue would be lost.
    Control::setColor(ControlUtils::color3BFromRGBA(ControlUtils::RGBfromHSV(hsv_)));
    sendActionsForControlEvents(EventType::VALUE_CHANGED);
}

void ControlColourPicker::colourSliderValueChanged(Ref* sender, EventType) {
    auto* picker = dynamic_cast<ControlSaturationBrightnessPicker*>(sender);
    if (!picker) return;
    hsv_.s = picker->getSaturation();
    hsv_.v = picker->getBrightness();
    Control::setColor(ControlUtils::color3BFromRGBA(ControlUtils::RGBfromHSV(hsv_)));
    sendActionsForControlEvents(EventType::VALUE_CHANGED);
}

} // namespace extension
} // namespace cocos2d
