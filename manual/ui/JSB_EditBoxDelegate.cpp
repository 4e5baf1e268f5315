/*
 * Turns the native events of an edit box into calls on one rooted script object. Each event method
 * passes its name to `callDelegate`, which looks up the box's script object, enters the global's
 * realm and makes the call. The context stamp is asked first, so a stale delegate neither roots
 * nor calls anything.
 */
#include "JSB_EditBoxDelegate.h"

#include "ProxyTables.h"
#include "RootRegistry.h"
#include "js_manual_conversions.h"
#include "ui/EditBox.h"

JSB_EditBoxDelegate::~JSB_EditBoxDelegate() { stamp_.release(scriptDelegate_); }

// Bound engine objects are rooted too: a script object whose native goes
// loses its own root and could otherwise be collected under the delegate.
void JSB_EditBoxDelegate::setScriptDelegate(JS::HandleObject object) {
    if (stamp_.isStale()) return;
    scriptDelegate_ = object;
    // The root is registered by the field's address, so the field must stay where it is until the
    // destructor releases it.
    addNamedObjectRoot(ScriptingCore::getInstance()->getContext(), &scriptDelegate_, "TableViewDelegate");
}

void JSB_EditBoxDelegate::callDelegate(const char* method, cocos2d::ui::EditBox* editBox, const std::string* text) {
    if (stamp_.isStale() || !scriptDelegate_) return;
    ProxyRecord* record = jsb_find_proxy_by_native(editBox);
    if (!record || !record->object) return;
    ScriptingCore* host = ScriptingCore::getInstance();
    JSContext* cx = host->getContext();
    JS::RootedObject global(cx, host->getGlobal());
    JSAutoRealm realm(cx, global);
    JS::RootedValueArray<2> arguments(cx);
    arguments[0].setObject(*record->object);
    if (text) arguments[1].set(jsval_from_string(cx, *text));
    JS::RootedValue owner(cx, JS::ObjectValue(*scriptDelegate_));
    // Only a text event passes two arguments: editBoxTextChanged gives the box and the text,
    // editBoxReturn the box alone.
    host->callOwnerFunction(owner, method, text ? 2 : 1, arguments.begin());
}

void JSB_EditBoxDelegate::editBoxEditingDidBegin(cocos2d::ui::EditBox* editBox) {
    callDelegate("editBoxEditingDidBegin", editBox, nullptr);
}

void JSB_EditBoxDelegate::editBoxEditingDidEnd(cocos2d::ui::EditBox* editBox) {
    callDelegate("editBoxEditingDidEnd", editBox, nullptr);
}

void JSB_EditBoxDelegate::editBoxTextChanged(cocos2d::ui::EditBox* editBox, const std::string& text) {
    callDelegate("editBoxTextChanged", editBox, &text);
}

void JSB_EditBoxDelegate::editBoxReturn(cocos2d::ui::EditBox* editBox) { callDelegate("editBoxReturn", editBox, nullptr); }
