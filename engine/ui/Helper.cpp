/*
 * Searches widget trees, cuts UTF-8 text, clamps rectangles and refreshes layout components. The
 * three searches differ only in the test they pass to one shared walk, which keeps its own stack
 * instead of recursing.
 */
#include "ui/Helper.h"

#include "base/UTF8.h"
#include "ui/LayoutComponent.h"
#include "ui/Widget.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace cocos2d {
namespace ui {

namespace {

// The value within [low, high]; the low end wins when the range is empty.
float within(float value, float low, float high) { return std::max(low, std::min(value, high)); }

Widget* seek(Widget* root, const std::function<bool(const Widget*)>& matches) {
    std::vector<Node*> pending;
    if (root) pending.push_back(root);
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        auto* widget = dynamic_cast<Widget*>(node);
        if (widget && matches(widget)) return widget;
        const Vector<Node*>& children = node->getChildren();
        // Pushed last to first, so the first child is popped next and its whole subtree is
        // searched before its siblings.
        for (size_t i = children.size(); i > 0; --i) pending.push_back(children.at(i - 1));
    }
    return nullptr;
}

} // namespace

bool Helper::layoutSystemActive_ = true;

Widget* Helper::seekWidgetByTag(Widget* root, int tag) {
    return seek(root, [tag](const Widget* widget) { return widget->getTag() == tag; });
}

Widget* Helper::seekWidgetByName(Widget* root, const std::string& name) {
    return seek(root, [&name](const Widget* widget) { return widget->getName() == name; });
}

Widget* Helper::seekActionWidgetByActionTag(Widget* root, int actionTag) {
    return seek(root, [actionTag](const Widget* widget) { return widget->getActionTag() == actionTag; });
}

std::string Helper::getSubStringOfUTF8String(const std::string& text, std::string::size_type start,
                                             std::string::size_type length) {
    const std::u32string characters = utf8ToUtf32(text);
    // substr throws for a start past the end, so that case is answered here; a length that reaches
    // too far is simply cut.
    if (start >= characters.size()) return std::string();
    return utf32ToUtf8(characters.substr(start, length));
}

Rect Helper::restrictCapInsetRect(const Rect& capInsets, const Size& textureSize) {
    // The origin is settled first because the room left depends on it: in a picture 100 wide, x 80
    // with width 50 gives width 20, and x 120 becomes x 100 with width 0.
    const float x = within(capInsets.origin.x, 0.0f, textureSize.width);
    const float y = within(capInsets.origin.y, 0.0f, textureSize.height);
    return Rect(x, y, within(capInsets.size.width, 0.0f, textureSize.width - x),
                within(capInsets.size.height, 0.0f, textureSize.height - y));
}

void Helper::doLayout(Node* root) {
    if (!layoutSystemActive_ || !root) return;
    // The loop runs over a copy, so a refresh that adds or removes children does not upset it.
    const Vector<Node*> children = root->getChildren();
    for (Node* child : children) {
        auto* component = dynamic_cast<LayoutComponent*>(child->getComponent(LayoutComponent::NAME));
        if (component) component->refreshLayout();
    }
}

} // namespace ui
} // namespace cocos2d
