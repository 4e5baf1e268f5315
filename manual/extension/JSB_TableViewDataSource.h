#pragma once

#include "ScriptObjectHolder.h"
#include "base/Ref.h"
#include "extension/TableView.h"

// A table view's script data source: "numberOfCellsInTableView",
// "tableCellAtIndex" and "tableCellSizeForIndex" or "cellSizeForTable" of a
// script object answer the table. A failing call answers 0 cells, no cell or
// a zero size, and its error is reported and cleared. Kept in the table's
// user dictionary; detaches itself when it goes while the table lives.
class JSB_TableViewDataSource : public cocos2d::Ref, public cocos2d::extension::TableViewDataSource {
public:
    explicit JSB_TableViewDataSource(cocos2d::extension::TableView* table);
    ~JSB_TableViewDataSource() override;

    void setScriptDataSource(JSContext* cx, JSObject* object) { dataSource_.set(cx, object); }

    cocos2d::Size tableCellSizeForIndex(cocos2d::extension::TableView* table, ssize_t idx) override;
    cocos2d::extension::TableViewCell* tableCellAtIndex(cocos2d::extension::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(cocos2d::extension::TableView* table) override;

private:
    // Calls the method with the table's script object (and the index).
    bool ask(const char* method, cocos2d::extension::TableView* table, const ssize_t* idx,
             JS::MutableHandleValue result);

    cocos2d::NodeLink table_;
    ScriptObjectHolder dataSource_{"TableViewDataSource"};
};
