/*
 * Forwards a table view's scroll and cell events to a script delegate. The overrides only name the
 * script method and hand their objects to tell, which turns those into script objects and makes
 * the call. The result is ignored, so the script cannot influence the table through it.
 */
#include "JSB_TableViewDelegate.h"

#include "ExtensionBridges.h"
#include "base/RefPtr.h"

using cocos2d::extension::ScrollView;
using cocos2d::extension::TableView;
using cocos2d::extension::TableViewCell;

JSB_TableViewDelegate::JSB_TableViewDelegate(TableView* table) { table_.set(table); }

JSB_TableViewDelegate::~JSB_TableViewDelegate() {
    auto* table = static_cast<TableView*>(table_.get());
    // Cleared only while it is still this bridge, so a delegate installed later survives the end
    // of the old one.
    if (table && table->getDelegate() == this) table->setDelegate(nullptr);
}

// Nothing when an object has no script object (the cell calls need both).
void JSB_TableViewDelegate::tell(const char* method, void* first, void* second) {
    // The delegate may be replaced from within the script call, so the bridge holds itself until
    // the call ends.
    cocos2d::RefPtr<JSB_TableViewDelegate> hold(this);
    JSContext* cx = ScriptingCore::getInstance()->getContext();
    JSObject* delegate = delegate_.get();
    if (!cx || !delegate) return;
    JS::RootedValueArray<2> arguments(cx);
    arguments[0].set(extensionBridges::scriptObjectOf(first));
    if (arguments[0].isNull()) return;
    // The scroll events pass null here and reach the script with one argument.
    if (second) {
        arguments[1].set(extensionBridges::scriptObjectOf(second));
        if (arguments[1].isNull()) return;
    }
    JS::RootedValue result(cx);
    extensionBridges::callMethod(delegate, method, JS::HandleValueArray::subarray(arguments, 0, second ? 2 : 1),
                                 &result);
}

void JSB_TableViewDelegate::scrollViewDidScroll(ScrollView* view) { tell("scrollViewDidScroll", view, nullptr); }
void JSB_TableViewDelegate::scrollViewDidZoom(ScrollView* view) { tell("scrollViewDidZoom", view, nullptr); }

void JSB_TableViewDelegate::tableCellTouched(TableView* table, TableViewCell* cell) {
    tell("tableCellTouched", table, cell);
}

void JSB_TableViewDelegate::tableCellHighlight(TableView* table, TableViewCell* cell) {
    tell("tableCellHighlight", table, cell);
}

void JSB_TableViewDelegate::tableCellUnhighlight(TableView* table, TableViewCell* cell) {
    tell("tableCellUnhighlight", table, cell);
}

void JSB_TableViewDelegate::tableCellWillRecycle(TableView* table, TableViewCell* cell) {
    tell("tableCellWillRecycle", table, cell);
}
