// "ListView": a scroll view of items in a line.
#include "auto/ui/UiClasses.h"

#include "ui/ListView.h"

using cocos2d::ui::ListView;

namespace {

// Gives "createInstance" a function that returns cocos2d::Ref*. ListView::create itself returns
// ListView*, and the pointer converts on return.
cocos2d::Ref* createListViewInstance() { return ListView::create(); }

} // namespace

// Each member has one overload, so its address needs no signature: removeItem becomes
// F("removeItem", js_cocos2dx_ui_ListView_removeItem, (jsb::Method<&ListView::removeItem>)).
#define JSB_UI_LISTVIEW_METHOD(member, F) F(#member, js_cocos2dx_ui_ListView_##member, (jsb::Method<&ListView::member>))

// The default item functions depend on setItemModel: they add a clone of the model, and add
// nothing while no model is set. The custom item functions take a widget from the script and need
// no model. Indexes count from zero, so in a list of three items removeLastItem acts on index 2.
// Removing or inserting an item shifts the ones after it, so an index kept by a script can go
// stale; getIndex finds the current one from the widget.
#define JSB_UI_LISTVIEW_FUNCTIONS(F)                                                                               \
    JSB_UI_LISTVIEW_METHOD(pushBackDefaultItem, F)                                                                 \
    JSB_UI_LISTVIEW_METHOD(insertDefaultItem, F)                                                                   \
    JSB_UI_LISTVIEW_METHOD(pushBackCustomItem, F)                                                                  \
    JSB_UI_LISTVIEW_METHOD(insertCustomItem, F)                                                                    \
    JSB_UI_LISTVIEW_METHOD(removeItem, F)                                                                          \
    JSB_UI_LISTVIEW_METHOD(removeLastItem, F)                                                                      \
    JSB_UI_LISTVIEW_METHOD(removeAllItems, F)                                                                      \
    JSB_UI_LISTVIEW_METHOD(getItem, F)                                                                             \
    JSB_UI_LISTVIEW_METHOD(getItems, F)                                                                            \
    JSB_UI_LISTVIEW_METHOD(getIndex, F)                                                                            \
    JSB_UI_LISTVIEW_METHOD(getCurSelectedIndex, F)                                                                 \
    JSB_UI_LISTVIEW_METHOD(setItemModel, F)                                                                        \
    JSB_UI_LISTVIEW_METHOD(setGravity, F)                                                                          \
    JSB_UI_LISTVIEW_METHOD(setItemsMargin, F)                                                                      \
    JSB_UI_LISTVIEW_METHOD(getItemsMargin, F)                                                                      \
    JSB_UI_LISTVIEW_METHOD(refreshView, F)                                                                         \
    JSB_UI_LISTVIEW_METHOD(requestRefreshView, F)                                                                  \
    JSB_UI_LISTVIEW_METHOD(doLayout, F)                                                                            \
    JSB_UI_CTOR(ListView, F)

// Both entries take no arguments and make an empty list; they differ in the declared return type.
// No candidates are needed, because neither function is overloaded.
#define JSB_UI_LISTVIEW_STATICS(F)                                                                                 \
    F("create", js_cocos2dx_ui_ListView_create, (jsb::Static<&ListView::create>))                                  \
    F("createInstance", js_cocos2dx_ui_ListView_createInstance, (jsb::Static<&createListViewInstance>))

// ScrollView's prototype is the parent, so scrolling functions come from there and the list above
// holds only what concerns items. Both lists are handed over unexpanded, for JSB_UI_CLASS to
// apply.
JSB_UI_CLASS(ListView, js_cocos2dx_ui_ScrollView_prototype, JSB_UI_LISTVIEW_FUNCTIONS, JSB_UI_LISTVIEW_STATICS)
