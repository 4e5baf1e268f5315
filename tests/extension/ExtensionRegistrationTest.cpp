// The extension classes of "cc" as scripts find them: parents, "ctor",
// static functions, the count of prototype functions (the hand-written
// additions included), and the messages of the rows whose arguments or
// counts are particular.
#include "ExtensionHostFixture.h"

namespace {

// One expected class shape. The test joins the last four fields with "|" and compares the text
// with what describeClass returns for the name, so their order here has to match the order in that
// script.
struct ExtensionClassRow {
    const char* name;
    // Only the parents in describeClass's key list can be recognized. A class with another parent
    // reads as "", so a new parent has to be added to that list as well.
    const char* parent; // a constructor path, or "" for none
    // True when the prototype itself owns "ctor"; one that is merely inherited does not count.
    bool ctor;
    // Each static function as its name, a space and its JavaScript length, sorted by name and
    // joined by ", ". The length is the declared count, not the counts the function accepts:
    // ScrollView says "create 0" yet also takes one or two arguments.
    const char* statics;
    // Functions found directly on the prototype, so inherited ones are not counted and
    // "constructor" is left out too.
    int ownFunctions; // without "ctor"
};

// Where a count is a sum, the second number is the part added on top of the class's main table;
// only the total is compared, so 12 + 3 for TableView is checked as 15. Adding or removing a bound
// function means changing the number here.
const ExtensionClassRow extensionClassRows[] = {
    {"AssetsManager", "", false, "create 2", 7 + 2},
    {"Control", "cc.Layer", false, "create 0", 12 + 2},
    {"ControlHuePicker", "cc.Control", false, "create 2", 10},
    {"TableViewCell", "cc.Node", true, "create 0", 3},
    {"ControlStepper", "cc.Control", true, "create 2", 20},
    {"ControlColourPicker", "cc.Control", true, "create 0", 8},
    {"ControlButton", "cc.Control", true, "create 0", 38},
    {"ControlSlider", "cc.Control", true, "create 3", 20},
    {"ControlSaturationBrightnessPicker", "cc.Control", false, "create 2", 8},
    {"ScrollView", "cc.Layer", true, "create 0", 31 + 1},
    {"Manifest", "", false, "", 7 + 2},
    {"ControlPotentiometer", "cc.Control", true, "create 3", 18},
    {"EventAssetsManager", "cc.EventCustom", false, "", 8},
    {"TableView", "cc.ScrollView", true, "create 3", 12 + 3},
    {"EventListenerAssetsManager", "cc.EventListenerCustom", false, "create 2", 1},
    {"ControlSwitch", "cc.Control", true, "create 4", 5},
};

// Defines a global function that later eval calls use; the closing 'ok' is the script's value and
// shows that it ran to its end. The parent is found by comparing prototype objects, so an alias or
// a copied name cannot pass for it. The typeof filter drops "length" and "name" from the statics.
// For ScrollView the parent is cc.Layer.prototype, "ctor" is its own, and 32 functions are
// counted, which gives "cc.Layer|true|create 0|32".
const char* const describeClass = R"(
    var describeClass = function (name) {
        var C = cc[name], proto = C.prototype, parent = Object.getPrototypeOf(proto);
        var parentName = '';
        for (var key of ['Layer', 'Node', 'EventCustom', 'EventListenerCustom', 'Control', 'ScrollView'])
            if (cc[key] && parent === cc[key].prototype) parentName = 'cc.' + key;
        var statics = Object.getOwnPropertyNames(C).filter(function (k) {
            return typeof C[k] === 'function' && k !== 'prototype'; }).sort()
            .map(function (k) { return k + ' ' + C[k].length; }).join(', ');
        var own = Object.getOwnPropertyNames(proto).filter(function (k) {
            return k !== 'constructor' && k !== 'ctor' && typeof proto[k] === 'function'; }).length;
        return [parentName, proto.hasOwnProperty('ctor'), statics, own].join('|');
    };
    'ok')";

class ExtensionRegistrationTest : public ExtensionHostFixture {};

// Builds the expected text in the shape describeClass returns. Empty fields keep their separators:
// AssetsManager has no listed parent and gives "|false|create 2|9", and Manifest, which has no
// static functions either, gives "|false||9".
TEST_F(ExtensionRegistrationTest, PublishesTheSixteenClassesWithTheirParentsAndTables) {
    // An assertion that stops the test, since each row below calls the function this script
    // defines.
    ASSERT_EQ(eval(describeClass), "ok");
    for (const ExtensionClassRow& row : extensionClassRows) {
        const std::string expected = std::string(row.parent) + "|" + (row.ctor ? "true" : "false") + "|" +
                                     row.statics + "|" + std::to_string(row.ownFunctions);
        EXPECT_EQ(eval(std::string("describeClass('") + row.name + "')"), expected) << row.name;
    }
    // The suffixed names appear in the error messages of the table below, but scripts must not
    // find them on cc, where the same classes go by the shorter names.
    EXPECT_EQ(eval("['AssetsManagerEx', 'EventAssetsManagerEx', 'EventListenerAssetsManagerEx']"
                   ".filter(function (k) { return k in cc; }).length"),
              "0");
    // Both the extension and the widget units publish a ScrollView. They have to stay two
    // constructors, or one registration would have replaced the other.
    EXPECT_EQ(eval("cc.ScrollView === ccui.ScrollView"), "false");
    // Checks only that the function is there; its complaint about too few arguments is a row in
    // messageCases.
    EXPECT_EQ(eval("typeof jsb.loadRemoteImg"), "function");
}

// Each case: a script whose value (or thrown message) is the expectation.
struct MessageCase {
    // Run as global code, so a row may hold several statements and its value is that of the last
    // expression. Variables it declares stay on the global object for later rows, which is why
    // rows declare again what they use.
    const char* script;
    // Compared as a whole with the value turned into a string, or with the message of the thrown
    // error. The two are not told apart, so a script returning the same text would pass too.
    const char* expected;
};

// Several rows pin conversions. A colour part of 300 comes back as 44, which is 300 - 256.
// setEnabled follows JavaScript truth, so '' is false but '0', a string that is not empty, is
// true. A slider keeps a float, so 0.1 returns as Math.fround(0.1), while a stepper keeps a double
// and returns 0.1 exactly. getHuePicker returns the same script object twice, whereas getStartPos
// builds a new one per call. For many functions a plain {} is an object without a native behind it
// and fails differently from a number.
const MessageCase messageCases[] = {
    // ControlButton: one trial per count; failed conversions give the count-less message.
    {"cc.ControlButton.create() instanceof cc.ControlButton", "true"},
    {"cc.ControlButton.create('x')", "js_cocos2dx_extension_ControlButton_create : wrong number of arguments"},
    {"cc.ControlButton.create({})", "Invalid Native Object"},
    {"cc.ControlButton.create('t', 'Arial', NaN)",
     "js_cocos2dx_extension_ControlButton_create : wrong number of arguments"},
    {"cc.ControlButton.create(5, 'Arial', '12').getTitleForState(1)", "5"},
    {"cc.ControlButton.create(1, 2, 3, 4)", "js_cocos2dx_extension_ControlButton_create : wrong number of arguments"},
    {"new cc.ControlButton().getCurrentTitle(1)",
     "js_cocos2dx_extension_ControlButton_getCurrentTitle : wrong number of arguments"},
    {"cc.ControlButton.create().getTitleForState()",
     "js_cocos2dx_extension_ControlButton_getTitleForState : wrong number of arguments: 0, was expecting 1"},
    {"var b = cc.ControlButton.create(); b.setTitleColorForState({r: 300, g: 0, b: 0}, 1); "
     "b.getTitleColorForState(1).r",
     "44"},
    {"var b = cc.ControlButton.create(); b.setEnabled(''); var first = b.isEnabled(); b.setEnabled('0'); "
     "first + ',' + b.isEnabled()",
     "false,true"},
    {"cc.ControlButton.create().setBackgroundSpriteForState(5, 1)",
     "js_cocos2dx_extension_ControlButton_setBackgroundSpriteForState : Error processing arguments"},
    {"cc.ControlButton.create().setBackgroundSpriteForState({}, 1)", "Invalid Native Object"},
    {"cc.ControlButton.create().setBackgroundSprite(null)",
     "js_cocos2dx_extension_ControlButton_setBackgroundSprite : Error processing arguments"},
    {"cc.ControlButton.create().getTitleLabel() instanceof cc.Node", "true"},
    {"cc.Control.create(1)", "js_cocos2dx_extension_Control_create : wrong number of arguments"},
    // Slider: sprites first for three arguments, file names first for four.
    {"var s = new cc.Sprite(); cc.ControlSlider.create(s, s, s) instanceof cc.ControlSlider", "true"},
    {"var s = new cc.Sprite(); cc.ControlSlider.create(s, s, s, s) instanceof cc.ControlSlider", "true"},
    {"var s = new cc.Sprite(); cc.ControlSlider.create(s, 'a', 'b')",
     "js_cocos2dx_extension_ControlSlider_create : wrong number of arguments"},
    {"var s = new cc.Sprite(); cc.ControlSlider.create({}, s, s)", "Invalid Native Object"},
    {"var s = new cc.Sprite(); cc.ControlSlider.create('a', s, s, {})",
     "js_cocos2dx_extension_ControlSlider_create : wrong number of arguments"},
    {"cc.ControlSlider.create(1, 2)", "js_cocos2dx_extension_ControlSlider_create : wrong number of arguments"},
    {"new cc.ControlSlider().initWithSprites(1, 2, 3)",
     "js_cocos2dx_extension_ControlSlider_initWithSprites : wrong number of arguments"},
    {"var s = new cc.Sprite(); cc.ControlSlider.create(s, s, s).setValue('abc')",
     "js_cocos2dx_extension_ControlSlider_setValue : Error processing arguments"},
    // Floats and doubles.
    {"var s = new cc.Sprite(); var l = cc.ControlSlider.create(s, s, s); l.setValue(0.1); "
     "l.getValue() === Math.fround(0.1)",
     "true"},
    {"var t = new cc.ControlStepper(); t.setValue(0.1); t.getValue() === 0.1", "true"},
    {"cc.ControlStepper.create(1)", "js_cocos2dx_extension_ControlStepper_create : wrong number of arguments"},
    {"cc.ControlStepper.create(1, 2)", "js_cocos2dx_extension_ControlStepper_create : Error processing arguments"},
    // Switch: four or six, and setOn's one or two.
    {"var s = new cc.Sprite(); cc.ControlSwitch.create(s, s, s, s, s)",
     "js_cocos2dx_extension_ControlSwitch_create : wrong number of arguments"},
    {"var s = new cc.Sprite(); cc.ControlSwitch.create(s, s, s, s, 5, new cc.Label())",
     "js_cocos2dx_extension_ControlSwitch_create : wrong number of arguments"},
    {"new cc.ControlSwitch().setOn()", "js_cocos2dx_extension_ControlSwitch_setOn : wrong number of arguments"},
    {"var s = new cc.Sprite(); var w = cc.ControlSwitch.create(s, s, s, s); w.setOn(false, true); w.isOn()",
     "false"},
    {"new cc.ControlPotentiometer().distanceBetweenPointAndPoint(cc.p(0, 0))",
     "js_cocos2dx_extension_ControlPotentiometer_distanceBetweenPointAndPoint : wrong number of arguments: 1, "
     "was expecting 2"},
    {"cc.ControlPotentiometer.create('a', 'b')",
     "js_cocos2dx_extension_ControlPotentiometer_create : wrong number of arguments"},
    // Colour pickers.
    {"cc.ControlColourPicker.create(1)", "js_cocos2dx_extension_ControlColourPicker_create : wrong number of arguments"},
    {"cc.ControlHuePicker.create(5, cc.p(0, 0))", "js_cocos2dx_extension_ControlHuePicker_create : Error processing arguments"},
    {"cc.ControlHuePicker.create({}, cc.p(0, 0))", "Invalid Native Object"},
    {"cc.ControlHuePicker.create(new cc.Node(), 5)",
     "js_cocos2dx_extension_ControlHuePicker_create : Error processing arguments"},
    {"new cc.ControlHuePicker().setHue('x')", "js_cocos2dx_extension_ControlHuePicker_setHue : Error processing arguments"},
    {"new cc.ControlColourPicker().hueSliderValueChanged(1)",
     "js_cocos2dx_extension_ControlColourPicker_hueSliderValueChanged : wrong number of arguments: 1, was expecting 2"},
    {"new cc.ControlColourPicker().getHuePicker()", "null"},
    {"var c = cc.ControlColourPicker.create(); c.getHuePicker() === c.getHuePicker()", "true"},
    {"var h = new cc.ControlHuePicker(); h.getStartPos() !== h.getStartPos()", "true"},
    // Scroll and table views.
    {"[cc.ScrollView.create(), cc.ScrollView.create(cc.size(10, 10)), "
     "cc.ScrollView.create(cc.size(10, 10), new cc.Layer())].every(function (v) { return v instanceof cc.ScrollView; })",
     "true"},
    {"cc.ScrollView.create(cc.size(10, 10), 5)", "js_cocos2dx_extension_ScrollView_create : wrong number of arguments"},
    {"cc.ScrollView.create().setContentOffset(cc.p(0, 0), true, 1)",
     "js_cocos2dx_extension_ScrollView_setContentOffset : wrong number of arguments: 3, was expecting 1"},
    {"cc.ScrollView.create().setContentOffset('x')",
     "js_cocos2dx_extension_ScrollView_setContentOffset : Error processing arguments"},
    {"cc.ScrollView.create().initWithViewSize()",
     "js_cocos2dx_extension_ScrollView_initWithViewSize : wrong number of arguments: 0, was expecting 1"},
    {"cc.ScrollView.create().setZoomScale()", "js_cocos2dx_extension_ScrollView_setZoomScale : wrong number of arguments"},
    {"var v = cc.ScrollView.create(cc.size(10, 10), new cc.Layer()); v.getContainer() instanceof cc.Layer", "true"},
    {"new cc.TableView().cellAtIndex(0) + ',' + new cc.TableView().dequeueCell()", "null,null"},
    {"new cc.TableView().cellAtIndex('x')", "js_cocos2dx_extension_TableView_cellAtIndex : Error processing arguments"},
    {"cc.TableViewCell.create(1)", "js_cocos2dx_extension_TableViewCell_create : wrong number of arguments"},
    {"new cc.TableViewCell().setIdx('abc')", "js_cocos2dx_extension_TableViewCell_setIdx : Error processing arguments"},
    {"var c = new cc.TableViewCell(); c.setIdx(7); c.getIdx()", "7"},
    // Assets-manager classes.
    {"new cc.AssetsManager('a')", "js_cocos2dx_extension_AssetsManagerEx_constructor : Error processing arguments"},
    {"cc.AssetsManager.create('a')", "js_cocos2dx_extension_AssetsManagerEx_create : wrong number of arguments"},
    {"new cc.AssetsManager('none.manifest', 'store').getLocalManifest()", "null"},
    {"new cc.EventAssetsManager('n', {}, 0)", "Invalid Native Object"},
    {"new cc.EventAssetsManager('n', 5, 0)",
     "js_cocos2dx_extension_EventAssetsManagerEx_constructor : Error processing arguments"},
    {"var m = new cc.AssetsManager('none.manifest', 'store'); var e = new cc.EventAssetsManager('n', m, 3); "
     "[e.getPercent(), e.getPercentByFile(), e.getCURLECode(), e.getCURLMCode(), '[' + e.getAssetId() + ']', "
     "'[' + e.getMessage() + ']', e.getEventCode(), e.getAssetsManagerEx() === m].join(',')",
     "0,0,0,0,[],[],3,true"},
    {"var m = new cc.AssetsManager('none.manifest', 'store'); "
     "cc.EventListenerAssetsManager.create(m, 5) instanceof cc.EventListenerAssetsManager",
     "true"},
    {"cc.EventListenerAssetsManager.create(5, function () {})",
     "js_cocos2dx_extension_EventListenerAssetsManagerEx_create : Error processing arguments"},
    // The hand-written half.
    {"cc.ControlButton.create().addTargetWithActionForControlEvents({}, function () {})",
     "wrong number of arguments: 2, was expecting 3"},
    {"cc.ControlButton.create().addTargetWithActionForControlEvents({}, function () {}, 'abc')",
     "Error processing control event"},
    {"cc.ControlButton.create().addTargetWithActionForControlEvents(5, function () {}, 1)",
     "Error processing arguments"},
    {"cc.TableView.create({}, 'big')", "Error processing arguments"},
    {"cc.TableView.create({}, cc.size(10, 10), 5)", "Invalid Native Object"},
    {"cc.TableView.create(5, cc.size(10, 10))", "Error processing arguments"},
    {"cc.TableView.create({})", "wrong number of arguments"},
    {"cc.ScrollView.create().setDelegate()", "wrong number of arguments: 0, was expecting 1"},
    {"cc.ScrollView.create().setDelegate(7)", "Error processing arguments"},
    {"jsb.loadRemoteImg('x')", "js_load_remote_image : wrong number of arguments"},
    {"new cc.AssetsManager('none.manifest', 'store').retain.call({})", "Invalid Native Object."},
};

// Runs the rows one after another in a single host, so they share globals. A failed row does not
// stop the others, and its script is printed to identify it.
TEST_F(ExtensionRegistrationTest, ReportsEachRowsMessages) {
    for (const MessageCase& row : messageCases) {
        JS::RootedObject global(cx, host->getGlobal());
        {
            // The inner block limits how long the realm is entered: it is left before eval is
            // called below.
            JSAutoRealm realm(cx, global);
            // The row travels as a string property instead of being pasted into the wrapper, so
            // its quotes need no escaping.
            JS::RootedValue text(cx, JS::StringValue(JS_NewStringCopyZ(cx, row.script)));
            JS_SetProperty(cx, global, "caseSource", text);
        }
        // (0, eval) is an indirect call, which runs the text in the global scope; a direct eval
        // would make the row's variables local to this wrapper function. String() lets a null
        // result be compared as "null", and the catch turns an expected error into an ordinary
        // return value, so that eval here does not see it as a failed script.
        EXPECT_EQ(eval("(function () { try { return String((0, eval)(caseSource)); } "
                       "catch (e) { return e.message; } })()"),
                  row.expected)
            << row.script;
    }
}

// "Manifest" refuses scripts with an error that says what makes one.
TEST_F(ExtensionRegistrationTest, ManifestCannotBeConstructed) {
    // An indexOf of 0 means that the message begins with this text; what follows "use" is left
    // open. If the constructor did not throw, the script's value would be the new object and not
    // "0".
    EXPECT_EQ(eval("try { new cc.Manifest(); } catch (e) {"
                   "  e.message.indexOf('cc.Manifest cannot be made with new: use '); }"),
              "0");
    // Refusing new must not remove the constructor itself, which the class table also needs in
    // order to reach the prototype.
    EXPECT_EQ(eval("typeof cc.Manifest"), "function");
}

} // namespace
