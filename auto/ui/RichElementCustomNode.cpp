// "RichElementCustomNode": a node of a rich text.
#include "auto/ui/UiClasses.h"

#include "ui/RichElementCustomNode.h"

using cocos2d::ui::RichElementCustomNode;

// Binds cocos2d::ui::RichElementCustomNode to script as a child of RichElement. Its "init" takes
// the tag, colour and opacity of the parent's "init" and adds the node to show, so the entry here
// hides the shorter one that scripts would otherwise find through the prototype.
#define JSB_UI_RICHELEMENTCUSTOMNODE_FUNCTIONS(F)                                                                  \
    F("init", js_cocos2dx_ui_RichElementCustomNode_init,                                                           \
      (jsb::Method<JSB_MEMBER(RichElementCustomNode, init,                                                         \
                              bool(int, const cocos2d::Color3B&, uint8_t, cocos2d::Node*))>))                      \
    JSB_UI_CTOR(RichElementCustomNode, F)

// "create" is taken by address, which requires that it has a single overload.
#define JSB_UI_RICHELEMENTCUSTOMNODE_STATICS(F)                                                                    \
    F("create", js_cocos2dx_ui_RichElementCustomNode_create, (jsb::Static<&RichElementCustomNode::create>))

JSB_UI_CLASS(RichElementCustomNode, js_cocos2dx_ui_RichElement_prototype, JSB_UI_RICHELEMENTCUSTOMNODE_FUNCTIONS,
             JSB_UI_RICHELEMENTCUSTOMNODE_STATICS)
