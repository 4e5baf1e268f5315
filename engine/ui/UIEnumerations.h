#pragma once

// The enumerations of the user-interface widgets, all in one place, with the
// numbers that game scripts pass for them (scripts hand them over as plain
// integers). The widget classes name them after themselves as well
// (Widget::TouchEventType, CheckBox::EventType, Layout::Type and so on).

namespace cocos2d {
namespace ui {

// A touch on a widget, as its touch listeners hear it.
enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };

// Where an image name leads: a file, or a frame of the sprite-frame cache.
enum class TextureResType { LOCAL = 0, PLIST = 1 };

// How a widget shows itself: normal, pressed, or neither (disabled).
enum class BrightStyle { NONE = -1, NORMAL = 0, HIGHLIGHT = 1 };

// Whether a widget's size (or position) is in points or a share of its parent's size.
enum class SizeType { ABSOLUTE = 0, PERCENT = 1 };
enum class PositionType { ABSOLUTE = 0, PERCENT = 1 };

// The way the focus moves between widgets.
enum class FocusDirection { LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3 };

// A check box's change.
enum class CheckBoxEventType { SELECTED = 0, UNSELECTED = 1 };

// How a layout places its children.
enum class LayoutType { ABSOLUTE = 0, VERTICAL = 1, HORIZONTAL = 2, RELATIVE = 3 };

// How a layout clips its children.
enum class ClippingType { STENCIL = 0, SCISSOR = 1 };

// What kind of placement a layout parameter describes.
enum class LayoutParameterType { NONE = 0, LINEAR = 1, RELATIVE = 2 };

// Where a child sits across the line of a linear layout.
enum class LinearGravity {
    NONE = 0,
    LEFT = 1,
    TOP = 2,
    RIGHT = 3,
    BOTTOM = 4,
    CENTER_VERTICAL = 5,
    CENTER_HORIZONTAL = 6,
};

// The events of the other widget kinds.
enum class SliderEventType { ON_PERCENTAGE_CHANGED = 0 };
enum class TextFieldEventType { ATTACH_WITH_IME = 0, DETACH_WITH_IME = 1, INSERT_TEXT = 2, DELETE_BACKWARD = 3 };
enum class PageViewEventType { TURNING = 0 };
enum class ScrollViewEventType {
    SCROLL_TO_TOP = 0,
    SCROLL_TO_BOTTOM = 1,
    SCROLL_TO_LEFT = 2,
    SCROLL_TO_RIGHT = 3,
    SCROLLING = 4,
    BOUNCE_TOP = 5,
    BOUNCE_BOTTOM = 6,
    BOUNCE_LEFT = 7,
    BOUNCE_RIGHT = 8,
};
enum class ListViewEventType { ON_SELECTED_ITEM_START = 0, ON_SELECTED_ITEM_END = 1 };

} // namespace ui
} // namespace cocos2d
