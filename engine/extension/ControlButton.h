/*
 * Declares a push button that keeps its look per control state in maps keyed by the state's
 * integer value, next to the one label, background and title colour it reports as current. The
 * per-state setters and getters work with those maps, while the overridden state setters and touch
 * handlers are the points where Control's virtual calls reach the button. Margins, preferred size
 * and label anchor are the inputs of the layout. Simple getters and switches are inline and only
 * read or store a field.
 */
#pragma once

#include "extension/Control.h"

#include <map>
#include <string>

namespace cocos2d {

// Forward declarations are enough here because the header uses these classes only through
// pointers; code that calls into them must include their own headers.
class SpriteFrame;
namespace ui {
class Scale9Sprite;
}

namespace extension {

// A push button: per state a title, its colour, its label (a system-font,
// TTF or bitmap-font label) and a nine-slice background; the button sizes
// itself to its label plus margins, or to its preferred size, and zooms
// while a finger holds it down.
class ControlButton : public Control {
public:
    static ControlButton* create();
    static ControlButton* create(ui::Scale9Sprite* background);
    static ControlButton* create(Node* label, ui::Scale9Sprite* background);
    static ControlButton* create(const std::string& title, const std::string& fontName, float fontSize);

    ControlButton();
    ~ControlButton() override;

    bool init() override;
    bool initWithLabelAndBackgroundSprite(Node* label, ui::Scale9Sprite* background);
    bool initWithTitleAndFontNameAndFontSize(const std::string& title, const std::string& fontName, float fontSize);
    bool initWithBackgroundSprite(ui::Scale9Sprite* background);

    // A state without its own title, colour, label or background uses the
    // normal state's.
    std::string getTitleForState(State state);
    void setTitleForState(const std::string& title, State state);
    Color3B getTitleColorForState(State state) const;
    void setTitleColorForState(const Color3B& color, State state);
    Node* getTitleLabelForState(State state);
    void setTitleLabelForState(Node* label, State state);
    void setTitleTTFForState(const std::string& fontName, State state);
    // Returns a reference, not a copy as getTitleForState() does, so the string behind it has to
    // outlive the call.
    const std::string& getTitleTTFForState(State state);
    void setTitleTTFSizeForState(float size, State state);
    float getTitleTTFSizeForState(State state);
    void setTitleBMFontForState(const std::string& fontFile, State state);
    const std::string& getTitleBMFontForState(State state);
    ui::Scale9Sprite* getBackgroundSpriteForState(State state);
    void setBackgroundSpriteForState(ui::Scale9Sprite* sprite, State state);
    void setBackgroundSpriteFrameForState(SpriteFrame* frame, State state);

    std::string getCurrentTitle() const;
    const Color3B& getCurrentTitleColor() const { return currentTitleColor_; }
    Node* getTitleLabel() const { return titleLabel_; }
    void setTitleLabel(Node* label);
    ui::Scale9Sprite* getBackgroundSprite() const { return backgroundSprite_; }
    void setBackgroundSprite(ui::Scale9Sprite* sprite);
    const Vec2& getLabelAnchorPoint() const { return labelAnchorPoint_; }
    void setLabelAnchorPoint(const Vec2& point);
    const Size& getPreferredSize() const { return preferredSize_; }
    void setPreferredSize(const Size& size);
    // Returns the horizontal margin, the counterpart of getVerticalMargin().
    int getHorizontalOrigin() const { return marginH_; }
    int getVerticalMargin() const { return marginV_; }
    void setMargins(int marginH, int marginV);
    float getScaleRatio() const { return scaleRatio_; }
    // Only stores the ratio: nothing is rescaled or laid out by this call.
    void setScaleRatio(float ratio) { scaleRatio_ = ratio; }
    bool getZoomOnTouchDown() const { return zoomOnTouchDown_; }
    void setZoomOnTouchDown(bool zoom) { zoomOnTouchDown_ = zoom; }
    bool doesAdjustBackgroundImage() const { return adjustBackgroundImage_; }
    void setAdjustBackgroundImage(bool adjust);
    bool isPushed() const { return pushed_; }

    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;
    void needsLayout() override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

private:
    // Turns the state into the plain int that the maps below use as their key, so lookups and
    // inserts must both go through it.
    static int key(State state) { return static_cast<int>(state); }
    // The label made for a state's font settings, or null.
    void rebuildLabelForState(State state);
    void layoutSizes();

    bool layoutReady_ = false;
    bool pushed_ = false;
    bool zoomOnTouchDown_ = true;
    bool adjustBackgroundImage_ = true;
    bool explicitPreferredSize_ = false;
    int marginH_ = 24;
    int marginV_ = 12;
    // 1.1 means ten percent larger than the normal size.
    float scaleRatio_ = 1.1f;
    // Anchors are fractions of a node's size, so 0.5, 0.5 is the middle of the label.
    Vec2 labelAnchorPoint_{0.5f, 0.5f};
    Size preferredSize_;
    Color3B currentTitleColor_ = Color3B::WHITE;
    // Null until a label has been assigned, and getTitleLabel() hands that null on; the same goes
    // for the background below.
    Node* titleLabel_ = nullptr;
    ui::Scale9Sprite* backgroundSprite_ = nullptr;
    // Reading a missing state with operator[] would insert an empty title, which then looks like a
    // title of the state's own; find() leaves the map as it is.
    std::map<int, std::string> titles_;
    std::map<int, Color3B> titleColors_;
    // The button owns one reference per entry here and in backgrounds_, so replacing or dropping
    // an entry must be matched by one release.
    std::map<int, Node*> titleLabels_;             // retained
    std::map<int, ui::Scale9Sprite*> backgrounds_; // retained
    std::map<int, std::string> ttfNames_;
    std::map<int, float> ttfSizes_;
    std::map<int, std::string> bmFonts_;
};

} // namespace extension
} // namespace cocos2d
