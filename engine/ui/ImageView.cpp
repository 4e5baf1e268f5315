/*
 * Keeps a picture's name, texture rectangle, cap insets and scale-9 setting, and hands them to one
 * nine-slice renderer. Loading a picture and choosing a rectangle end in the same step, which cuts
 * the insets to the new picture size and lets the widget adapt. A change of the widget's size
 * comes back through onSizeChanged, which stretches and centres the renderer.
 */
#include "ui/ImageView.h"

#include "ui/Helper.h"
#include "ui/Scale9Sprite.h"
#include "ui/TextureLoading.h"

namespace cocos2d {
namespace ui {

ImageView* ImageView::create() {
    auto* view = new ImageView();
    view->autorelease();
    return view;
}

ImageView* ImageView::create(const std::string& name, TextureResType type) {
    ImageView* view = create();
    view->init(name, type);
    return view;
}

ImageView::ImageView() {
    renderer_ = Scale9Sprite::create();
    renderer_->setScale9Enabled(false);
    addProtectedChild(renderer_.get(), -1);
}

bool ImageView::init(const std::string& name, TextureResType type) {
    loadTexture(name, type);
    return true;
}

void ImageView::loadTexture(const std::string& name, TextureResType type) {
    name_ = name;
    type_ = type;
    hasTextureRect_ = false;
    loaded_ = loadTextureInto(renderer_.get(), name, type);
    renderer_->setScale9Enabled(scale9Enabled_);
    takePictureSize();
}

void ImageView::setTextureRect(const Rect& rect) {
    // Without a loaded picture the rectangle is dropped, not kept for a later load.
    if (!loaded_) return;
    hasTextureRect_ = true;
    textureRect_ = rect;
    renderer_->setTextureRect(rect);
    takePictureSize();
}

void ImageView::takePictureSize() {
    // The stored insets themselves are cut, so insets narrowed for a small picture do not widen
    // again with a larger one.
    if (loaded_) capInsets_ = Helper::restrictCapInsetRect(capInsets_, renderer_->getOriginalSize());
    renderer_->setCapInsets(capInsets_);
    updateContentSizeWithTextureSize(getVirtualRendererSize());
}

void ImageView::setScale9Enabled(bool enabled) {
    if (scale9Enabled_ == enabled) return;
    scale9Enabled_ = enabled;
    renderer_->setScale9Enabled(enabled);
    if (enabled) {
        // Read before it is forced off, so that turning scale-9 off can bring the setting back.
        const bool ignoredBefore = isIgnoreContentAdaptWithSize();
        Widget::ignoreContentAdaptWithSize(false);
        prevIgnoreSize_ = ignoredBefore;
    } else {
        Widget::ignoreContentAdaptWithSize(prevIgnoreSize_);
    }
}

void ImageView::ignoreContentAdaptWithSize(bool ignore) {
    // Ignoring cannot be turned on while sliced; turning it off also replaces the remembered
    // setting, so it stays off after scale-9 ends.
    if (scale9Enabled_ && ignore) return;
    Widget::ignoreContentAdaptWithSize(ignore);
    prevIgnoreSize_ = ignore;
}

void ImageView::setCapInsets(const Rect& capInsets) {
    capInsets_ = loaded_ ? Helper::restrictCapInsetRect(capInsets, renderer_->getOriginalSize()) : capInsets;
    renderer_->setCapInsets(capInsets_);
}

Size ImageView::getVirtualRendererSize() const { return renderer_->getOriginalSize(); }

Node* ImageView::getVirtualRenderer() { return renderer_.get(); }

void ImageView::onSizeChanged() {
    Widget::onSizeChanged();
    const Size& size = getContentSize();
    renderer_->setPreferredSize(size);
    renderer_->setPosition(Vec2(size.width / 2, size.height / 2));
}

Widget* ImageView::createCloneInstance() { return create(); }

void ImageView::copySpecialProperties(Widget* model) {
    auto* view = dynamic_cast<ImageView*>(model);
    if (!view) return;
    prevIgnoreSize_ = view->prevIgnoreSize_;
    setScale9Enabled(view->scale9Enabled_);
    loadTexture(view->name_, view->type_);
    // The rectangle follows the load, which clears it, and the insets come last so that they are
    // cut to the final picture size.
    if (view->hasTextureRect_) setTextureRect(view->textureRect_);
    setCapInsets(view->capInsets_);
}

} // namespace ui
} // namespace cocos2d
