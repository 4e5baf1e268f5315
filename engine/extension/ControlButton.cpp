/*
 * Builds a button from a title label and a stretchable background for each control state, and
 * shows the ones of the current state. Setters store what they are given in maps keyed by state,
 * and a state without its own value uses the normal state's. Changes lead to needsLayout, which
 * picks the label and background for the state and hands over to layoutSizes for size and
 * positions. Control's state setters call needsLayout too, so a touch changes the look through the
 * same path. layoutReady_ holds layouts back while the button is being set up.
 */
#include "extension/ControlButton.h"

#include "2d/Label.h"
#include "2d/SpriteFrame.h"
#include "ui/Scale9Sprite.h"

#include <algorithm>

namespace cocos2d {
namespace extension {

namespace {

constexpr char defaultFontName[] = "Helvetica";
constexpr float defaultFontSize = 12.0f;
// Lives as long as the program, because the font getters return a reference to it when no name is
// set.
const std::string noFont;

// Takes the new button together with the result of its init: a failed init deletes it and gives
// null, and a null button passes through the delete unharmed.
template <class T>
ControlButton* finishButton(ControlButton* button, bool initialised) {
    if (button && initialised) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

// The value for a state, else the normal state's, else the fallback.
template <class Map, class T>
const T& valueForState(const Map& map, int state, const T& fallback) {
    // With values for NORMAL and SELECTED only, HIGH_LIGHTED gets the normal one. The result may
    // refer to the fallback itself, so a caller that passes a temporary must copy the result at
    // once, as the getters returning by value do.
    auto found = map.find(state);
    if (found == map.end()) found = map.find(static_cast<int>(Control::State::NORMAL));
    return found == map.end() ? fallback : found->second;
}

} // namespace

ControlButton* ControlButton::create() {
    auto* button = new (std::nothrow) ControlButton();
    return finishButton<ControlButton>(button, button && button->init());
}

ControlButton* ControlButton::create(ui::Scale9Sprite* background) {
    auto* button = new (std::nothrow) ControlButton();
    return finishButton<ControlButton>(button, button && button->initWithBackgroundSprite(background));
}

ControlButton* ControlButton::create(Node* label, ui::Scale9Sprite* background) {
    auto* button = new (std::nothrow) ControlButton();
    return finishButton<ControlButton>(button, button && button->initWithLabelAndBackgroundSprite(label, background));
}

ControlButton* ControlButton::create(const std::string& title, const std::string& fontName, float fontSize) {
    auto* button = new (std::nothrow) ControlButton();
    return finishButton<ControlButton>(button,
                                       button && button->initWithTitleAndFontNameAndFontSize(title, fontName, fontSize));
}

ControlButton::ControlButton() = default;

// Gives back the one reference that each map entry took when its label or background was set.
ControlButton::~ControlButton() {
    for (auto& entry : titleLabels_) entry.second->release();
    for (auto& entry : backgrounds_) entry.second->release();
}

bool ControlButton::init() {
    return initWithLabelAndBackgroundSprite(Label::createWithSystemFont("", defaultFontName, defaultFontSize),
                                            ui::Scale9Sprite::create());
}

bool ControlButton::initWithTitleAndFontNameAndFontSize(const std::string& title, const std::string& fontName,
                                                        float fontSize) {
    return initWithLabelAndBackgroundSprite(Label::createWithSystemFont(title, fontName, fontSize),
                                            ui::Scale9Sprite::create());
}

bool ControlButton::initWithBackgroundSprite(ui::Scale9Sprite* background) {
    return initWithLabelAndBackgroundSprite(Label::createWithSystemFont("", defaultFontName, 30.0f), background);
}

bool ControlButton::initWithLabelAndBackgroundSprite(Node* label, ui::Scale9Sprite* background) {
    if (!Control::init()) return false;
    // The setters below each ask for a layout; held back here, they leave a single one for the
    // end, when both label and background are in place.
    layoutReady_ = false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    const State normal = State::NORMAL;
    if (label) {
        auto* text = dynamic_cast<LabelProtocol*>(label);
        // The layout writes the stored title and colour into the label, so the label's own are
        // stored first; otherwise it would lose its text and turn white. A node that is no
        // LabelProtocol counts as having an empty title.
        titles_[key(normal)] = text ? text->getString() : std::string();
        titleColors_[key(normal)] = label->getColor();
        setTitleLabelForState(label, normal);
    }
    if (background) setBackgroundSpriteForState(background, normal);
    layoutReady_ = true;
    needsLayout();
    return true;
}

std::string ControlButton::getTitleForState(State state) { return valueForState(titles_, key(state), std::string()); }

void ControlButton::setTitleForState(const std::string& title, State state) {
    titles_[key(state)] = title;
    // A title for another state is just stored, and is read when a layout finds the button in that
    // state.
    if (getState() == state) needsLayout();
}

Color3B ControlButton::getTitleColorForState(State state) const {
    return valueForState(titleColors_, key(state), Color3B::WHITE);
}

void ControlButton::setTitleColorForState(const Color3B& color, State state) {
    titleColors_[key(state)] = color;
    if (getState() == state) needsLayout();
}

Node* ControlButton::getTitleLabelForState(State state) {
    return valueForState(titleLabels_, key(state), static_cast<Node*>(nullptr));
}

// A null label is ignored and the present one stays. The map owns one reference for each state's
// entry.
void ControlButton::setTitleLabelForState(Node* label, State state) {
    if (!label) return;
    // Retained before the old one is released: when the same label is set again, the release must
    // not take its last reference.
    label->retain();
    auto old = titleLabels_.find(key(state));
    if (old != titleLabels_.end()) {
        if (old->second != label) old->second->removeFromParent();
        old->second->release();
    }
    titleLabels_[key(state)] = label;
    // Hidden until a layout finds that it belongs to the current state.
    label->setVisible(false);
    label->setAnchorPoint(labelAnchorPoint_);
    // Labels go in at order 1 and backgrounds at 0, so the title is drawn over the background.
    if (!label->getParent()) addChild(label, 1);
    drawAsOwn(label);
    needsLayout();
}

void ControlButton::setTitleLabel(Node* label) { setTitleLabelForState(label, getState()); }

// Makes a new label from the stored title and font and puts it in place of the state's old one.
// The bitmap font must be the state's own, while title, font name and size may come from the
// normal state. When no label can be made, the old one stays.
void ControlButton::rebuildLabelForState(State state) {
    const std::string title = getTitleForState(state);
    const auto bmFont = bmFonts_.find(key(state));
    Label* label = bmFont != bmFonts_.end()
                       ? Label::createWithBMFont(bmFont->second, title)
                       : Label::createWithSystemFont(title, getTitleTTFForState(state).empty()
                                                                ? std::string(defaultFontName)
                                                                : getTitleTTFForState(state),
                                                     getTitleTTFSizeForState(state));
    if (label) setTitleLabelForState(label, state);
}

void ControlButton::setTitleTTFForState(const std::string& fontName, State state) {
    ttfNames_[key(state)] = fontName;
    // A bitmap font left here would win in rebuildLabelForState, and the new font name would have
    // no effect.
    bmFonts_.erase(key(state));
    rebuildLabelForState(state);
}

const std::string& ControlButton::getTitleTTFForState(State state) { return valueForState(ttfNames_, key(state), noFont); }

void ControlButton::setTitleTTFSizeForState(float size, State state) {
    ttfSizes_[key(state)] = size;
    // A state with its own bitmap font keeps its label; the size is stored and counts once
    // setTitleTTFForState has removed that font.
    if (bmFonts_.count(key(state)) == 0) rebuildLabelForState(state);
}

float ControlButton::getTitleTTFSizeForState(State state) {
    return valueForState(ttfSizes_, key(state), defaultFontSize);
}

void ControlButton::setTitleBMFontForState(const std::string& fontFile, State state) {
    bmFonts_[key(state)] = fontFile;
    rebuildLabelForState(state);
}

// Unlike rebuildLabelForState, this falls back to the normal state's bitmap font.
const std::string& ControlButton::getTitleBMFontForState(State state) { return valueForState(bmFonts_, key(state), noFont); }

ui::Scale9Sprite* ControlButton::getBackgroundSpriteForState(State state) {
    return valueForState(backgrounds_, key(state), static_cast<ui::Scale9Sprite*>(nullptr));
}

// Follows the same order as setTitleLabelForState: retain the new, let go of the old, add hidden,
// then lay out. The centred anchor point fits layoutSizes, which places backgrounds by their
// middle.
void ControlButton::setBackgroundSpriteForState(ui::Scale9Sprite* sprite, State state) {
    if (!sprite) return;
    sprite->retain();
    auto old = backgrounds_.find(key(state));
    if (old != backgrounds_.end()) {
        if (old->second != sprite) old->second->removeFromParent();
        old->second->release();
    }
    backgrounds_[key(state)] = sprite;
    sprite->setVisible(false);
    sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    if (!sprite->getParent()) addChild(sprite, 0);
    drawAsOwn(sprite);
    needsLayout();
}

void ControlButton::setBackgroundSpriteFrameForState(SpriteFrame* frame, State state) {
    // When no sprite can be made from the frame, the state keeps its present background.
    if (ui::Scale9Sprite* sprite = ui::Scale9Sprite::createWithSpriteFrame(frame)) {
        setBackgroundSpriteForState(sprite, state);
    }
}

void ControlButton::setBackgroundSprite(ui::Scale9Sprite* sprite) { setBackgroundSpriteForState(sprite, getState()); }

std::string ControlButton::getCurrentTitle() const {
    return valueForState(titles_, key(getState()), std::string());
}

void ControlButton::setLabelAnchorPoint(const Vec2& point) {
    labelAnchorPoint_ = point;
    for (auto& entry : titleLabels_) entry.second->setAnchorPoint(point);
    needsLayout();
}

void ControlButton::setPreferredSize(const Size& size) {
    preferredSize_ = size;
    // Both sides must be above zero to count: 100 by 0 is stored, but the button is still sized
    // around its label. A size that counts also turns adjusting off; a later
    // setAdjustBackgroundImage(true) puts the label's size in charge again.
    explicitPreferredSize_ = size.width > 0 && size.height > 0;
    if (explicitPreferredSize_) adjustBackgroundImage_ = false;
    needsLayout();
}

void ControlButton::setMargins(int marginH, int marginV) {
    marginH_ = marginH;
    marginV_ = marginV;
    needsLayout();
}

void ControlButton::setAdjustBackgroundImage(bool adjust) {
    adjustBackgroundImage_ = adjust;
    needsLayout();
}

void ControlButton::setEnabled(bool enabled) { Control::setEnabled(enabled); }
void ControlButton::setSelected(bool selected) { Control::setSelected(selected); }

void ControlButton::setHighlighted(bool highlighted) {
    Control::setHighlighted(highlighted);
    // Goes back to a scale of 1, not to one set on the button before. A disabled button is not
    // enlarged even when highlighted.
    if (zoomOnTouchDown_) setScale(highlighted && isEnabled() ? scaleRatio_ : 1.0f);
}

// Shows the current state's label (with its title and colour) and
// background, hides the others, and sizes the button around them.
void ControlButton::needsLayout() {
    if (!layoutReady_) return;
    const State state = getState();
    titleLabel_ = getTitleLabelForState(state);
    currentTitleColor_ = getTitleColorForState(state);
    // Compared by pointer, so a label that serves several states stays visible in each of them.
    for (auto& entry : titleLabels_) entry.second->setVisible(entry.second == titleLabel_);
    if (titleLabel_) {
        // A state with a title but no label borrows the normal state's label, so the text is
        // written at each layout, and the normal title comes back the same way. It must precede
        // layoutSizes, which measures the label.
        if (auto* text = dynamic_cast<LabelProtocol*>(titleLabel_)) text->setString(getTitleForState(state));
        titleLabel_->setColor(currentTitleColor_);
    }
    backgroundSprite_ = getBackgroundSpriteForState(state);
    for (auto& entry : backgrounds_) entry.second->setVisible(entry.second == backgroundSprite_);
    layoutSizes();
}

void ControlButton::layoutSizes() {
    const Size label = titleLabel_ ? titleLabel_->getBoundingBox().size : Size();
    Size box = preferredSize_;
    if (adjustBackgroundImage_ || !explicitPreferredSize_) {
        // The margins count on both sides: a label of 60 by 20 with margins 8 and 4 gives a box of
        // 76 by 28.
        box = Size(label.width + 2.0f * marginH_, label.height + 2.0f * marginV_);
    }
    if (backgroundSprite_) backgroundSprite_->setPreferredSize(box);
    // The button is never smaller than its label. With a preferred size of 50 by 40 and a label of
    // 60 by 20, the background is 50 by 40, the button 60 by 40, and the background's middle lies
    // at (30, 20).
    const Size content(std::max(box.width, label.width), std::max(box.height, label.height));
    setContentSize(content);
    if (titleLabel_) {
        // The same point serves as the label's anchor and as its place in the button: x of 0 lines
        // up the left edges, 0.5 the middles, 1 the right edges.
        titleLabel_->setPosition(Vec2(content.width * labelAnchorPoint_.x, content.height * labelAnchorPoint_.y));
    }
    for (auto& entry : backgrounds_) {
        entry.second->setPosition(Vec2(content.width / 2, content.height / 2));
    }
}

bool ControlButton::onTouchBegan(Touch* touch, Event* event) {
    if (!Control::onTouchBegan(touch, event)) return false;
    pushed_ = true;
    return true;
}

void ControlButton::onTouchEnded(Touch* touch, Event* event) {
    // Cleared before the base class reports the end, so a handler called from there finds the
    // button no longer pushed.
    pushed_ = false;
    Control::onTouchEnded(touch, event);
}

void ControlButton::onTouchCancelled(Touch* touch, Event* event) {
    pushed_ = false;
    Control::onTouchCancelled(touch, event);
}

} // namespace extension
} // namespace cocos2d
