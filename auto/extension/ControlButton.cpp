// "ControlButton": a push button with per-state titles, colours, labels and
// backgrounds.
#include "auto/extension/ExtensionClasses.h"

#include "2d/SpriteFrame.h"
#include "extension/ControlButton.h"
#include "ui/Scale9Sprite.h"

using cocos2d::Node;
using cocos2d::extension::ControlButton;
using cocos2d::ui::Scale9Sprite;
using namespace jsb;

// An entry gives just the member's name, so the argument and result types come from its
// declaration in ControlButton.h. A changed native signature therefore changes what scripts must
// pass, with no edit here, while a renamed or removed member stops the build at its entry. F is
// left open because the list does not decide what becomes of an entry; whoever expands the list
// does.
#define JSB_EXTENSION_BUTTON_METHOD(member, F) JSB_EXTENSION_METHOD(ControlButton, member, F)

// The three initWith members have native names of their own and need no overload handling, unlike
// create, whose four forms share one name. getCurrentTitle is written out in full as script name,
// native function name and implementation, the three arguments F takes; its single Candidate
// leaves no second signature to try. What Control already lists, such as setEnabled or
// isHighlighted, is not repeated: scripts reach it through the parent prototype, and where the
// member is virtual a pointer to Control's version still calls the button's override.
#define JSB_EXTENSION_BUTTON_FUNCTIONS(F)                                                                   \
    JSB_EXTENSION_BUTTON_METHOD(isPushed, F)                                                                \
    JSB_EXTENSION_BUTTON_METHOD(setTitleLabelForState, F)                                                   \
    JSB_EXTENSION_BUTTON_METHOD(setAdjustBackgroundImage, F)                                                \
    JSB_EXTENSION_BUTTON_METHOD(setTitleForState, F)                                                        \
    JSB_EXTENSION_BUTTON_METHOD(setLabelAnchorPoint, F)                                                     \
    JSB_EXTENSION_BUTTON_METHOD(getLabelAnchorPoint, F)                                                     \
    JSB_EXTENSION_BUTTON_METHOD(initWithBackgroundSprite, F)                                                \
    JSB_EXTENSION_BUTTON_METHOD(getTitleTTFSizeForState, F)                                                 \
    JSB_EXTENSION_BUTTON_METHOD(setTitleTTFForState, F)                                                     \
    JSB_EXTENSION_BUTTON_METHOD(setTitleTTFSizeForState, F)                                                 \
    JSB_EXTENSION_BUTTON_METHOD(setTitleLabel, F)                                                           \
    JSB_EXTENSION_BUTTON_METHOD(setPreferredSize, F)                                                        \
    JSB_EXTENSION_BUTTON_METHOD(getCurrentTitleColor, F)                                                    \
    JSB_EXTENSION_BUTTON_METHOD(setZoomOnTouchDown, F)                                                      \
    JSB_EXTENSION_BUTTON_METHOD(setBackgroundSprite, F)                                                     \
    JSB_EXTENSION_BUTTON_METHOD(getBackgroundSpriteForState, F)                                             \
    JSB_EXTENSION_BUTTON_METHOD(getHorizontalOrigin, F)                                                     \
    JSB_EXTENSION_BUTTON_METHOD(initWithTitleAndFontNameAndFontSize, F)                                     \
    JSB_EXTENSION_BUTTON_METHOD(setTitleBMFontForState, F)                                                  \
    JSB_EXTENSION_BUTTON_METHOD(getScaleRatio, F)                                                           \
    JSB_EXTENSION_BUTTON_METHOD(getTitleTTFForState, F)                                                     \
    JSB_EXTENSION_BUTTON_METHOD(getBackgroundSprite, F)                                                     \
    JSB_EXTENSION_BUTTON_METHOD(getTitleColorForState, F)                                                   \
    JSB_EXTENSION_BUTTON_METHOD(setTitleColorForState, F)                                                   \
    JSB_EXTENSION_BUTTON_METHOD(doesAdjustBackgroundImage, F)                                               \
    JSB_EXTENSION_BUTTON_METHOD(setBackgroundSpriteFrameForState, F)                                        \
    JSB_EXTENSION_BUTTON_METHOD(setBackgroundSpriteForState, F)                                             \
    JSB_EXTENSION_BUTTON_METHOD(setScaleRatio, F)                                                           \
    JSB_EXTENSION_BUTTON_METHOD(getTitleBMFontForState, F)                                                  \
    JSB_EXTENSION_BUTTON_METHOD(getTitleLabel, F)                                                           \
    JSB_EXTENSION_BUTTON_METHOD(getPreferredSize, F)                                                        \
    JSB_EXTENSION_BUTTON_METHOD(getVerticalMargin, F)                                                       \
    JSB_EXTENSION_BUTTON_METHOD(getTitleLabelForState, F)                                                   \
    JSB_EXTENSION_BUTTON_METHOD(setMargins, F)                                                              \
    F("getCurrentTitle", js_cocos2dx_extension_ControlButton_getCurrentTitle,                               \
      (Overloaded<Candidate<&ControlButton::getCurrentTitle>>))                                             \
    JSB_EXTENSION_BUTTON_METHOD(initWithLabelAndBackgroundSprite, F)                                        \
    JSB_EXTENSION_BUTTON_METHOD(getZoomOnTouchDown, F)                                                      \
    JSB_EXTENSION_BUTTON_METHOD(getTitleForState, F)                                                        \
    JSB_EXTENSION_CTOR(ControlButton, F)

// "create": nothing, a background, a label and a background, or a title, a
// font name and a size; one trial per count.
#define JSB_EXTENSION_BUTTON_STATICS(F)                                                                      \
    F("create", js_cocos2dx_extension_ControlButton_create,                                                   \
      (StaticOverloaded<                                                                                      \
          Candidate<JSB_STATIC_MEMBER(ControlButton, create, ControlButton*())>,                              \
          Candidate<JSB_STATIC_MEMBER(ControlButton, create, ControlButton*(Scale9Sprite*))>,                 \
          Candidate<JSB_STATIC_MEMBER(ControlButton, create, ControlButton*(Node*, Scale9Sprite*))>,          \
          Candidate<JSB_STATIC_MEMBER(ControlButton, create,                                                  \
                                      ControlButton*(const std::string&, const std::string&, float))>>))

// Both list macros are passed by bare name: a function-like macro not followed by a parenthesis
// stays unexpanded, so the class macro can apply it to an F of its own. The forms of create take
// zero, one, two and three arguments, so the count alone picks one: with a label and a background
// only the Node*, Scale9Sprite* form has two parameters, and a failed conversion there has no
// other form of that length to turn to. Control's prototype is the parent, so Control must be
// registered first.
JSB_EXTENSION_CLASS(ControlButton, js_cocos2dx_extension_Control_prototype, JSB_EXTENSION_BUTTON_FUNCTIONS,
                    JSB_EXTENSION_BUTTON_STATICS)
