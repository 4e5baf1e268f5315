#include "ui/EditBox.h"

#include <algorithm>

namespace cocos2d {
namespace ui {

EditBox* EditBox::create() {
    auto* box = new EditBox();
    box->autorelease();
    return box;
}

EditBox::~EditBox() { setDelegate(nullptr); }

void EditBox::setDelegate(EditBoxDelegate* delegate) {
    if (delegate_) {
        auto& boxes = delegate_->editBoxes_;
        boxes.erase(std::remove(boxes.begin(), boxes.end(), this), boxes.end());
    }
    delegate_ = delegate;
    if (delegate_) delegate_->editBoxes_.push_back(this);
}

Widget* EditBox::createCloneInstance() { return create(); }

} // namespace ui
} // namespace cocos2d
