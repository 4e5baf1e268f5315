/*
 * Checks the functions installed by hand against a table of holders, flags and lengths, and tries
 * the namespace and evaluation helpers. The main test walks the table, finds each holder by its
 * path from the global object, and compares the property descriptors of the functions found there.
 * A second map names natives by "holder.name"; where it has an entry, the function must also be
 * bound to that native. Holders that do not exist are passed over, but the natives in the map must
 * all be met in the end.
 */
#include "SpecificsHostFixture.h"

#include "FailedCalls.h"

#include <map>
#include <set>
#include <sstream>

namespace {

// Neither writable, enumerable nor configurable, as for most functions that sit on a constructor
// or a namespace.
constexpr unsigned RP = JSPROP_READONLY | JSPROP_PERMANENT;
// Without the read-only flag these functions stay writable, so scripts can override them by
// assignment.
constexpr unsigned EP = JSPROP_ENUMERATE | JSPROP_PERMANENT;

// The whole table of the hand-written registration, in its order: the
// object, its property flags and "name length" pairs.
struct TableRow {
    // A dotted path from the global object, or the word "global" for that object itself.
    const char* holder;
    // JSPROP bits that hold for the whole row; functions of one holder with other flags need a row
    // of their own.
    unsigned flags;
    // Pairs separated by commas; the number is the length the function declares to scripts, as in
    // "drawPoly 4".
    const char* functions;
};

// A holder may stand in several rows. The permanent flag is in each row, and the test relies on
// this when it expects no function to be configurable.
const TableRow wholeTable[] = {
    {"cc.PlistParser", RP, "getInstance 0"},
    {"cc.PlistParser.prototype", RP, "parse 1"},
    {"cc.Label", RP, "createWithTTF 4"},
    {"cc.Label.prototype", EP, "setTTFConfig 1"},
    {"cc.NodeGrid.prototype", EP, "setGrid 1"},
    {"cc.Node.prototype", EP,
     "retain 0, release 0, onEnter 0, onExit 0, onEnterTransitionDidFinish 0, onExitTransitionDidStart 0"},
    {"cc.Node.prototype", EP,
     "schedule 1, scheduleOnce 1, scheduleUpdateWithPriority 1, unscheduleUpdate 0, scheduleUpdate 0, unschedule 1, "
     "unscheduleAllCallbacks 0"},
    {"cc.Node.prototype", EP, "setPosition 1, setContentSize 1, setAnchorPoint 1, setColor 1"},
    {"cc.Node.prototype", EP, "pause 0, resume 0"},
    {"cc.Node.prototype", EP, "convertToWorldSpace 0, convertToWorldSpaceAR 0, setAdditionalTransform 1"},
    {"cc.EventListener.prototype", EP, "retain 0, release 0"},
    {"cc.Touch.prototype", EP, "retain 0, release 0"},
    {"cc.EventTouch.prototype", EP, "getTouches 0, setTouches 0"},
    {"cc.GLProgram.prototype", EP, "retain 0, release 0"},
    {"cc.GLProgram.prototype", EP, "setUniformLocationF32 1, getProgram 1"},
    {"cc.GLProgramState.prototype", EP, "setVertexAttribPointer 6, setUniformVec4 2"},
    {"cc.Component.prototype", EP, "onEnter 0, onExit 0"},
    {"cc.Scheduler.prototype", EP, "retain 0, release 0"},
    {"cc.Scheduler.prototype", EP,
     "resumeTarget 1, pauseTarget 1, scheduleUpdateForTarget 1, unscheduleUpdate 1, schedule 2, "
     "scheduleCallbackForTarget 2, unschedule 2, unscheduleCallbackForTarget 2, unscheduleAllForTarget 1, "
     "unscheduleAllCallbacks 1, unscheduleAllCallbacksWithMinPriority 1, isTargetPaused 1"},
    {"cc.ActionManager.prototype", EP, "retain 0, release 0"},
    {"cc.DrawNode.prototype", EP, "drawPoly 4"},
    {"cc.Texture2D.prototype", EP, "setTexParameters 4"},
    {"cc.Menu.prototype", EP, "alignItemsInRows 1, alignItemsInColumns 1"},
    {"cc.Layer.prototype", EP, "init 0"},
    // Permanent only: neither enumerable nor read-only.
    {"cc.FileUtils.prototype", JSPROP_PERMANENT,
     "setSearchResolutionsOrder 1, setSearchPaths 1, getSearchPaths 0, getSearchResolutionsOrder 0"},
    {"cc.FileUtils.prototype", EP, "createDictionaryWithContentsOfFile 1, getDataFromFile 1"},
    {"cc.EventListenerTouchOneByOne", RP, "create 0"},
    {"cc.EventListenerTouchAllAtOnce", RP, "create 0"},
    {"cc.EventListenerMouse", RP, "create 0"},
    {"cc.EventListenerKeyboard", RP, "create 0"},
    {"cc.EventListenerFocus", RP, "create 0"},
    {"cc.BezierBy", RP, "create 2"},
    {"cc.BezierBy.prototype", EP, "initWithDuration 2"},
    {"cc.BezierTo", RP, "create 2"},
    {"cc.BezierTo.prototype", EP, "initWithDuration 2"},
    {"cc.CardinalSplineBy", RP, "create 2"},
    {"cc.CardinalSplineTo", RP, "create 2"},
    {"cc.CardinalSplineTo.prototype", EP, "initWithDuration 3"},
    {"cc.CatmullRomBy", RP, "create 2"},
    {"cc.CatmullRomBy.prototype", EP, "initWithDuration 2"},
    {"cc.CatmullRomTo", RP, "create 2"},
    {"cc.CatmullRomTo.prototype", EP, "initWithDuration 2"},
    {"cc.Sprite.prototype", EP, "textureLoaded 0"},
    {"cc.SpriteBatchNode.prototype", EP, "getDescendants 0"},
    {"cc.Action.prototype", EP, "retain 0, release 0"},
    {"cc.Animation.prototype", EP, "retain 0, release 0"},
    {"cc.SpriteFrame.prototype", EP, "retain 0, release 0"},
    {"cc.MenuItem.prototype", EP, "setCallback 2"},
    {"cc.TMXLayer.prototype", EP, "getTileFlagsAt 2, getTiles 0"},
    {"cc.ActionInterval.prototype", EP, "repeat 1, repeatForever 0, _speed 1, easing 0"},
    {"cc.RenderTexture.prototype", EP, "saveToFile 4"},
    {"cc.Menu", RP, "_create 0"},
    {"cc.MenuItem", RP, "create 1"},
    {"cc.MenuItemSprite", RP, "create 1"},
    {"cc.MenuItemLabel", RP, "create 1"},
    {"cc.MenuItemAtlasFont", RP, "create 1"},
    {"cc.MenuItemFont", RP, "create 1"},
    {"cc.MenuItemToggle", RP, "_create 1"},
    {"cc.Sequence", RP, "create 0"},
    {"cc.Spawn", RP, "create 0"},
    {"cc.Scene.prototype", EP, "init 0"},
    {"cc.LayerMultiplex", RP, "create 0"},
    {"cc.CallFunc", RP, "create 1"},
    {"cc.CallFunc.prototype", EP, "initWithFunction 1"},
    {"cc.GLProgram", RP, "create 1, createWithString 1"},
    {"global", RP, "garbageCollect 1"},
    {"cc.Camera.prototype", EP, "unproject 1, isVisibleInFrustum 1"},
    {"cc.ClippingNode.prototype", EP, "init 0"},
    {"cc", RP, "glEnableVertexAttribs 1"},
    {"cc", RP,
     "pAdd 1, pDistanceSQ 1, pDistance 1, pSub 0, pNeg 0, pMult 0, pMidpoint 0, pDot 0, pCross 0, pPerp 0, "
     "pRPerp 0, pProject 0, pRotate 0, pNormalize 0, pClamp 2, pLengthSQ 1, pLength 1"},
    {"cc", RP, "registerTargetedDelegate 1, registerStandardDelegate 1, unregisterTouchDelegate 1"},
    {"cc.math", RP,
     "obbGetCorners 1, obbIntersectsObb 1, rayIntersectsObb 1, mat4CreateTranslation 1, mat4CreateRotation 1, "
     "mat4Multiply 2, mat4MultiplyVec3 2, quatMultiply 2"},
    {"console", RP, "log 1"},
};

// The natives this build installs, by "holder.name".
const std::map<std::string, JSNative> knownNatives = {
    {"cc.Node.prototype.retain", jsb::explained<js_cocos2dx_retain>},
    {"cc.Node.prototype.release", jsb::explained<js_cocos2dx_release>},
    {"cc.Node.prototype.onEnter", jsb::explained<nodeOnEnterBase>},
    {"cc.Node.prototype.onExit", jsb::explained<nodeOnExitBase>},
    {"cc.Node.prototype.onEnterTransitionDidFinish", jsb::explained<nodeOnEnterTransitionDidFinishBase>},
    {"cc.Node.prototype.onExitTransitionDidStart", jsb::explained<nodeOnExitTransitionDidStartBase>},
    {"cc.Component.prototype.onEnter", jsb::explained<componentOnEnterBase>},
    {"cc.Component.prototype.onExit", jsb::explained<componentOnExitBase>},
    {"cc.Sprite.prototype.textureLoaded", jsb::explained<js_cocos2dx_CCSprite_textureLoaded>},
    {"cc.SpriteBatchNode.prototype.getDescendants", jsb::explained<js_cocos2dx_SpriteBatchNode_getDescendants>},
    {"cc.FileUtils.prototype.setSearchResolutionsOrder",
     jsb::explained<js_cocos2dx_CCFileUtils_setSearchResolutionsOrder>},
    {"cc.FileUtils.prototype.setSearchPaths", jsb::explained<js_cocos2dx_CCFileUtils_setSearchPaths>},
    {"cc.FileUtils.prototype.getSearchPaths", jsb::explained<js_cocos2dx_CCFileUtils_getSearchPaths>},
    {"cc.FileUtils.prototype.getSearchResolutionsOrder",
     jsb::explained<js_cocos2dx_CCFileUtils_getSearchResolutionsOrder>},
    {"cc.FileUtils.prototype.createDictionaryWithContentsOfFile",
     jsb::explained<js_cocos2dx_FileUtils_createDictionaryWithContentsOfFile>},
    {"cc.FileUtils.prototype.getDataFromFile", jsb::explained<js_cocos2dx_CCFileUtils_getDataFromFile>},
    {"global.garbageCollect", jsb::explained<js_cocos2dx_garbageCollect>},
    {"cc.pAdd", jsb::explained<js_cocos2dx_ccpAdd>},
    {"cc.pDistanceSQ", jsb::explained<js_cocos2dx_ccpDistanceSQ>},
    {"cc.pDistance", jsb::explained<js_cocos2dx_ccpDistance>},
    {"cc.pSub", jsb::explained<js_cocos2dx_ccpSub>},
    {"cc.pNeg", jsb::explained<js_cocos2dx_ccpNeg>},
    {"cc.pMult", jsb::explained<js_cocos2dx_ccpMult>},
    {"cc.pMidpoint", jsb::explained<js_cocos2dx_ccpMidpoint>},
    {"cc.pDot", jsb::explained<js_cocos2dx_ccpDot>},
    {"cc.pCross", jsb::explained<js_cocos2dx_ccpCross>},
    {"cc.pPerp", jsb::explained<js_cocos2dx_ccpPerp>},
    {"cc.pRPerp", jsb::explained<js_cocos2dx_ccpRPerp>},
    {"cc.pProject", jsb::explained<js_cocos2dx_ccpProject>},
    {"cc.pRotate", jsb::explained<js_cocos2dx_ccpRotate>},
    {"cc.pNormalize", jsb::explained<js_cocos2dx_ccpNormalize>},
    {"cc.pClamp", jsb::explained<js_cocos2dx_ccpClamp>},
    {"cc.pLengthSQ", jsb::explained<js_cocos2dx_ccpLengthSQ>},
    {"cc.pLength", jsb::explained<js_cocos2dx_ccpLength>},
    {"cc.math.obbGetCorners", jsb::explained<js_cocos2dx_ccobbGetCorners>},
    {"cc.math.obbIntersectsObb", jsb::explained<js_cocos2dx_ccobbIntersects>},
    {"cc.math.rayIntersectsObb", jsb::explained<js_cocos2dx_ccrayIntersectsObb>},
    {"cc.math.mat4CreateTranslation", jsb::explained<js_cocos2dx_ccmat4CreateTranslation>},
    {"cc.math.mat4CreateRotation", jsb::explained<js_cocos2dx_ccmat4CreateRotation>},
    {"cc.math.mat4Multiply", jsb::explained<js_cocos2dx_ccmat4Multiply>},
    {"cc.math.mat4MultiplyVec3", jsb::explained<js_cocos2dx_ccmat4MultiplyVec3>},
    {"cc.math.quatMultiply", jsb::explained<js_cocos2dx_ccquatMultiply>},
    {"console.log", jsb::explained<js_console_log>},
};

class RegistrationTest : public SpecificsHostFixture {
protected:
    // The object a path names, or null when a step of it is missing.
    JSObject* holder(const std::string& path) {
        // Starts at the global object and takes one property per step: "cc.Node.prototype" reads
        // cc, then Node, then prototype. Constructors are objects too, so they can be steps. The
        // result is unrooted, and the caller roots it.
        JS::RootedObject object(cx, host->getGlobal());
        if (path == "global") return object;
        std::stringstream steps(path);
        std::string step;
        while (std::getline(steps, step, '.')) {
            JS::RootedValue value(cx);
            // A failed read, a missing property and a plain value end the walk in the same way.
            if (!JS_GetProperty(cx, object, step.c_str(), &value) || !value.isObject()) return nullptr;
            object = &value.toObject();
        }
        return object;
    }
};

// Every row whose object exists has its flags and length, and the native
// where this build names it.
TEST_F(RegistrationTest, EveryRowWhoseObjectExistsHasItsFlagsLengthAndNative) {
    JS::RootedObject global(cx, host->getGlobal());
    JSAutoRealm realm(cx, global);
    size_t checked = 0;
    // Holds the keys of natives that were really compared, for the count at the end.
    std::set<std::string> seen;
    for (const TableRow& row : wholeTable) {
        JS::RootedObject object(cx, holder(row.holder));
        std::stringstream entries(row.functions);
        std::string name;
        unsigned length = 0;
        // Reading the number stops at the comma. For "pause 0, resume 0" the first round takes
        // "pause" and 0, the comma is dropped, and the next read skips the space before "resume".
        while (entries >> name >> length) {
            // After the last pair the stream has reached its end, so there is no comma left to
            // drop.
            if (!entries.eof()) entries.ignore(1, ',');
            const std::string key = std::string(row.holder) + "." + name;
            auto native = knownNatives.find(key);
            // The entry of an absent holder is read but not compared, and its key is not noted as
            // seen. If the map names a native for it, the final count fails.
            if (!object) continue;
            // Adds the key to the failure messages below, which otherwise would not tell which of
            // the many entries they concern.
            SCOPED_TRACE(key);
            JS::Rooted<mozilla::Maybe<JS::PropertyDescriptor>> descriptor(cx);
            // These two are assertions because the code after them uses the descriptor; a failure
            // ends the whole test and not only this entry.
            ASSERT_TRUE(JS_GetOwnPropertyDescriptor(cx, object, name.c_str(), &descriptor));
            ASSERT_TRUE(descriptor.get().isSome());
            const JS::PropertyDescriptor& found = *descriptor.get();
            // The read-only flag is the reverse of writable. A row with EP expects enumerable and
            // writable, one with RP neither, and the FileUtils row with the permanent flag alone
            // expects writable but not enumerable.
            EXPECT_EQ(found.enumerable(), (row.flags & JSPROP_ENUMERATE) != 0);
            EXPECT_EQ(found.writable(), (row.flags & JSPROP_READONLY) == 0);
            EXPECT_FALSE(found.configurable());
            ASSERT_TRUE(found.value().isObject());
            JS::RootedObject function(cx, &found.value().toObject());
            // A function without an entry in the map still has its flags and length checked, only
            // not which native it calls.
            if (native != knownNatives.end()) {
                seen.insert(key);
                EXPECT_TRUE(JS_IsNativeFunction(function, native->second));
            }
            JS::RootedValue declared(cx);
            ASSERT_TRUE(JS_GetProperty(cx, function, "length", &declared));
            EXPECT_EQ(declared.toInt32(), static_cast<int>(length));
            ++checked;
        }
    }
    // Only keys of the map get into the set, and a repeated key counts once. The sizes therefore
    // agree exactly when each native was found on an existing object.
    EXPECT_EQ(seen.size(), knownNatives.size()) << "every native of this build is in the table";
    EXPECT_GT(checked, 0u);
}

TEST_F(RegistrationTest, NamespacesAndHelpers) {
    // The three type names are joined without a separator: "object", "object", "function".
    EXPECT_EQ(eval("typeof cc.math + typeof console + typeof garbageCollect"), "objectobjectfunction");
    EXPECT_EQ(eval("garbageCollect(); 'ran'"), "ran");
    // Borrowing retain for a plain object must end in a script error, since there is no native
    // object behind it to count.
    EXPECT_EQ(eval("var t = ''; try { cc.Node.prototype.retain.call({}); } catch (e) { t = e.message; } t"),
              "Invalid Native Object.");
    // The retain is balanced by the release, so the node must still answer; -1 is the tag of a
    // node that was given none.
    EXPECT_EQ(eval("var n = new cc.Node(); n.retain(); n.release(); n.getTag()"), "-1");

    // The calls from here on go straight to the engine and not only through eval, so they need a
    // rooted global and its realm.
    JS::RootedObject global(cx, host->getGlobal());
    JSAutoRealm realm(cx, global);
    JS::RootedObject first(cx), second(cx);
    // The first call creates the object, and the second must find it and not replace it, or what
    // was defined on it would be lost.
    jsb::ensureNamespaceObject(cx, global, "ns", &first);
    jsb::ensureNamespaceObject(cx, global, "ns", &second);
    EXPECT_EQ(first.get(), second.get());
    // A name that holds something other than an object has to be given a new object. The
    // assignment without "var" makes a global property, which each round overwrites.
    for (const char* holding : {"null", "5", "'text'"}) {
        eval(std::string("holding = ") + holding);
        JS::RootedObject made(cx);
        jsb::ensureNamespaceObject(cx, global, "holding", &made);
        // This is the telling check for null, because typeof null is already "object" and the
        // comparison below would pass without any change.
        ASSERT_NE(made.get(), nullptr) << holding;
        EXPECT_EQ(eval("typeof holding"), "object") << holding;
    }

    JS::RootedValue value(cx, evaluateInScope(cx, global, "1 + 2"));
    EXPECT_EQ(value.toInt32(), 3);
    // A script that throws gives undefined, and the exception must not stay pending, where it
    // would disturb the engine calls that follow.
    value = evaluateInScope(cx, global, "throw new Error('no')");
    EXPECT_TRUE(value.isUndefined());
    EXPECT_FALSE(JS_IsExceptionPending(cx));
    JS::RootedObject scope(cx, JS_NewPlainObject(cx));
    // The name exists only on the scope object and not on the global, so the result 14 shows that
    // the script sees the scope's properties.
    JS_DefineProperty(cx, scope, "inner", 7, 0);
    value = evaluateInScope(cx, scope, "inner * 2");
    EXPECT_EQ(value.toInt32(), 14);
    JS::RootedObject cc(cx, getObjectFromNamespace(cx, global, "cc"));
    EXPECT_NE(cc.get(), nullptr);
    EXPECT_EQ(getObjectFromNamespace(cx, global, "absentName"), nullptr);
    // Clears an exception the failed look-up may have left, so that none is pending when the test
    // ends.
    JS_ClearPendingException(cx);
}

} // namespace
