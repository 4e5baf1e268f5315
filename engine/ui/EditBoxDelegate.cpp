/*
 * Takes a dying delegate off its edit boxes, looping over a copy that later changes cannot
 * disturb.
 */
#include "ui/EditBoxDelegate.h"

#include "ui/EditBox.h"

namespace cocos2d {
namespace ui {

EditBoxDelegate::~EditBoxDelegate() {
    const std::vector<EditBox*> editBoxes = editBoxes_;
    for (EditBox* editBox : editBoxes) editBox->setDelegate(nullptr);
}

} // namespace ui
} // namespace cocos2d
