#pragma once

#include "2d/Node.h"

#include <functional>

namespace cocos2d {

class EventListenerTouchOneByOne;

// A node of a menu that can be selected (pressed) and activated (tapped).
// Activating an enabled item calls its callback with the item as sender,
// then tells the script engine; the item (and its menu) live until both
// return, even when a callback removes them.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref*)>;

    static MenuItem* create();
    static MenuItem* create(const Callback& callback);

    MenuItem() = default;

    bool initWithCallback(const Callback& callback);
    void setCallback(const Callback& callback) { callback_ = callback; }

    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    virtual bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    virtual bool isEnabled() const { return enabled_; }
    // The item's rectangle in its parent's space.
    Rect rect() const;

    std::string getDescription() const override;

private:
    // The touch listener through which the menu that lists the item hears
    // it touched where it shows (see Menu); held by that menu, null while
    // none lists it.
    friend class Menu;
    EventListenerTouchOneByOne* menuEntry_ = nullptr;

    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

} // namespace cocos2d
