#pragma once

#include "math/Geometry.h"

#include <string>

namespace cocos2d {

class Node;

namespace ui {

class Widget;

// What scripts and editor files need around widget trees: finding a widget
// under a root (the root first, then depth first in child order, looking
// through nodes that are not widgets), cutting UTF-8 text by characters,
// keeping cap insets inside a picture, and refreshing layout components.
class Helper {
public:
    static Widget* seekWidgetByTag(Widget* root, int tag);
    static Widget* seekWidgetByName(Widget* root, const std::string& name);
    static Widget* seekActionWidgetByActionTag(Widget* root, int actionTag);

    // The characters from `start` on, at most `length` of them; bytes that
    // are not UTF-8 count as one character each (U+FFFD).
    static std::string getSubStringOfUTF8String(const std::string& text, std::string::size_type start,
                                                std::string::size_type length);

    // The rectangle cut to the picture: its origin inside, its size no
    // further than the picture's edges.
    static Rect restrictCapInsetRect(const Rect& capInsets, const Size& textureSize);

    // Refreshes the layout components of the node's children, while the
    // layout system is active (it is from the start).
    static void doLayout(Node* root);
    static void changeLayoutSystemActiveState(bool active) { layoutSystemActive_ = active; }

private:
    static bool layoutSystemActive_;
};

} // namespace ui
} // namespace cocos2d
