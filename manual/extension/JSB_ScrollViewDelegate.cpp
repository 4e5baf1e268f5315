/*
 * Passes a scroll view's scroll and zoom events to the methods of the same name on a script
 * object, and does nothing when the view has no script object to hand over.
 */
#include "JSB_ScrollViewDelegate.h"

#include "ExtensionBridges.h"
#include "base/RefPtr.h"

using cocos2d::extension::ScrollView;

namespace {

void tellScrollDelegate(cocos2d::Ref* bridge, JSObject* delegate, const char* method, ScrollView* view) {
    // The script may set another delegate during the call, which can drop the last other reference
    // to this bridge.
    cocos2d::RefPtr<cocos2d::Ref> hold(bridge);
    JSContext* cx = ScriptingCore::getInstance()->getContext();
    if (!cx || !delegate) return;
    JS::RootedValue viewObject(cx, extensionBridges::scriptObjectOf(view));
    if (viewObject.isNull()) return;
    JS::RootedValue result(cx);
    extensionBridges::callMethod(delegate, method, JS::HandleValueArray(viewObject), &result);
}

} // namespace

JSB_ScrollViewDelegate::JSB_ScrollViewDelegate(ScrollView* view) { view_.set(view); }

JSB_ScrollViewDelegate::~JSB_ScrollViewDelegate() {
    auto* view = static_cast<ScrollView*>(view_.get());
    // The comparison keeps an old bridge that dies after its replacement was installed from
    // clearing the new delegate.
    if (view && view->getDelegate() == this) view->setDelegate(nullptr);
}

void JSB_ScrollViewDelegate::scrollViewDidScroll(ScrollView* view) {
    tellScrollDelegate(this, delegate_.get(), "scrollViewDidScroll", view);
}

void JSB_ScrollViewDelegate::scrollViewDidZoom(ScrollView* view) {
    tellScrollDelegate(this, delegate_.get(), "scrollViewDidZoom", view);
}
