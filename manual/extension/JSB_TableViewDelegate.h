#pragma once

#include "ScriptObjectHolder.h"
#include "base/Ref.h"
#include "extension/TableView.h"

// A table view's script delegate: the scroll calls with the table's script
// object, the cell calls ("tableCellTouched", "tableCellHighlight",
// "tableCellUnhighlight", "tableCellWillRecycle") with the table's and the
// cell's. Kept in the table's user dictionary; detaches itself when it goes.
class JSB_TableViewDelegate : public cocos2d::Ref, public cocos2d::extension::TableViewDelegate {
public:
    explicit JSB_TableViewDelegate(cocos2d::extension::TableView* table);
    ~JSB_TableViewDelegate() override;

    void setScriptDelegate(JSContext* cx, JSObject* object) { delegate_.set(cx, object); }

    void scrollViewDidScroll(cocos2d::extension::ScrollView* view) override;
    void scrollViewDidZoom(cocos2d::extension::ScrollView* view) override;
    void tableCellTouched(cocos2d::extension::TableView* table, cocos2d::extension::TableViewCell* cell) override;
    void tableCellHighlight(cocos2d::extension::TableView* table, cocos2d::extension::TableViewCell* cell) override;
    void tableCellUnhighlight(cocos2d::extension::TableView* table, cocos2d::extension::TableViewCell* cell) override;
    void tableCellWillRecycle(cocos2d::extension::TableView* table, cocos2d::extension::TableViewCell* cell) override;

private:
    void tell(const char* method, void* first, void* second);

    cocos2d::NodeLink table_;
    ScriptObjectHolder delegate_{"TableViewDelegate"};
};
