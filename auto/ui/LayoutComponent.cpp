// "LayoutComponent": a node's placement as margins and shares of its parent.
#include "auto/ui/UiClasses.h"

#include "2d/Node.h"
#include "ui/LayoutComponent.h"

using cocos2d::ui::LayoutComponent;

// Makes one entry from one member with a single overload. The jsb prefix is written out because
// this file has no using directive for that namespace.
#define JSB_UI_LAYOUTCOMPONENT_METHOD(member, F)                                                                   \
    F(#member, js_cocos2dx_ui_LayoutComponent_##member, (jsb::Method<&LayoutComponent::member>))
// Emits two entries, getter first, with nothing between them, so F must bring its own separators.
// Both names are passed because one cannot be derived from the other: getLeftMargin goes with
// setLeftMargin, but isStretchWidthEnabled goes with setStretchWidthEnabled.
#define JSB_UI_LAYOUTCOMPONENT_PAIR(getter, setter, F)                                                             \
    JSB_UI_LAYOUTCOMPONENT_METHOD(getter, F) JSB_UI_LAYOUTCOMPONENT_METHOD(setter, F)

// The 23 pairs give 46 entries, and the three single members bring that to 49 before the
// constructor entry. setActiveEnabled and setPercentOnlyEnabled stand alone because they are bound
// as setters without a matching getter, and refreshLayout because it is an action. Note that a
// percentage and its switch are separate properties: setPercentWidth stores the share, while
// setPercentWidthEnabled says whether the width follows it. Pairing a getter with the wrong setter
// would still compile, since each name is bound on its own.
#define JSB_UI_LAYOUTCOMPONENT_FUNCTIONS(F)                                                                        \
    JSB_UI_LAYOUTCOMPONENT_PAIR(getBottomMargin, setBottomMargin, F)                                               \
    JSB_UI_LAYOUTCOMPONENT_PAIR(getLeftMargin, setLeftMargin, F)                                                   \
    JSB_UI_LAYOUTCOMPONENT_PAIR(getRightMargin, setRightMargin, F)                                                 \
    JSB_UI_LAYOUTCOMPONENT_PAIR(getTopMargin, setTopMargin, F)                                                     \
    JSB_UI_LAYOUTCOMPONENT_PAIR(getPercentWidth, setPercentWidth, F)                                               \
    JSB_UI_LAYOUTCOMPONENT_PAIR(getPercentHeight, setPercentHeight, F)                                             \
    JSB_UI_LAYOUTCOMPONENT_PAIR(getPositionPercentX, setPositionPercentX, F)                                       \
    JSB_UI_LAYOUTCOMPONENT_PAIR(getPositionPercentY, setPositionPercentY, F)                                       \
    JSB_UI_LAYOUTCOMPONENT_PAIR(getSizeWidth, setSizeWidth, F)                                                     \
    JSB_UI_LAYOUTCOMPONENT_PAIR(getSizeHeight, setSizeHeight, F)                                                   \
    JSB_UI_LAYOUTCOMPONENT_PAIR(isPercentWidthEnabled, setPercentWidthEnabled, F)                                  \
    JSB_UI_LAYOUTCOMPONENT_PAIR(isPercentHeightEnabled, setPercentHeightEnabled, F)                                \
    JSB_UI_LAYOUTCOMPONENT_PAIR(isPositionPercentXEnabled, setPositionPercentXEnabled, F)                          \
    JSB_UI_LAYOUTCOMPONENT_PAIR(isPositionPercentYEnabled, setPositionPercentYEnabled, F)                          \
    JSB_UI_LAYOUTCOMPONENT_PAIR(isStretchWidthEnabled, setStretchWidthEnabled, F)                                  \
    JSB_UI_LAYOUTCOMPONENT_PAIR(isStretchHeightEnabled, setStretchHeightEnabled, F)                                \
    JSB_UI_LAYOUTCOMPONENT_PAIR(getUsingPercentContentSize, setUsingPercentContentSize, F)                         \
    JSB_UI_LAYOUTCOMPONENT_METHOD(setActiveEnabled, F)                                                             \
    JSB_UI_LAYOUTCOMPONENT_METHOD(setPercentOnlyEnabled, F)                                                        \
    JSB_UI_LAYOUTCOMPONENT_PAIR(getHorizontalEdge, setHorizontalEdge, F)                                           \
    JSB_UI_LAYOUTCOMPONENT_PAIR(getVerticalEdge, setVerticalEdge, F)                                               \
    JSB_UI_LAYOUTCOMPONENT_PAIR(getAnchorPosition, setAnchorPosition, F)                                           \
    JSB_UI_LAYOUTCOMPONENT_PAIR(getPosition, setPosition, F)                                                       \
    JSB_UI_LAYOUTCOMPONENT_PAIR(getPercentContentSize, setPercentContentSize, F)                                   \
    JSB_UI_LAYOUTCOMPONENT_PAIR(getSize, setSize, F)                                                               \
    JSB_UI_LAYOUTCOMPONENT_METHOD(refreshLayout, F)                                                                \
    JSB_UI_CTOR(LayoutComponent, F)

// "create" makes a component that belongs to no node yet. "bindLayoutComponent" takes a node and
// returns the layout component attached to it, so it is the shorter way for a script that already
// has the node. Both have a single overload, so their addresses can be used directly.
#define JSB_UI_LAYOUTCOMPONENT_STATICS(F)                                                                          \
    F("create", js_cocos2dx_ui_LayoutComponent_create, (jsb::Static<&LayoutComponent::create>))                    \
    F("bindLayoutComponent", js_cocos2dx_ui_LayoutComponent_bindLayoutComponent,                                   \
      (jsb::Static<&LayoutComponent::bindLayoutComponent>))

// The parent prototype has no "ui" in its name: this class is a Component attached to a node, not
// a Widget. Widget functions are therefore not reachable on it, and size and position are handled
// through its own entries.
JSB_UI_CLASS(LayoutComponent, js_cocos2dx_Component_prototype, JSB_UI_LAYOUTCOMPONENT_FUNCTIONS,
             JSB_UI_LAYOUTCOMPONENT_STATICS)
