#include "2d/MenuItem.h"

#include "base/Autoreleased.h"
#include "base/RefPtr.h"
#include "script/ScriptSupport.h"

namespace cocos2d {

MenuItem* MenuItem::create() { return create(Callback()); }

MenuItem* MenuItem::create(const Callback& callback) {
    auto* item = new MenuItem();
    return autoreleasedIf(item, item->initWithCallback(callback));
}

bool MenuItem::initWithCallback(const Callback& callback) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    callback_ = callback;
    enabled_ = true;
    selected_ = false;
    return true;
}

// The native callback first, then the script engine's, which calls what the
// script gave the item when it made it.
void MenuItem::activate() {
    if (!enabled_) return;
    const RefPtr<MenuItem> self(this);
    const RefPtr<Node> menu(getParent());
    if (callback_) {
        const Callback callback = callback_; // the callback may replace itself
        callback(this);
    }
    EngineEvent event{kMenuClickedEvent, static_cast<Ref*>(this)};
    ScriptEngineManager::sendEventToScript(&event);
}

Rect MenuItem::rect() const {
    const Size& size = getContentSize();
    const Vec2& anchor = getAnchorPoint();
    return Rect(getPosition().x - size.width * anchor.x, getPosition().y - size.height * anchor.y, size.width,
                size.height);
}

std::string MenuItem::getDescription() const { return "<MenuItem | tag = " + std::to_string(getTag()) + ">"; }

} // namespace cocos2d
