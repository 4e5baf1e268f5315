#pragma once

#include <string>
#include <vector>

namespace cocos2d {
namespace ui {

class EditBox;

// What an edit box tells about its editing: begun, the text changed, ended,
// and the return key. Edit boxes do not hold their delegate: a delegate that
// goes away takes itself off every edit box that tells it, and an edit box
// that goes away forgets its delegate.
class EditBoxDelegate {
public:
    EditBoxDelegate() = default;
    EditBoxDelegate(const EditBoxDelegate&) = delete;
    EditBoxDelegate& operator=(const EditBoxDelegate&) = delete;
    virtual ~EditBoxDelegate();

    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
    virtual void editBoxReturn(EditBox* editBox) = 0;

private:
    friend class EditBox;
    std::vector<EditBox*> editBoxes_;
};

} // namespace ui
} // namespace cocos2d
