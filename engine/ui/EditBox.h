#pragma once

#include "ui/EditBoxDelegate.h"
#include "ui/Widget.h"

namespace cocos2d {
namespace ui {

// A field typed into in the window. Its editing comes with the text input
// widgets; so far it keeps the delegate that hears of its editing (not held:
// see EditBoxDelegate).
class EditBox : public Widget {
public:
    static EditBox* create();
    ~EditBox() override;

    void setDelegate(EditBoxDelegate* delegate);
    EditBoxDelegate* getDelegate() const { return delegate_; }

protected:
    Widget* createCloneInstance() override;

private:
    EditBoxDelegate* delegate_ = nullptr;
};

} // namespace ui
} // namespace cocos2d
