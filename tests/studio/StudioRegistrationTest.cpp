// The "ccs" namespace as scripts find it: the 43 classes with their parents,
// constructors, "ctor" and function tables, a restart, and the messages of
// the rows that differ from a plain conversion.
#include "StudioHostFixture.h"

namespace {

// One class: its parent (a prototype path, or "" for none), its static
// functions and its own prototype functions ("name length" each, in table
// order, "ctor" included).
struct ClassRow {
    const char* name;
    // Written without ".prototype", which the test appends: "cc.Action" is compared as
    // cc.Action.prototype, and "" as Object.prototype.
    const char* parent;
    const char* statics;
    // Compared as one string with what describe returns, so order, spacing and the comma between
    // entries all count. A function that a class inherits belongs in the parent's row:
    // RotationSkewFrame has none of its own.
    const char* functions;
};

// The number after a name is the script function's length, which need not tell all the counts it
// takes: getInt stands here with 1, yet further down it is also called with a default as second
// argument. The order of the rows matters in one place, since the restart test takes Timeline by
// its index, 14; a row added or removed above it shifts that. A new class also needs the count of
// 43 raised.
const ClassRow classRows[] = {
    {"ObjectExtensionData", "", "create 0",
     "setActionTag 1, setCustomProperty 1, init 0, getCustomProperty 0, getActionTag 0"},
    {"Frame", "", "",
     "clone 0, setTweenType 1, setNode 1, setTimeline 1, isEnterWhenPassed 0, getTweenType 0, getFrameIndex 0, "
     "apply 1, isTween 0, setFrameIndex 1, setTween 1, getTimeline 0, getNode 0, setEasingParams 1, "
     "getEasingParams 0"},
    {"ScaleFrame", "ccs.Frame", "create 0", "setScaleY 1, setScaleX 1, getScaleY 0, getScaleX 0, setScale 1"},
    {"ProcessBase", "", "",
     "getCurrentFrameIndex 0, getCurrentPercent 0, getProcessScale 0, getRawDuration 0, isComplete 0, isPause 0, "
     "isPlaying 0, pause 0, play 4, resume 0, setIsComplete 1, setIsPause 1, setIsPlaying 1, setProcessScale 1, "
     "stop 0, update 1"},
    {"Tween", "ccs.ProcessBase", "create 1",
     "getAnimation 0, gotoAndPause 1, gotoAndPlay 1, init 1, play 5, setAnimation 1"},
    {"ContourData", "", "create 0", "addVertex 1, init 0"},
    {"ComAudio", "cc.Component", "create 0",
     "stopAllEffects 0, getEffectsVolume 0, stopEffect 1, getBackgroundMusicVolume 0, willPlayBackgroundMusic 0, "
     "setBackgroundMusicVolume 1, end 0, stopBackgroundMusic 0, pauseBackgroundMusic 0, "
     "isBackgroundMusicPlaying 0, isLoop 0, resumeAllEffects 0, pauseAllEffects 0, preloadBackgroundMusic 1, "
     "playBackgroundMusic 0, playEffect 0, preloadEffect 1, setLoop 1, unloadEffect 1, rewindBackgroundMusic 0, "
     "pauseEffect 1, resumeBackgroundMusic 0, setFile 1, setEffectsVolume 1, getFile 0, resumeEffect 1"},
    {"ActionTimeline", "cc.Action", "create 0",
     "setFrameEventCallFunc 1, addTimeline 1, getCurrentFrame 0, getStartFrame 0, pause 0, init 0, "
     "removeTimeline 1, setLastFrameCallFunc 1, isAnimationInfoExists 1, getTimelines 0, play 2, "
     "getAnimationInfo 1, resume 0, removeAnimationInfo 1, getTimeSpeed 0, addAnimationInfo 1, getDuration 0, "
     "gotoFrameAndPause 1, isPlaying 0, gotoFrameAndPlay 1, clearFrameEventCallFunc 0, getEndFrame 0, "
     "setTimeSpeed 1, clearLastFrameCallFunc 0, setDuration 1, setCurrentFrame 1"},
    {"InnerActionFrame", "ccs.Frame", "create 0",
     "getEndFrameIndex 0, getStartFrameIndex 0, getInnerActionType 0, setEndFrameIndex 1, setEnterWithName 1, "
     "setSingleFrameIndex 1, setStartFrameIndex 1, getSingleFrameIndex 0, setInnerActionType 1, "
     "setAnimationName 1"},
    {"ActionTimelineData", "", "create 1", "setActionTag 1, init 1, getActionTag 0"},
    {"MovementData", "", "create 0", "addMovementBoneData 1, getMovementBoneData 1"},
    {"ArmatureDataManager", "", "destroyInstance 0, getInstance 0",
     "addAnimationData 2, addArmatureData 2, addArmatureFileInfo 1, addSpriteFrameFromFile 2, addTextureData 2, "
     "getAnimationData 1, getAnimationDatas 0, getArmatureData 1, getArmatureDatas 0, getTextureData 1, init 0, "
     "isAutoLoadSpriteFile 0, removeAnimationData 1, removeArmatureData 1, removeArmatureFileInfo 1, "
     "removeTextureData 1, addArmatureFileInfoAsync 3"},
    {"ColorFrame", "ccs.Frame", "create 0", "getColor 0, setColor 1"},
    {"ZOrderFrame", "ccs.Frame", "create 0", "getZOrder 0, setZOrder 1"},
    {"Timeline", "", "create 0",
     "clone 0, gotoFrame 1, setNode 1, getActionTimeline 0, insertFrame 2, setActionTag 1, addFrame 1, "
     "getFrames 0, getActionTag 0, getNode 0, removeFrame 1, setActionTimeline 1, stepToFrame 1"},
    {"ColliderBody", "", "", "getCalculatedVertexList 0"},
    {"InputDelegate", "", "",
     "isAccelerometerEnabled 0, setKeypadEnabled 1, getTouchMode 0, setAccelerometerEnabled 1, isKeypadEnabled 0, "
     "isTouchEnabled 0, setTouchPriority 1, getTouchPriority 0, setTouchEnabled 1, setTouchMode 1"},
    {"ComController", "cc.Component", "create 0", "ctor 0"},
    {"DecorativeDisplay", "", "create 0",
     "getColliderDetector 0, getDisplay 0, getDisplayData 0, init 0, setColliderDetector 1, setDisplay 1, "
     "setDisplayData 1"},
    {"SkewFrame", "ccs.Frame", "create 0", "getSkewY 0, setSkewX 1, setSkewY 1, getSkewX 0"},
    {"RotationSkewFrame", "ccs.SkewFrame", "create 0", ""},
    {"ColliderFilter", "", "", ""},
    {"VisibleFrame", "ccs.Frame", "create 0", "isVisible 0, setVisible 1"},
    {"PositionFrame", "ccs.Frame", "create 0", "getX 0, getY 0, setPosition 1, setX 1, setY 1, getPosition 0"},
    {"RotationFrame", "ccs.Frame", "create 0", "setRotation 1, getRotation 0"},
    {"ColliderDetector", "", "create 0",
     "getActive 0, getBone 0, getColliderBodyList 0, init 0, removeAll 0, setActive 1, setBone 1, "
     "updateTransform 1"},
    {"BatchNode", "cc.Node", "create 0", ""},
    {"ActionObject", "", "",
     "setCurrentTime 1, pause 0, setName 1, setUnitTime 1, getTotalTime 0, getName 0, stop 0, play 0, "
     "getCurrentTime 0, removeActionNode 1, getLoop 0, initWithBinary 3, addActionNode 1, getUnitTime 0, "
     "isPlaying 0, updateToFrameByTime 1, setLoop 1, simulationActionUpdate 1"},
    {"Skin", "cc.Sprite", "create 0, createWithSpriteFrameName 1",
     "getBone 0, getDisplayName 0, getNodeToWorldTransformAR 0, setBone 1, updateArmatureTransform 0"},
    {"EventFrame", "ccs.Frame", "create 0", "setEvent 1, init 0, getEvent 0"},
    {"ComRender", "cc.Component", "create 0", "getNode 0, setNode 1"},
    {"DisplayManager", "", "create 1",
     "addDisplay 2, changeDisplayWithIndex 2, changeDisplayWithName 2, containPoint 1, getAnchorPoint 0, "
     "getAnchorPointInPoints 0, getBoundingBox 0, getContentSize 0, getCurrentDecorativeDisplay 0, "
     "getCurrentDisplayIndex 0, getDecorativeDisplayByIndex 1, getDecorativeDisplayList 0, getDisplayRenderNode 0, "
     "getDisplayRenderNodeType 0, init 1, initDisplayList 1, isForceChangeDisplay 0, isVisible 0, removeDisplay 1, "
     "setCurrentDecorativeDisplay 1, setForceChangeDisplay 1, setVisible 1"},
    {"ArmatureAnimation", "ccs.ProcessBase", "create 1",
     "getAnimationData 0, getCurrentMovementID 0, getMovementCount 0, getSpeedScale 0, gotoAndPause 1, "
     "gotoAndPlay 1, init 1, play 1, playWithIndex 1, playWithIndexes 1, playWithNames 1, setAnimationData 1, "
     "setSpeedScale 1, setMovementEventCallFunc 2, setFrameEventCallFunc 2"},
    {"Armature", "cc.Node", "create 0",
     "addBone 2, boundingBox 0, changeBoneParent 2, getAnimation 0, getArmatureData 0, "
     "getArmatureTransformDirty 0, getBatchNode 0, getBlendFunc 0, getBone 1, getBoneAtPoint 2, getBoneDic 0, "
     "getOffsetPoints 0, getParentBone 0, getVersion 0, init 1, removeBone 2, setAnimation 1, setArmatureData 1, "
     "setBatchNode 1, setBlendFunc 1, setParentBone 1, setVersion 1, updateOffsetPoint 0, ctor 0"},
    {"ActionManager", "", "destroyInstance 0, getInstance 0",
     "stopActionByName 2, getActionByName 2, initWithBinary 4, playActionByName 2, releaseActions 0, "
     "initWithDictionaryEx 3"},
    {"Bone", "cc.Node", "create 0",
     "addChildBone 1, addDisplay 2, changeDisplayWithIndex 2, changeDisplayWithName 2, getArmature 0, "
     "getBlendFunc 0, getChildArmature 0, getColliderDetector 0, getDisplayManager 0, getDisplayRenderNode 0, "
     "getDisplayRenderNodeType 0, getNodeToArmatureTransform 0, getParentBone 0, getTween 0, getWorldInfo 0, init 1, "
     "isBlendDirty 0, isIgnoreMovementBoneData 0, isTransformDirty 0, removeChildBone 2, removeDisplay 1, "
     "removeFromParent 1, setArmature 1, setBlendDirty 1, setBlendFunc 1, setBoneData 1, setChildArmature 1, "
     "setIgnoreMovementBoneData 1, setParentBone 1, setTransformDirty 1, updateColor 0, updateZOrder 0"},
    {"ComAttribute", "cc.Component", "create 0",
     "getFloat 1, getBool 1, getString 1, setFloat 2, setString 2, setInt 2, parse 1, getInt 1, setBool 2"},
    {"TextureData", "", "create 0", "addContourData 1, getContourData 1, init 0"},
    {"AlphaFrame", "ccs.Frame", "create 0", "getAlpha 0, setAlpha 1"},
    {"AnimationData", "", "create 0", "addMovement 1, getMovement 1, getMovementCount 0"},
    {"AnchorPointFrame", "ccs.Frame", "create 0", "setAnchorPoint 1, getAnchorPoint 0"},
    {"TextureFrame", "ccs.Frame", "create 0", "getTextureName 0, setTextureName 1"},
    {"BaseData", "", "create 0", "getColor 0, setColor 1"},
};

const char* const describeSource =
    "function describe(o) {"
    "  return Object.getOwnPropertyNames(o).filter(function (n) {"
    "    return n !== 'constructor' && typeof Object.getOwnPropertyDescriptor(o, n).value === 'function';"
    "  }).map(function (n) { return n + ' ' + o[n].length; }).join(', ');"
    "}";

// describe is a function in the script global, so it is evaluated again for each test, and once
// more by the test that restarts the host.
class StudioRegistration : public StudioHostFixture {
protected:
    void SetUp() override {
        StudioHostFixture::SetUp();
        eval(describeSource);
    }
};

TEST_F(StudioRegistration, EveryClassHasItsParentAndTables) {
    for (const ClassRow& row : classRows) {
        SCOPED_TRACE(row.name);
        const std::string cls = std::string("ccs.") + row.name;
        const std::string parent = *row.parent ? std::string(row.parent) + ".prototype" : "Object.prototype";
        // Strict equality on the immediate prototype: a class hung on the wrong level of the right
        // chain fails here, where instanceof could let it pass.
        EXPECT_EQ(eval("Object.getPrototypeOf(" + cls + ".prototype) === " + parent), "true");
        EXPECT_EQ(eval("describe(" + cls + ")"), row.statics);
        EXPECT_EQ(eval("describe(" + cls + ".prototype)"), row.functions);
        // Each prototype carries __nativeObj as a plain true. describe leaves it out, as it is no
        // function, so it is checked by itself.
        EXPECT_EQ(eval(cls + ".prototype.__nativeObj"), "true");
    }
    // The loop finds a class that is missing; this count finds one that was registered without a
    // row here.
    EXPECT_EQ(eval("Object.getOwnPropertyNames(ccs).length"), "43");
    // Scripts know this class as ActionManager, although its error messages speak of
    // ActionManagerEx.
    EXPECT_EQ(eval("typeof ccs.ActionManagerEx"), "undefined");
    // A class without functions of its own, two steps below Frame: getFrameIndex is found on
    // ccs.Frame and setSkewX on ccs.SkewFrame.
    EXPECT_EQ(eval("var r = new ccs.RotationSkewFrame();"
                   "[r instanceof ccs.SkewFrame, r instanceof ccs.Frame, r.getFrameIndex(), typeof r.setSkewX].join()"),
              "true,true,0,function");
    // ComController's script parent is cc.Component, so the functions of InputDelegate are not on
    // it. Cases below reach them through ccs.InputDelegate.prototype and call.
    EXPECT_EQ(eval("new ccs.ComController().setTouchEnabled"), "undefined");
}

TEST_F(StudioRegistration, RefusedConstructorsSayWhatMakesAnObjectOfTheClass) {
    for (const char* name : {"ActionManager", "ArmatureDataManager", "BatchNode", "ColliderBody", "ColliderDetector",
                             "ColliderFilter", "DecorativeDisplay", "InputDelegate"}) {
        const std::string prefix = std::string("ccs.") + name + " cannot be made with new: use ";
        // indexOf gives 0 only if the message starts with the prefix. What follows "use " is left
        // open here, and the full text is checked once, for ActionManager.
        EXPECT_EQ(eval(std::string("thrown(function () { new ccs.") + name + "(); }).indexOf('" + prefix + "')"),
                  "0")
            << name;
    }
    EXPECT_EQ(eval("thrown(function () { new ccs.ActionManager(); })"),
              "ccs.ActionManager cannot be made with new: use ccs.ActionManager.getInstance()");
    // Frame is refused with a general message that names no other way to get one, while frame
    // classes derived from it, such as AlphaFrame, can be made with new.
    EXPECT_EQ(eval("thrown(function () { new ccs.Frame(); })"),
              "Constructor for the requested class is not available, please refer to the API reference.");
}

// A failure without a message of its own by design: the test build's check
// of failed calls lets it be.
TEST_F(StudioRegistration, EasingParametersThatAreNoArrayAreRefusedWithAnError) {
    // A number, null, and an object that resembles an array by its length and index but is not
    // one. A real array with a bad element is another matter and has its own message in
    // messageCases.
    for (const char* argument : {"5", "null", "{length: 1, 0: 1}"}) {
        // The capture is made per argument and has to end, in GetCapturedStderr, before the next
        // one starts. It shows that the failure reaches the script as an exception only, with
        // nothing printed.
        testing::internal::CaptureStderr();
        // The message names AlphaFrame, the class of the object, though setEasingParams is defined
        // on the prototype of Frame.
        EXPECT_EQ(eval(std::string("thrown(function () { new ccs.AlphaFrame().setEasingParams(") + argument + "); })"),
                  "AlphaFrame.setEasingParams: the call failed (1 argument given)")
            << argument;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << argument;
    }
}

TEST_F(StudioRegistration, TheActionManagerIsOneObjectUntilDestroyed) {
    // Both calls give the same script object, not two wrappers around one manager.
    EXPECT_EQ(eval("var m = ccs.ActionManager.getInstance(); m === ccs.ActionManager.getInstance()"), "true");
    EXPECT_EQ(eval("m instanceof ccs.ActionManager"), "true");
    // m still refers to its script object, but the engine object behind it is gone, so the next
    // call on m is refused with an exception.
    eval("ccs.ActionManager.destroyInstance();");
    EXPECT_EQ(eval("thrown(function () { m.releaseActions(); })"),
              "js_cocos2dx_studio_ActionManagerEx_releaseActions : Invalid Native Object");
    // The next getInstance makes a manager with a script object of its own, so the old m does not
    // come back to life.
    EXPECT_EQ(eval("ccs.ActionManager.getInstance() !== m"), "true");
}

TEST_F(StudioRegistration, ARestartRegistersTheClassesAgain) {
    eval("var before = ccs.Timeline.prototype;");
    // The restart replaces the script global. before, describe, thrown and stage were all set in
    // the old one, so code that needs them afterwards has to set them again.
    host->startHost();
    // The fixture's helpers work through cx, so it has to be read again from the restarted host
    // before the next of them is used.
    cx = host->getContext();
    eval(describeSource);
    EXPECT_EQ(eval("typeof before"), "undefined");
    EXPECT_EQ(eval("describe(ccs.Timeline.prototype)"), classRows[14].functions);
    // clone is declared on Frame, but its result has the class of the frame it was made from. The
    // second half checks that the link from a studio class to a core class, ActionTimeline to
    // cc.Action, is there after a restart too.
    EXPECT_EQ(eval("var a = ccs.AlphaFrame.create(); (a.clone() instanceof ccs.AlphaFrame) + ' ' +"
                   "(ccs.ActionTimeline.create() instanceof cc.Action)"),
              "true true");
}

// The rows that differ from a plain conversion, and what they report.
struct MessageCase {
    // A script to evaluate. In messageCases it is a single statement run inside a function; in the
    // results table it may be several, and the value of the last expression is compared.
    const char* call;
    // The exact text expected: the exception's message in messageCases, the value turned into text
    // in the results table.
    const char* message;
};

// The addTimeline rows show how a wrong argument is reported: a number, or an engine object of
// another class, gives "Error processing arguments", while a plain object gives the bare "Invalid
// Native Object". A function with several forms, such as gotoFrameAndPlay, says "wrong number of
// arguments" even when the count fits and only the type does not, as with 'x'. The expected count
// in a message can be lower than what the function takes: getInt with three arguments says 1,
// though two are accepted.
const MessageCase messageCases[] = {
    {"new ccs.ActionTimeline().gotoFrameAndPlay()",
     "js_cocos2dx_studio_ActionTimeline_gotoFrameAndPlay : wrong number of arguments"},
    {"new ccs.ActionTimeline().gotoFrameAndPlay(1, 2, 3, true, 5)",
     "js_cocos2dx_studio_ActionTimeline_gotoFrameAndPlay : wrong number of arguments"},
    {"new ccs.ActionTimeline().gotoFrameAndPlay('x')",
     "js_cocos2dx_studio_ActionTimeline_gotoFrameAndPlay : wrong number of arguments"},
    {"new ccs.ActionTimeline().addAnimationInfo({name: 'a', startIndex: 1})",
     "js_cocos2dx_studio_ActionTimeline_addAnimationInfo : Error processing arguments"},
    {"new ccs.ActionTimeline().addAnimationInfo(5)",
     "js_cocos2dx_studio_ActionTimeline_addAnimationInfo : Error processing arguments"},
    {"new ccs.ActionTimeline().play(undefined, true)",
     "js_cocos2dx_studio_ActionTimeline_play : Error processing arguments"},
    {"new ccs.ActionTimeline().setTimeSpeed(undefined)",
     "js_cocos2dx_studio_ActionTimeline_setTimeSpeed : Error processing arguments"},
    {"new ccs.ActionTimeline().addTimeline(5)",
     "js_cocos2dx_studio_ActionTimeline_addTimeline : Error processing arguments"},
    {"new ccs.ActionTimeline().addTimeline({})", "Invalid Native Object"},
    {"new ccs.ActionTimeline().addTimeline(new cc.Node())",
     "js_cocos2dx_studio_ActionTimeline_addTimeline : Error processing arguments"},
    {"new ccs.ActionTimeline().setLastFrameCallFunc()",
     "js_cocos2dx_studio_ActionTimeline_setLastFrameCallFunc : wrong number of arguments: 0, was expecting 1"},
    {"ccs.ActionTimeline.prototype.pause.call({})", "js_cocos2dx_studio_ActionTimeline_pause : Invalid Native Object"},
    {"ccs.ActionTimelineData.create()", "js_cocos2dx_studio_ActionTimelineData_create : wrong number of arguments"},
    {"ccs.ActionTimelineData.create('x')",
     "js_cocos2dx_studio_ActionTimelineData_create : Error processing arguments"},
    {"new ccs.Timeline().insertFrame(5, 0)", "js_cocos2dx_studio_Timeline_insertFrame : Error processing arguments"},
    {"new ccs.Timeline().insertFrame({}, 0)", "Invalid Native Object"},
    {"new ccs.Timeline().insertFrame(new ccs.AlphaFrame())",
     "js_cocos2dx_studio_Timeline_insertFrame : wrong number of arguments: 1, was expecting 2"},
    {"new ccs.AlphaFrame().apply(NaN)", "js_cocos2dx_studio_Frame_apply : Error processing arguments"},
    {"new ccs.PositionFrame().setX(undefined)", "js_cocos2dx_studio_PositionFrame_setX : Error processing arguments"},
    {"ccs.AlphaFrame.create(1)", "js_cocos2dx_studio_AlphaFrame_create : wrong number of arguments"},
    {"new ccs.ComAttribute().getInt('a', 1, 2)",
     "js_cocos2dx_studio_ComAttribute_getInt : wrong number of arguments: 3, was expecting 1"},
    {"new ccs.ComAttribute().setFloat('a', 'x')",
     "js_cocos2dx_studio_ComAttribute_setFloat : Error processing arguments"},
    {"new ccs.ComAudio().playEffect({})", "js_cocos2dx_studio_ComAudio_playEffect : wrong number of arguments"},
    {"new ccs.ComAudio().stopBackgroundMusic(1, 2)",
     "js_cocos2dx_studio_ComAudio_stopBackgroundMusic : wrong number of arguments"},
    {"new ccs.ComRender(5)", "js_cocos2dx_studio_ComRender_constructor : wrong number of arguments"},
    {"new ccs.ComRender(5, 'a')", "js_cocos2dx_studio_ComRender_constructor : wrong number of arguments"},
    {"new ccs.ComRender({}, 'a')", "Invalid Native Object"},
    {"ccs.ComRender.create(new cc.Node(), {})", "js_cocos2dx_studio_ComRender_create : wrong number of arguments"},
    {"new ccs.ComRender().setNode(5)", "js_cocos2dx_studio_ComRender_setNode : Error processing arguments"},
    {"ccs.ActionManager.getInstance().initWithBinary('a', {}, 1, 2)", "Invalid Native Object"},
    {"ccs.ActionManager.getInstance().initWithBinary('a', 1, {}, 2)", "Invalid Native Object"},
    {"ccs.ActionManager.getInstance().initWithBinary('a', null, null, null)",
     "js_cocos2dx_studio_ActionManagerEx_initWithBinary : Error processing arguments"},
    {"ccs.ActionManager.getInstance().initWithBinary('a')",
     "js_cocos2dx_studio_ActionManagerEx_initWithBinary : wrong number of arguments: 1, was expecting 4"},
    {"new ccs.ActionObject().initWithBinary({}, 1, 2)", "Invalid Native Object"},
    {"new ccs.ActionObject().initWithBinary(1, {}, 2)",
     "js_cocos2dx_studio_ActionObject_initWithBinary : Error processing arguments"},
    {"new ccs.ActionObject().initWithBinary(1, 2)",
     "js_cocos2dx_studio_ActionObject_initWithBinary : wrong number of arguments: 2, was expecting 3"},
    {"ccs.ActionManager.getInstance().playActionByName('a', 'b', 5)",
     "js_cocos2dx_studio_ActionManagerEx_playActionByName : wrong number of arguments"},
    {"ccs.ActionManager.getInstance().playActionByName({}, 'b')",
     "js_cocos2dx_studio_ActionManagerEx_playActionByName : wrong number of arguments"},
    {"ccs.ActionManager.getInstance().getActionByName('a')",
     "js_cocos2dx_studio_ActionManagerEx_getActionByName : wrong number of arguments: 1, was expecting 2"},
    {"new ccs.ActionObject().play(5)", "js_cocos2dx_studio_ActionObject_play : wrong number of arguments"},
    {"new ccs.ActionObject().setCurrentTime('x')",
     "js_cocos2dx_studio_ActionObject_setCurrentTime : Error processing arguments"},
    {"new ccs.ActionObject().addActionNode(new cc.Node())",
     "js_cocos2dx_studio_ActionObject_addActionNode : Error processing arguments"},
    {"new ccs.ActionObject().addActionNode(5)",
     "js_cocos2dx_studio_ActionObject_addActionNode : Error processing arguments"},
    {"new ccs.AlphaFrame().setEasingParams([1], 2)", "wrong number of arguments: 2, was expecting 1"},
    {"new ccs.AlphaFrame().getEasingParams(1)", "wrong number of arguments: 1, was expecting 0"},
    {"ccs.Frame.prototype.getEasingParams.call({})", "Invalid Native Object"},
    {"new ccs.AlphaFrame().setEasingParams([1, 'x'])",
     "js_cocos2dx_studio_Frame_setEasingParams : Error processing arguments"},
    {"ccs.InputDelegate.prototype.setTouchEnabled.call(new cc.Node(), true)",
     "js_cocos2dx_studio_InputDelegate_setTouchEnabled : Invalid Native Object"},
    {"ccs.InputDelegate.prototype.setTouchPriority.call(new ccs.ComController(), 'x')",
     "js_cocos2dx_studio_InputDelegate_setTouchPriority : Error processing arguments"},
};

// The rows make their own objects or take the one ActionManager, and they declare no variables, so
// unlike those of the next test they do not depend on their order.
TEST_F(StudioRegistration, TheRowsThatDifferReportAsTheirWrappers) {
    for (const MessageCase& c : messageCases) {
        // thrown returns the exception's message, or 'no exception' if the call went through, so a
        // row also fails when the call it expects to be refused succeeds. The comparison is exact,
        // with any function name in front included.
        EXPECT_EQ(eval(std::string("thrown(function () { ") + c.call + "; })"), c.message) << c.call;
    }
}

// Several rows pin how values are converted. setAlpha keeps the low byte: 300 - 256 = 44, 256
// gives 0 and -1 gives 255. In addAnimationInfo the name 7 becomes "7", '5' becomes 5 and 10.9 is
// cut to 10, while 3e10 and -3e10, both outside 32 bits, end as -2147483648. A frame index is
// unsigned, so 4294967295 comes back unchanged. Of the easing values 0.25 and 1 are exact as
// floats, but 1e40 is too large for one, becomes infinity and is written by JSON as null.
TEST_F(StudioRegistration, TheRowsThatDifferDoWhatTheySay) {
    // The rows share one script global and build on each other, so their order matters: t, a,
    // line, e, c, sprite and cc1 are made in one row and used in later ones. The row that puts
    // _ctor on the ComRender prototype deletes it again, so that it cannot affect a ComRender made
    // later. getFrames goes by frame index, not by order of adding: e at 2 is added first and q at
    // 1 second, yet PositionFrame is listed first.
    const MessageCase results[] = {
        {"var t = new ccs.ActionTimeline(); t.addAnimationInfo({name: 7, startIndex: '5', endIndex: 10.9});"
         "JSON.stringify(t.getAnimationInfo('7'))",
         "{\"name\":\"7\",\"startIndex\":5,\"endIndex\":10}"},
        {"t.isAnimationInfoExists(7) + ' ' + t.isAnimationInfoExists('8')", "true false"},
        {"var info = t.getAnimationInfo('7'); info.startIndex = 1; delete info.name;"
         "info.name + ' ' + info.startIndex + ' ' + (info !== t.getAnimationInfo('7'))",
         "7 1 true"},
        {"t.addAnimationInfo({name: 'far', startIndex: 3e10, endIndex: -3e10});"
         "JSON.stringify(t.getAnimationInfo('far'))",
         "{\"name\":\"far\",\"startIndex\":-2147483648,\"endIndex\":-2147483648}"},
        {"var a = new ccs.AlphaFrame(); a.setAlpha(300); a.getAlpha()", "44"},
        {"a.setAlpha(256); a.getAlpha()", "0"},
        {"a.setAlpha(-1); a.getAlpha()", "255"},
        {"var s = ccs.ScaleFrame.create(); s.setScale(2); s.getScaleX() + ' ' + s.getScaleY()", "2 2"},
        {"var p = new ccs.PositionFrame(); p.setX(3); try { p.setX(undefined); } catch (e) {} p.setX('12') || p.getX()",
         "12"},
        {"var v = new ccs.VisibleFrame(); v.setVisible(''); var hidden = v.isVisible(); v.setVisible({});"
         "hidden + ' ' + v.isVisible()",
         "false true"},
        {"typeof new ccs.EventFrame().init()", "undefined"},
        {"a.setTweenType(12345); a.getTweenType()",
         "12345"},
        {"a.setFrameIndex(4294967295); a.getFrameIndex()", "4294967295"},
        {"a.setEasingParams([0.25, 1, 1e40]); JSON.stringify(a.getEasingParams())", "[0.25,1,null]"},
        {"JSON.stringify(a.clone().getEasingParams()) + ' ' + JSON.stringify(new ccs.EventFrame().getEasingParams())",
         "[0.25,1,null] []"},
        {"var line = new ccs.Timeline(); var e = new ccs.EventFrame(); e.setFrameIndex(2);"
         "var q = new ccs.PositionFrame(); q.setFrameIndex(1); line.addFrame(e); line.addFrame(q);"
         "var got = line.getFrames(); got.map(function (x) { return x.constructor.name; }).join() + ' ' +"
         "(got[0] === line.getFrames()[0])",
         "PositionFrame,EventFrame true"},
        {"e.getTimeline() === line && line.getNode() === null && e.getNode() === null", "true"},
        {"var c = new ccs.ComAttribute(); c.getBool('none') + ' ' + c.getFloat('none') + ' [' + c.getString('none') +"
         "'] ' + c.getInt('none', 9)",
         "false 0 [] 9"},
        {"c.setString(5, 'five'); c.getString(5)", "five"},
        {"new ccs.ComAudio().getFile()", ""},
        {"new ccs.ComRender().getNode()", "null"},
        {"var sprite = new cc.Sprite(); var r = new ccs.ComRender(sprite, 'shown');"
         "(r.getNode() === sprite) + ' ' + r.getName()",
         "true shown"},
        {"var made = null; var R = ccs.ComRender; R.prototype._ctor = function (n, name) { made = name; };"
         "new ccs.ComRender(sprite, 'named'); delete R.prototype._ctor; made",
         "named"},
        {"var cc1 = new ccs.ComController(); ccs.InputDelegate.prototype.setTouchEnabled.call(cc1, 'yes');"
         "ccs.InputDelegate.prototype.isTouchEnabled.call(cc1)",
         "true"},
        {"ccs.InputDelegate.prototype.setTouchEnabled.call(cc1, 0); ccs.InputDelegate.prototype.isTouchEnabled.call(cc1)",
         "false"},
        {"var o = new ccs.ActionObject(); o.setLoop(undefined); o.getLoop() + ' ' + o.getName() + '|'", "false |"},
        {"ccs.ActionManager.getInstance().getActionByName('none.json', 'none')", "null"},
    };
    // The value is compared as text, so a null result has to read "null". setX returns undefined,
    // which lets p.setX('12') || p.getX() go on to the getter and yield 12; the refused
    // setX(undefined) before it is caught within the row. getAnimationInfo gives a new object for
    // each call, and deleting its name has no effect, though startIndex can be written: hence "7 1
    // true".
    for (const MessageCase& c : results) EXPECT_EQ(eval(c.call), c.message) << c.call;
}

} // namespace
