#pragma once

#include "ScriptObjectHolder.h"
#include "base/Ref.h"
#include "extension/ScrollView.h"

// A scroll view's script delegate: its "scrollViewDidScroll" and
// "scrollViewDidZoom" get the view's script object. The view keeps the
// bridge as its user object; the bridge detaches itself from the view when
// it goes while the view lives (the view lets go of its user object only
// after it is gone).
class JSB_ScrollViewDelegate : public cocos2d::Ref, public cocos2d::extension::ScrollViewDelegate {
public:
    explicit JSB_ScrollViewDelegate(cocos2d::extension::ScrollView* view);
    ~JSB_ScrollViewDelegate() override;

    void setScriptDelegate(JSContext* cx, JSObject* object) { delegate_.set(cx, object); }

    void scrollViewDidScroll(cocos2d::extension::ScrollView* view) override;
    void scrollViewDidZoom(cocos2d::extension::ScrollView* view) override;

private:
    cocos2d::NodeLink view_;
    ScriptObjectHolder delegate_{"TableViewDelegate"};
};
