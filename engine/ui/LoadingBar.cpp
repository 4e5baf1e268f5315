/*
 * Shows a share of one picture through a single renderer. Changes of texture, direction, percent,
 * slicing, insets or size end in showPercent, which hands the picture, the bar's size, the share
 * and the end it fills from to showBarShare. Slicing also makes the bar keep its own size, and the
 * size mode from before is stored so that it can return.
 */
#include "ui/LoadingBar.h"

#include "ui/Helper.h"
#include "ui/Scale9Sprite.h"
#include "ui/TextureLoading.h"

#include <algorithm>

namespace cocos2d {
namespace ui {

LoadingBar* LoadingBar::create() {
    auto* bar = new LoadingBar();
    bar->autorelease();
    return bar;
}

LoadingBar* LoadingBar::create(const std::string& textureName, float percentage) {
    return create(textureName, TextureResType::LOCAL, percentage);
}

LoadingBar* LoadingBar::create(const std::string& textureName, TextureResType type, float percentage) {
    LoadingBar* bar = create();
    bar->loadTexture(textureName, type);
    bar->setPercent(percentage);
    return bar;
}

LoadingBar::LoadingBar() {
    renderer_ = Scale9Sprite::create();
    renderer_->setScale9Enabled(false);
    addProtectedChild(renderer_.get(), -1);
}

void LoadingBar::loadTexture(const std::string& name, TextureResType type) {
    name_ = name;
    type_ = type;
    loadTextureInto(renderer_.get(), name, type);
    picture_.rect = renderer_->getTextureRect();
    picture_.rotated = renderer_->isTextureRectRotated();
    // The insets are fitted to the new picture, so its rectangle must be read back from the
    // renderer first.
    picture_.capInsets = Helper::restrictCapInsetRect(picture_.capInsets, picture_.rect.size);
    updateContentSizeWithTextureSize(picture_.rect.size);
    showPercent();
}

void LoadingBar::setDirection(Direction direction) {
    direction_ = direction;
    showPercent();
}

void LoadingBar::setPercent(float percent) {
    percent_ = std::clamp(percent, 0.0f, 100.0f);
    showPercent();
}

void LoadingBar::setScale9Enabled(bool enabled) {
    if (picture_.scale9 == enabled) return;
    picture_.scale9 = enabled;
    if (enabled) {
        // The base method is called directly, since this class's own one would overwrite
        // prevIgnoreSize_. The mode is read before that call changes it.
        const bool ignoredBefore = isIgnoreContentAdaptWithSize();
        Widget::ignoreContentAdaptWithSize(false);
        prevIgnoreSize_ = ignoredBefore;
    } else {
        Widget::ignoreContentAdaptWithSize(prevIgnoreSize_);
    }
    showPercent();
}

void LoadingBar::ignoreContentAdaptWithSize(bool ignore) {
    // A sliced bar keeps its own size, so a request to ignore it is dropped. A false is accepted,
    // and becomes the mode that returns when slicing ends.
    if (picture_.scale9 && ignore) return;
    Widget::ignoreContentAdaptWithSize(ignore);
    prevIgnoreSize_ = ignore;
}

void LoadingBar::setCapInsets(const Rect& capInsets) {
    picture_.capInsets = Helper::restrictCapInsetRect(capInsets, picture_.rect.size);
    showPercent();
}

Node* LoadingBar::getVirtualRenderer() { return renderer_.get(); }

void LoadingBar::onSizeChanged() {
    Widget::onSizeChanged();
    showPercent();
}

void LoadingBar::showPercent() {
    if (!renderer_) return;
    // A percent of 25 is passed on as the share 0.25.
    showBarShare(renderer_.get(), picture_, getContentSize(), percent_ / 100.0f, direction_ == Direction::RIGHT);
}

Widget* LoadingBar::createCloneInstance() { return create(); }

void LoadingBar::copySpecialProperties(Widget* model) {
    auto* bar = dynamic_cast<LoadingBar*>(model);
    if (!bar) return;
    prevIgnoreSize_ = bar->prevIgnoreSize_;
    setScale9Enabled(bar->picture_.scale9);
    // The texture comes before the insets, because setCapInsets limits them by the size of the
    // loaded picture.
    loadTexture(bar->name_, bar->type_);
    setCapInsets(bar->picture_.capInsets);
    setDirection(bar->direction_);
    setPercent(bar->percent_);
}

} // namespace ui
} // namespace cocos2d
