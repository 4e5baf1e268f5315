/*
 * Answers a table view's questions about its rows by calling a script object. Each override goes
 * through ask, which builds the arguments and makes the call, and then converts the script's
 * result to the native type. Each override also holds a reference to the bridge first, because the
 * script may replace the data source while it is being asked. When the call or the conversion
 * fails, the table gets an empty answer and no exception stays pending.
 */
#include "JSB_TableViewDataSource.h"

#include "BindingReport.h"
#include "ExtensionBridges.h"
#include "ScriptProxies.h"
#include "base/RefPtr.h"
#include "js_manual_conversions.h"

using cocos2d::Size;
using cocos2d::extension::TableView;
using cocos2d::extension::TableViewCell;

namespace {

constexpr char dataSourceSourcePath[] = "..\\manual\\extension\\jsb_cocos2dx_extension_manual.cpp";

} // namespace

JSB_TableViewDataSource::JSB_TableViewDataSource(TableView* table) { table_.set(table); }

JSB_TableViewDataSource::~JSB_TableViewDataSource() {
    auto* table = static_cast<TableView*>(table_.get());
    // A newer data source may already be installed when an old bridge dies, so only this bridge's
    // own entry is cleared.
    if (table && table->getDataSource() == this) table->setDataSource(nullptr);
}

bool JSB_TableViewDataSource::ask(const char* method, TableView* table, const ssize_t* idx,
                                  JS::MutableHandleValue result) {
    JSContext* cx = ScriptingCore::getInstance()->getContext();
    JSObject* dataSource = dataSource_.get();
    if (!cx || !dataSource) return false;
    JS::RootedValueArray<2> arguments(cx);
    arguments[0].set(extensionBridges::scriptObjectOf(table));
    // Without a script object for the table there is nothing to pass as the first argument, so the
    // method is not called.
    if (arguments[0].isNull()) return false;
    if (idx) arguments[1].set(jsval_from_ssize_t(cx, *idx));
    // The array has two slots, but only the filled ones are passed: the script sees one argument
    // when idx is null and two otherwise.
    return extensionBridges::callMethod(dataSource, method,
                                        JS::HandleValueArray::subarray(arguments, 0, idx ? 2 : 1), result);
}

ssize_t JSB_TableViewDataSource::numberOfCellsInTableView(TableView* table) {
    cocos2d::RefPtr<JSB_TableViewDataSource> hold(this);
    JSContext* cx = ScriptingCore::getInstance()->getContext();
    if (!cx) return 0;
    JS::RootedValue result(cx);
    ssize_t count = 0;
    if (!ask("numberOfCellsInTableView", table, nullptr, &result)) return 0;
    // The realm entered inside callMethod was left when it returned, so the conversion needs its
    // own.
    JSAutoRealm realm(cx, ScriptingCore::getInstance()->getGlobal());
    // A failed conversion may have written to count, so it is set back to 0.
    if (!jsval_to_ssize_t(cx, result, &count)) count = 0;
    if (JS_IsExceptionPending(cx)) reportOrClearPendingException(cx);
    return count;
}

// A result that is not a cell (a plain object, another engine class) is
// reported and gives no cell; it is never cast.
TableViewCell* JSB_TableViewDataSource::tableCellAtIndex(TableView* table, ssize_t idx) {
    cocos2d::RefPtr<JSB_TableViewDataSource> hold(this);
    JSContext* cx = ScriptingCore::getInstance()->getContext();
    if (!cx) return nullptr;
    JS::RootedValue result(cx);
    if (!ask("tableCellAtIndex", table, &idx, &result)) return nullptr;
    TableViewCell* cell = nativeOfValue<TableViewCell>(result);
    if (!cell) {
        JSAutoRealm realm(cx, ScriptingCore::getInstance()->getGlobal());
        jsbReportError(cx, dataSourceSourcePath, __LINE__, "JSB_TableViewDataSource::tableCellAtIndex",
                       "Invalid Native Object");
        reportOrClearPendingException(cx);
    }
    return cell;
}

Size JSB_TableViewDataSource::tableCellSizeForIndex(TableView* table, ssize_t idx) {
    cocos2d::RefPtr<JSB_TableViewDataSource> hold(this);
    JSContext* cx = ScriptingCore::getInstance()->getContext();
    if (!cx) return Size::ZERO;
    JS::RootedValue result(cx);
    // The second method is asked whenever the first call fails, whether it is missing or threw. It
    // gets the table alone, so it gives one size for all rows.
    if (!ask("tableCellSizeForIndex", table, &idx, &result) && !ask("cellSizeForTable", table, nullptr, &result)) {
        return Size::ZERO;
    }
    JSAutoRealm realm(cx, ScriptingCore::getInstance()->getGlobal());
    Size size;
    if (!jsval_to_Size(cx, result, &size)) size = Size::ZERO;
    if (JS_IsExceptionPending(cx)) reportOrClearPendingException(cx);
    return size;
}
