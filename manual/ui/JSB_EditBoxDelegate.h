#pragma once

#include "ScriptContextStamp.h"
#include "base/Ref.h"
#include "ui/EditBoxDelegate.h"

#include <jsapi.h>
#include <string>

// An edit box's script delegate: hands the box's editing events to the
// methods of a script object ("editBoxEditingDidBegin",
// "editBoxEditingDidEnd", "editBoxTextChanged" with the text,
// "editBoxReturn"), each only when the object has it. The edit box keeps it
// as its user object; the script object stays rooted while it lives.
class JSB_EditBoxDelegate : public cocos2d::Ref, public cocos2d::ui::EditBoxDelegate {
public:
    JSB_EditBoxDelegate() = default;
    ~JSB_EditBoxDelegate() override;

    void setScriptDelegate(JS::HandleObject object);

    void editBoxEditingDidBegin(cocos2d::ui::EditBox* editBox) override;
    void editBoxEditingDidEnd(cocos2d::ui::EditBox* editBox) override;
    void editBoxTextChanged(cocos2d::ui::EditBox* editBox, const std::string& text) override;
    void editBoxReturn(cocos2d::ui::EditBox* editBox) override;

private:
    // Calls the method with the edit box's script object (and the text);
    // nothing when the edit box has no script object.
    void callDelegate(const char* method, cocos2d::ui::EditBox* editBox, const std::string* text);

    JS::Heap<JSObject*> scriptDelegate_;
    ScriptContextStamp stamp_;
};
