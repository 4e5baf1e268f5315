/*
 * Draws a slider from five stacked sprites and turns touches into a percent. The bar, the progress
 * and the thumb's place are laid out again in one routine from the content size, the percent and
 * the kept picture data, so a setter that changes one of these ends by calling it. A touch runs
 * from the widget's own handling to a percent, then to the layout, and last to the listeners.
 * Press states choose which of the three thumb sprites is visible. Picture names and types are
 * kept beside the sprites so that a clone can load them again.
 */
#include "ui/Slider.h"

#include "events/Touch.h"
#include "math/SaturatedInt.h"
#include "ui/Helper.h"
#include "ui/Scale9Sprite.h"
#include "ui/TextureLoading.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {
namespace ui {

namespace {

// Indexes into names_ and types_, which hold five entries each; a further picture needs both
// arrays enlarged.
enum SliderPicture { BAR = 0, PROGRESS = 1, BALL_NORMAL = 2, BALL_PRESSED = 3, BALL_DISABLED = 4 };

// The renderer starts as a plain picture and joins the owner's protected children, apart from the
// children that users of the widget add.
Scale9Sprite* newSliderRenderer(Widget* owner, int z) {
    Scale9Sprite* renderer = Scale9Sprite::create();
    renderer->setScale9Enabled(false);
    owner->addProtectedChild(renderer, z);
    return renderer;
}

} // namespace

Slider* Slider::create() {
    auto* slider = new Slider();
    slider->autorelease();
    return slider;
}

Slider* Slider::create(const std::string& barTextureName, const std::string& normalBallTextureName,
                       TextureResType type) {
    Slider* slider = create();
    slider->loadBarTexture(barTextureName, type);
    slider->loadSlidBallTextureNormal(normalBallTextureName, type);
    return slider;
}

Slider::Slider() {
    // The rising orders draw the progress over the bar and the thumbs over both. The thumbs can
    // share an order because showBall leaves just one of them visible.
    barRenderer_ = newSliderRenderer(this, -3);
    progressRenderer_ = newSliderRenderer(this, -2);
    ballNormal_ = newSliderRenderer(this, -1);
    ballPressed_ = newSliderRenderer(this, -1);
    ballDisabled_ = newSliderRenderer(this, -1);
    showBall(ballNormal_.get());
    setTouchEnabled(true);
}

// The rectangle and rotation can be read only after the load, since they come from the texture now
// in the renderer. The closing showPercent lays the new picture out even where the content size
// stays as it was.
void Slider::loadBarTexture(const std::string& name, TextureResType type) {
    names_[BAR] = name;
    types_[BAR] = type;
    loadTextureInto(barRenderer_.get(), name, type);
    bar_.rect = barRenderer_->getTextureRect();
    bar_.rotated = barRenderer_->isTextureRectRotated();
    updateContentSizeWithTextureSize(bar_.rect.size);
    showPercent();
}

// Unlike the bar, the progress picture has no say in the slider's size; it is only laid out again
// within it.
void Slider::loadProgressBarTexture(const std::string& name, TextureResType type) {
    names_[PROGRESS] = name;
    types_[PROGRESS] = type;
    loadTextureInto(progressRenderer_.get(), name, type);
    progress_.rect = progressRenderer_->getTextureRect();
    progress_.rotated = progressRenderer_->isTextureRectRotated();
    showPercent();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                                  TextureResType type) {
    loadSlidBallTextureNormal(normal, type);
    loadSlidBallTexturePressed(pressed, type);
    loadSlidBallTextureDisabled(disabled, type);
}

// The thumb loaders need no new layout: the thumb's position depends on the slider's size and
// percent, not on its picture.
void Slider::loadSlidBallTextureNormal(const std::string& name, TextureResType type) {
    names_[BALL_NORMAL] = name;
    types_[BALL_NORMAL] = type;
    loadTextureInto(ballNormal_.get(), name, type);
}

void Slider::loadSlidBallTexturePressed(const std::string& name, TextureResType type) {
    names_[BALL_PRESSED] = name;
    types_[BALL_PRESSED] = type;
    loadTextureInto(ballPressed_.get(), name, type);
}

void Slider::loadSlidBallTextureDisabled(const std::string& name, TextureResType type) {
    names_[BALL_DISABLED] = name;
    types_[BALL_DISABLED] = type;
    loadTextureInto(ballDisabled_.get(), name, type);
}

// Out-of-range values are clamped, so 130 becomes 100 and -5 becomes 0. Listeners hear nothing
// from here; only percentFromPoint, the touch path, tells them.
void Slider::setPercent(int percent) {
    percent_ = std::clamp(percent, 0, 100);
    showPercent();
}

void Slider::setScale9Enabled(bool enabled) {
    bar_.scale9 = progress_.scale9 = enabled;
    // A stretched bar needs a size of its own rather than its picture's. Turning scale 9 off
    // leaves this setting alone.
    if (enabled) Widget::ignoreContentAdaptWithSize(false);
    showPercent();
}

void Slider::setCapInsets(const Rect& capInsets) {
    setCapInsetsBarRenderer(capInsets);
    setCapInsetProgressBarRebderer(capInsets);
}

// The insets are restricted against the picture loaded at the time, and the restricted rectangle
// is what is kept and returned. Load the picture first, then set its insets.
void Slider::setCapInsetsBarRenderer(const Rect& capInsets) {
    bar_.capInsets = Helper::restrictCapInsetRect(capInsets, bar_.rect.size);
    showPercent();
}

void Slider::setCapInsetProgressBarRebderer(const Rect& capInsets) {
    progress_.capInsets = Helper::restrictCapInsetRect(capInsets, progress_.rect.size);
    showPercent();
}

Node* Slider::getVirtualRenderer() { return barRenderer_.get(); }

void Slider::onSizeChanged() {
    Widget::onSizeChanged();
    showPercent();
}

// The bar fills the slider; the progress and the thumb follow the percent.
void Slider::showPercent() {
    // The constructor fills ballDisabled_ last, so once it is set the other four renderers exist
    // too; a call before that has nothing complete to lay out.
    if (!ballDisabled_) return;
    const Size& size = getContentSize();
    showBarShare(barRenderer_.get(), bar_, size, 1.0f, false);
    showBarShare(progressRenderer_.get(), progress_, size, percent_ / 100.0f, false);
    // At a width of 200 and 25 percent the progress gets a share of 0.25 and the thumbs go to x =
    // 50, halfway up. All three move, hidden ones too, so a change of press state never shows a
    // thumb in an old place.
    const Vec2 ballPosition(size.width * percent_ / 100.0f, size.height / 2);
    for (Scale9Sprite* ball : {ballNormal_.get(), ballPressed_.get(), ballDisabled_.get()}) ball->setPosition(ballPosition);
}

// A thumb without a texture gives way to the normal one. Comparing each sprite with the single
// choice keeps exactly one visible.
void Slider::showBall(Scale9Sprite* shown) {
    Scale9Sprite* fallback = shown->getTexture() ? shown : ballNormal_.get();
    for (Scale9Sprite* ball : {ballNormal_.get(), ballPressed_.get(), ballDisabled_.get()}) ball->setVisible(ball == fallback);
}

// The scale goes back to 1 here because the pressed state may have enlarged the normal thumb.
void Slider::onPressStateChangedToNormal() {
    showBall(ballNormal_.get());
    ballNormal_->setScale(1.0f);
}

void Slider::onPressStateChangedToPressed() {
    showBall(ballPressed_.get());
    // With no pressed picture the normal thumb stands in and grows instead, to 1.1 times its size
    // at the default zoom of 0.1.
    if (!ballPressed_->getTexture()) ballNormal_->setScale(1.0f + zoomScale_);
}

void Slider::onPressStateChangedToDisabled() { showBall(ballDisabled_.get()); }

// ---- touches ----

// The bar, and the thumb where it stands out of the bar.
bool Slider::hitTest(const Vec2& worldPoint) const {
    if (Widget::hitTest(worldPoint)) return true;
    // The bounding box is given in the thumb's parent's space, so the point is converted to that
    // space, not the thumb's own. The normal thumb is tested whichever one is showing.
    const Vec2 local = ballNormal_->getParent()->convertToNodeSpace(worldPoint);
    return ballNormal_->getBoundingBox().containsPoint(local);
}

void Slider::percentFromPoint(const Vec2& worldPoint) {
    const float width = getContentSize().width;
    // Without a width there is nothing to divide by: the percent stays and no event goes out.
    if (width <= 0.0f) return;
    const float x = convertToNodeSpace(worldPoint).x;
    // At a width of 200, x = 51 gives 25.5, which rounds to 26. A finger left of the bar gives a
    // negative number that setPercent raises to 0; saturatedInt keeps far-off points within int
    // before that clamp.
    setPercent(saturatedInt(std::round(x / width * 100.0f)));
    // The percent is already stored and shown, so a listener that reads it gets the new value. The
    // event goes out for each touch step, even when the percent comes out the same.
    listeners_.fire(this, EventType::ON_PERCENTAGE_CHANGED);
    dispatchCCSEvent(static_cast<int>(EventType::ON_PERCENTAGE_CHANGED));
}

bool Slider::onTouchBegan(Touch* touch, Event* event) {
    // A touch the widget turns down changes no percent and tells no listener.
    if (!Widget::onTouchBegan(touch, event)) return false;
    percentFromPoint(touch->getLocation());
    return true;
}

void Slider::onTouchMoved(Touch* touch, Event* event) {
    Widget::onTouchMoved(touch, event);
    // Comes after the base handling so that the slider stays highlighted during a drag, even with
    // the finger off the bar.
    setHighlighted(true);
    percentFromPoint(touch->getLocation());
}

// The release sets no percent of its own; the value from the last press or move stands.
void Slider::onTouchEnded(Touch* touch, Event* event) { Widget::onTouchEnded(touch, event); }

void Slider::onTouchCancelled(Touch* touch, Event* event) { Widget::onTouchCancelled(touch, event); }

Widget* Slider::createCloneInstance() { return create(); }

// The pictures are loaded before the insets, which are restricted against the sizes those loads
// record. A model that is not a slider leaves this one unchanged.
void Slider::copySpecialProperties(Widget* model) {
    auto* slider = dynamic_cast<Slider*>(model);
    if (!slider) return;
    setScale9Enabled(slider->bar_.scale9);
    loadBarTexture(slider->names_[BAR], slider->types_[BAR]);
    loadProgressBarTexture(slider->names_[PROGRESS], slider->types_[PROGRESS]);
    loadSlidBallTextureNormal(slider->names_[BALL_NORMAL], slider->types_[BALL_NORMAL]);
    loadSlidBallTexturePressed(slider->names_[BALL_PRESSED], slider->types_[BALL_PRESSED]);
    loadSlidBallTextureDisabled(slider->names_[BALL_DISABLED], slider->types_[BALL_DISABLED]);
    setCapInsetsBarRenderer(slider->bar_.capInsets);
    setCapInsetProgressBarRebderer(slider->progress_.capInsets);
    zoomScale_ = slider->zoomScale_;
    setPercent(slider->percent_);
}

} // namespace ui
} // namespace cocos2d
