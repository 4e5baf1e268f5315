// "TableView": a scroll view of rows from a data source.
#include "auto/extension/ExtensionClasses.h"

#include "extension/TableView.h"

using cocos2d::extension::TableView;
using namespace jsb;

namespace {

// Stands in for the container when a script calls initWithViewSize with the size alone. It is a
// named constant at namespace scope because it is passed as a template argument, and it carries
// the type Node*, which a bare nullptr would not.
cocos2d::Node* const tableViewNoContainer = nullptr;

} // namespace

// The member name is pasted as it stands, so _updateContentSize keeps its underscore in the script
// name and gives js_cocos2dx_extension_TableView__updateContentSize, with two.
#define JSB_EXTENSION_TABLE_METHOD(member, F) JSB_EXTENSION_METHOD(TableView, member, F)

// Holds what the table view adds or replaces. The row initWithViewSize has the same name as one of
// the scroll view and hides it on the prototype chain, so a table view runs its own version.
#define JSB_EXTENSION_TABLE_FUNCTIONS(F)                                                 \
    JSB_EXTENSION_TABLE_METHOD(updateCellAtIndex, F)                                     \
    JSB_EXTENSION_TABLE_METHOD(setVerticalFillOrder, F)                                  \
    JSB_EXTENSION_TABLE_METHOD(scrollViewDidZoom, F)                                     \
    JSB_EXTENSION_TABLE_METHOD(_updateContentSize, F)                                    \
    JSB_EXTENSION_TABLE_METHOD(getVerticalFillOrder, F)                                  \
    JSB_EXTENSION_TABLE_METHOD(removeCellAtIndex, F)                                     \
    F("initWithViewSize", js_cocos2dx_extension_TableView_initWithViewSize,              \
      (Method<&TableView::initWithViewSize, tableViewNoContainer>))                       \
    JSB_EXTENSION_TABLE_METHOD(scrollViewDidScroll, F)                                   \
    JSB_EXTENSION_TABLE_METHOD(reloadData, F)                                            \
    JSB_EXTENSION_TABLE_METHOD(insertCellAtIndex, F)                                     \
    JSB_EXTENSION_TABLE_METHOD(cellAtIndex, F)                                           \
    JSB_EXTENSION_TABLE_METHOD(dequeueCell, F)                                           \
    JSB_EXTENSION_CTOR(TableView, F)

// ScrollView has to be registered first, which JSB_EXTENSION_CLASS_LIST ensures by placing it
// ahead of TableView.
JSB_EXTENSION_CLASS(TableView, js_cocos2dx_extension_ScrollView_prototype, JSB_EXTENSION_TABLE_FUNCTIONS,
                    JSB_NO_FUNCTIONS)
