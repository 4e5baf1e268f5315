// Script listeners of widgets under touches played into the view: both
// listener styles, errors they throw, what stays rooted, "ctor" on a
// widget that already has a native, the margins and the edit box's delegate.
#include "UiHostFixture.h"

#include "RootRegistry.h"
#include "ui/EditBox.h"

namespace {

// A 20 x 20 button centred at (50, 50) on the stage, with its touches and
// clicks noted in `heard`.
const char* const buttonOnStage =
    "var heard = [];"
    "var b = new ccui.Button();"
    "b.ignoreContentAdaptWithSize(false);"
    "b.setContentSize({width: 20, height: 20});"
    "b.setPosition(50, 50);"
    "stage.addChild(b);"
    "function take() { var h = heard.join(', '); heard = []; return h; }";

// Each test starts with the button from `buttonOnStage` and an empty `heard`. Script listeners
// push one entry per event, and the tests compare the joined entries, so both the order and the
// number of calls are checked.
class UiListeners : public UiHostFixture {
protected:
    void SetUp() override {
        // The base SetUp has to come first: it publishes the `stage` global that the script adds
        // the button to.
        UiHostFixture::SetUp();
        eval(buttonOnStage);
    }
    // Reading also empties `heard`, so each expectation covers just the events since the previous
    // call.
    std::string taken() { return eval("take()"); }
    // Tests compare this count before and after a step, not with fixed numbers, since the host may
    // hold other roots.
    size_t roots() { return host->getRoots().size(); }
};

TEST_F(UiListeners, AClickCallsTheListenerOnceWithTheButtonAndADragAwayCancels) {
    eval("b.addClickEventListener(function (sender) {"
         "  heard.push('click ' + (sender === b) + ' ' + arguments.length + ' ' + (this === b)); });"
         "b.addTouchEventListener(function (sender, type) { heard.push(type + ' ' + (sender === b)); });");
    tap(50, 50);
    // The button spans 40 to 60 both ways, so the tap lands inside. Types 0 and 2 are the touch's
    // begin and end; the click follows the end, with the button as its one argument and as `this`.
    EXPECT_EQ(taken(), "0 true, 2 true, click true 1 true");
    touch(&cocos2d::ViewInput::touchesBegan, 50, 50);
    // (200, 200) lies outside the button, so the release arrives as type 3 instead of 2 and no
    // click follows.
    touch(&cocos2d::ViewInput::touchesMoved, 200, 200);
    touch(&cocos2d::ViewInput::touchesEnded, 200, 200);
    EXPECT_EQ(taken(), "0 true, 1 true, 3 true");
    // The touch listener stays in place, which is why 0 and 2 are still heard afterwards.
    eval("b.addClickEventListener(null); b.addCCSEventListener(function (s, e) { heard.push('ccs'); });");
    tap(50, 50);
    EXPECT_EQ(taken(), "0 true, 2 true") << "null takes the click listener away; a button sends no editor events";
}

TEST_F(UiListeners, ACheckBoxReportsSelectedThenUnselectedToBothStyles) {
    // The box spans 140 to 160 across, clear of the button. The function-style listener and the
    // one with an `owner` are kept side by side, not one replacing the other; type 0 is selected
    // and 1 unselected.
    eval("var box = new ccui.CheckBox(); box.ignoreContentAdaptWithSize(false);"
         "box.setContentSize({width: 20, height: 20}); box.setPosition(150, 50); stage.addChild(box);"
         "var owner = {name: 'owner'};"
         "box.addEventListener(function (sender, type) { heard.push('f ' + type + ' ' + (this === box)); });"
         "box.addEventListener(function (sender, type) {"
         "  heard.push('t ' + type + ' ' + this.name + ' ' + (sender === box)); }, owner);"
         "box.addCCSEventListener(function (sender, type) { heard.push('ccs ' + type); });");
    tap(150, 50);
    tap(150, 50);
    EXPECT_EQ(taken(), "f 0 true, t 0 owner true, ccs 0, f 1 true, t 1 owner true, ccs 1");
}

TEST_F(UiListeners, ATargetStyleListenerKeepsAPlainThisObjectAlive) {
    // After this call nothing in the script refers to the target literal, so the forced collection
    // would take it if the listener did not root it.
    eval("b.addTouchEventListener(function (sender, type) { heard.push(this.name + ' ' + type); },"
         "                        {name: 'target'});"
         "garbageCollect();");
    tap(50, 50);
    EXPECT_EQ(taken(), "target 0, target 2");
}

TEST_F(UiListeners, AThrowingListenerPrintsOneErrorAndStillHearsTheNextEvent) {
    // One listener of each style throws, the touch one on type 2 alone, so a single tap should
    // print exactly two different errors.
    eval("b.addClickEventListener(function () { heard.push('click'); throw new Error('click failed'); });"
         "b.addTouchEventListener(function (s, type) { if (type === 2) throw new Error('target failed'); }, {});");
    // The second round shows that a throw neither removes the listener nor leaves an exception
    // behind that would spoil the next call.
    for (int round = 0; round < 2; ++round) {
        testing::internal::CaptureStdout();
        tap(50, 50);
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_EQ(taken(), "click");
        EXPECT_FALSE(JS_IsExceptionPending(cx));
        for (const char* message : {"click failed", "target failed"}) {
            const size_t first = output.find(message);
            EXPECT_NE(first, std::string::npos) << message;
            // If the message was not found at all, `first + 1` wraps to 0 and this search finds
            // nothing either, so only the check above fails.
            EXPECT_EQ(output.find(message, first + 1), std::string::npos) << message << " printed once";
        }
    }
}

TEST_F(UiListeners, AReplacedListenerIsNoLongerRooted) {
    tap(50, 50); // the sender's script object exists from here on
    const size_t before = roots();
    eval("b.addTouchEventListener(function () { heard.push('first'); }, {});");
    const size_t withOne = roots();
    EXPECT_GT(withOne, before);
    eval("b.addTouchEventListener(function () { heard.push('second'); }, {});");
    drainPool(); // the end of the frame
    EXPECT_EQ(roots(), withOne) << "the first target-style listener went with its roots";
    tap(50, 50);
    // One entry for the begin and one for the end: the replaced listener adds none.
    EXPECT_EQ(taken(), "second, second");

    eval("b.addClickEventListener(function () {});");
    // Replacing a click listener is compared at once, without draining the pool as the target
    // style above needs.
    const size_t withClick = roots();
    eval("b.addClickEventListener(function () { heard.push('click'); });");
    EXPECT_EQ(roots(), withClick);
    eval("b.addClickEventListener(null);");
    EXPECT_LT(roots(), withClick);

    // Both holders must let go, the stage's child list and the script's `b`. `before` was counted
    // with no listeners set, so falling below it means that more than the listeners' roots went.
    eval("stage.removeChild(b); b = null;");
    drainPool();
    EXPECT_LT(roots(), before) << "the button's own object and its listeners' roots are gone";
}

TEST_F(UiListeners, CtorAgainGivesTheObjectANewNativeAndTheOldOneANewObject) {
    // The tag and the parent tell the natives apart: the old one keeps tag 5 and its place in the
    // layout, while `first` now has a fresh one with tag -1 and no parent.
    eval("var layout = new ccui.Layout(); stage.addChild(layout);"
         "var first = new ccui.Button(); first.setTag(5); layout.addChild(first);"
         "first.ctor();");
    EXPECT_EQ(eval("var child = layout.getChildren()[0];"
                   "[child === first, child instanceof ccui.Button, child.getTag(), first.getTag(),"
                   " first.getParent() === null].join()"),
              "false,true,5,-1,true");
    EXPECT_EQ(eval("layout.getChildren()[0] === child"), "true") << "the old native keeps its new object";
    EXPECT_EQ(eval("first.setTag(8); layout.getChildren()[0].getTag()"), "5");
}

TEST_F(UiListeners, MarginsReadAndSetInBothForms) {
    // Values go through number conversion: '9' gives 9, true 1 and null 0, and the missing
    // `bottom` becomes NaN. JSON writes NaN as null, so a null in the expected text means NaN.
    const char* const cases[][2] = {
        {"p.setMargin({left: 1, top: 2, right: 3, bottom: 4})", "{\"left\":1,\"top\":2,\"right\":3,\"bottom\":4}"},
        {"p.setMargin(5, 6, 7, 8)", "{\"left\":5,\"top\":6,\"right\":7,\"bottom\":8}"},
        {"p.setMargin({left: '9', top: true, right: null})", "{\"left\":9,\"top\":1,\"right\":0,\"bottom\":null}"},
        {"p.setMargin('1', 2.5, NaN, -1)", "{\"left\":1,\"top\":2.5,\"right\":null,\"bottom\":-1}"},
    };
    // All cases share `p`, so it ends with the margin of the last one; the `left` of 1 read back
    // through the widget below comes from there.
    eval("var p = new ccui.RelativeLayoutParameter();");
    for (const auto& c : cases) {
        eval(c[0]);
        EXPECT_EQ(eval("JSON.stringify(p.getMargin())"), c[1]) << c[0];
    }
    EXPECT_EQ(eval("Object.keys(new ccui.LinearLayoutParameter().getMargin()).join()"), "left,top,right,bottom");
    EXPECT_EQ(eval("var d = Object.getOwnPropertyDescriptor(p.getMargin(), 'top'); d.enumerable + ' ' + d.configurable"),
              "true false");
    EXPECT_EQ(eval("var w = new ccui.Widget(); w.setLayoutParameter(p); w.getLayoutParameter().getMargin().left"), "1");
    EXPECT_EQ(eval("try { p.setMargin('abc'); 'went on' } catch (e) { e.message }"),
              "js_cocos2dx_LayoutParameter_setMargin : Error processing arguments: a margin object or four numbers");
    // A symbol cannot be converted to a number, so the getter's value throws during conversion,
    // and the script must be able to catch it.
    EXPECT_EQ(eval("try { p.setMargin({left: Symbol()}); 'went on' } catch (e) { 'caught' }"), "caught");
}

TEST_F(UiListeners, ASecondDelegateFreesTheFirstAndHearsTheEditBox) {
    eval("var box = new ccui.EditBox(); var spare = new cc.Node();"
         "box.setDelegate({ editBoxReturn: function (b) { heard.push('first return'); } });");
    auto* box = nativeOf<cocos2d::ui::EditBox>("box");
    ASSERT_NE(box, nullptr);
    const size_t withFirst = roots();
    // This delegate has no `editBoxReturn`, so the direct call below must add nothing; 'first
    // return' would show that the old delegate was still listening.
    eval("box.setDelegate({"
         "  editBoxEditingDidBegin: function (b) { heard.push('begin ' + (b === box)); },"
         "  editBoxTextChanged: function (b, text) { heard.push('text ' + text); },"
         "  editBoxEditingDidEnd: function (b) { heard.push('end'); } });"
         "garbageCollect();");
    // One delegate's root in and one out leaves the count equal. The collection also proves the
    // new literal is kept, as the script holds no reference to it.
    EXPECT_EQ(roots(), withFirst) << "the first delegate went with its root";
    cocos2d::ui::EditBoxDelegate* delegate = box->getDelegate();
    ASSERT_NE(delegate, nullptr);
    delegate->editBoxEditingDidBegin(box);
    delegate->editBoxTextChanged(box, "hi");
    delegate->editBoxEditingDidEnd(box);
    delegate->editBoxReturn(box);
    EXPECT_EQ(taken(), "begin true, text hi, end");

    // The delegate's life hangs on the box's user object: putting another object there drops the
    // delegate and its root.
    eval("box.setUserObject(spare);");
    EXPECT_EQ(box->getDelegate(), nullptr) << "a delegate that goes takes itself off the edit box";
    EXPECT_LT(roots(), withFirst);
}

TEST_F(UiListeners, AnEditBoxTellsItsScriptDelegateOfTypingInTheWindow) {
    eval("var typed = ccui.EditBox.create({width: 100, height: 30}, new ccui.Scale9Sprite());"
         "typed.setPosition(200, 200); stage.addChild(typed);"
         "typed.setDelegate({"
         "  editBoxEditingDidBegin: function (b) { heard.push('begin ' + (b === typed)); },"
         "  editBoxTextChanged: function (b, text) { heard.push('text ' + text); },"
         "  editBoxEditingDidEnd: function (b) { heard.push('end ' + b.getString()); },"
         "  editBoxReturn: function (b) { heard.push('return'); } });");
    tap(200, 200);
    // UTF-32 makes the accented letter one element, so five calls are made and five text events
    // expected, each with the whole text so far.
    for (char32_t c : std::u32string(U"h\u00e9llo")) view->getInput().windowCharacter(static_cast<unsigned int>(c));
    const int backspace = 259;
    const int enter = 257;
    view->getInput().windowEditingKey(backspace);
    view->getInput().windowEditingKey(enter);
    // Backspace reports the shortened text like any other change; enter changes no text and gives
    // the end, then the return.
    EXPECT_EQ(taken(), "begin true, text h, text h\u00e9, text h\u00e9l, text h\u00e9ll, text h\u00e9llo, "
                       "text h\u00e9ll, end h\u00e9ll, return");
}

} // namespace
