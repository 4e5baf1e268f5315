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

// A layout's background colour: none, one colour, or a gradient.
enum class BackGroundColorType { NONE = 0, SOLID = 1, GRADIENT = 2 };

// Where a child of a relative layout goes: inside its parent (1 to 9) or
// beside the sibling it names (10 to 21).
enum class RelativeAlign {
    NONE = 0,
    PARENT_TOP_LEFT = 1,
    PARENT_TOP_CENTER_HORIZONTAL = 2,
    PARENT_TOP_RIGHT = 3,
    PARENT_LEFT_CENTER_VERTICAL = 4,
    CENTER_IN_PARENT = 5,
    PARENT_RIGHT_CENTER_VERTICAL = 6,
    PARENT_LEFT_BOTTOM = 7,
    PARENT_BOTTOM_CENTER_HORIZONTAL = 8,
    PARENT_RIGHT_BOTTOM = 9,
    LOCATION_ABOVE_LEFTALIGN = 10,
    LOCATION_ABOVE_CENTER = 11,
    LOCATION_ABOVE_RIGHTALIGN = 12,
    LOCATION_LEFT_OF_TOPALIGN = 13,
    LOCATION_LEFT_OF_CENTER = 14,
    LOCATION_LEFT_OF_BOTTOMALIGN = 15,
    LOCATION_RIGHT_OF_TOPALIGN = 16,
    LOCATION_RIGHT_OF_CENTER = 17,
    LOCATION_RIGHT_OF_BOTTOMALIGN = 18,
    LOCATION_BELOW_LEFTALIGN = 19,
    LOCATION_BELOW_CENTER = 20,
    LOCATION_BELOW_RIGHTALIGN = 21,
};

// Which edge of its parent a layout component keeps its node to.
enum class HorizontalEdge { NONE = 0, LEFT = 1, RIGHT = 2, CENTER = 3 };
enum class VerticalEdge { NONE = 0, BOTTOM = 1, TOP = 2, CENTER = 3 };

// The ways a scroll view scrolls.
enum class ScrollDirection { NONE = 0, VERTICAL = 1, HORIZONTAL = 2, BOTH = 3 };

// Where a list view puts its items across its line.
enum class ListViewGravity { LEFT = 0, RIGHT = 1, CENTER_HORIZONTAL = 2, TOP = 3, BOTTOM = 4, CENTER_VERTICAL = 5 };

// The side a loading bar fills from.
enum class LoadingBarDirection { LEFT = 0, RIGHT = 1 };

// How a nine-slice sprite shows itself: as it is, or in gray.
enum class Scale9State { NORMAL = 0, GRAY = 1 };

// The font kind of a text widget.
enum class TextType { SYSTEM = 0, TTF = 1 };

// What an edit box takes, how it shows it, and its return key.
enum class EditBoxInputMode { ANY = 0, EMAIL_ADDRESS = 1, NUMERIC = 2, PHONE_NUMBER = 3, URL = 4, DECIMAL = 5, SINGLE_LINE = 6 };
enum class EditBoxInputFlag {
    PASSWORD = 0,
    SENSITIVE = 1,
    INITIAL_CAPS_WORD = 2,
    INITIAL_CAPS_SENTENCE = 3,
    INITIAL_CAPS_ALL_CHARACTERS = 4,
};
enum class KeyboardReturnType { DEFAULT = 0, DONE = 1, SEND = 2, SEARCH = 3, GO = 4 };

} // namespace ui
} // namespace cocos2d
