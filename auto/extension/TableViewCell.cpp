// "TableViewCell": a row's node in a table view.
#include "auto/extension/ExtensionClasses.h"

#include "extension/TableViewCell.h"

using cocos2d::extension::TableViewCell;
using namespace jsb;

// The "ctor" row needs the root name that JSB_EXTENSION_CLASS defines before it expands this
// table.
#define JSB_EXTENSION_CELL_FUNCTIONS(F)            \
    JSB_EXTENSION_METHOD(TableViewCell, reset, F)  \
    JSB_EXTENSION_METHOD(TableViewCell, getIdx, F) \
    JSB_EXTENSION_METHOD(TableViewCell, setIdx, F) \
    JSB_EXTENSION_CTOR(TableViewCell, F)

// Kept apart from the functions above because "create" has no receiver: it is called on the class,
// not on a cell.
#define JSB_EXTENSION_CELL_STATICS(F) \
    F("create", js_cocos2dx_extension_TableViewCell_create, (Static<&TableViewCell::create>))

// The parent Node belongs to the core unit, which therefore registers first.
JSB_EXTENSION_CLASS(TableViewCell, js_cocos2dx_Node_prototype, JSB_EXTENSION_CELL_FUNCTIONS,
                    JSB_EXTENSION_CELL_STATICS)
