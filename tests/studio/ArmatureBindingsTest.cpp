// The armature classes of "ccs" as scripts call them: the messages of their
// wrappers and hand-written natives, the record properties, and what the
// callback holders root and for how long.
#include "StudioHostFixture.h"

#include "studio/ArmatureTypes.h"

namespace {

// Runs short scripts against the ccs classes and compares the text of each result with a fixed
// answer. A test evaluates its setup, then hands a table of script and result pairs to the
// fixture, which runs them in order. Expected failures are wrapped in thrown, which gives the
// exception's message or "no exception". The last test works without a table: it counts the host's
// roots around callback changes and drives an armature from C++.
struct ScriptCase {
    const char* script;
    const char* result;
};

class ArmatureBindings : public StudioHostFixture {
protected:
    // The tests compare two counts and never rely on the number itself. They drain the pool before
    // counting, so that objects still waiting for release do not blur the result.
    size_t roots() { return host->getRoots().size(); }

    // Script variables live on from row to row, so moving or removing a row can break later ones.
    // A failed row does not stop the table, since EXPECT goes on, and the trace names its script.
    void expectCases(const std::vector<ScriptCase>& cases) {
        for (const ScriptCase& c : cases) {
            SCOPED_TRACE(c.script);
            EXPECT_EQ(eval(c.script), c.result);
        }
    }
};

TEST_F(ArmatureBindings, TheArmatureAndBoneWrappersReportAsTheirNatives) {
    // a and b stay global so that rows can check with === that getBone and getArmature hand back
    // these same wrappers, not new ones for the same natives.
    eval("var a = ccs.Armature.create(); var b = ccs.Bone.create('b'); a.addBone(b, '');");
    // A number in the place of an object is reported as a wrong number of arguments, while a plain
    // object gets further and fails for want of a native: compare create('x', 5) with create('x',
    // {}), and addDisplay with 5 and {}. getBoneDic builds a new object for each call, so the c
    // added to d is missing from the next one, and joining "b,c", "b" and true gives b,c,b,true.
    // The row that declares dm has to stay ahead of the one that uses it.
    expectCases({
        {"ccs.Armature.create() instanceof ccs.Armature", "true"},
        {"ccs.Armature.create('no such armature')", "null"},
        {"thrown(function () { ccs.Armature.create('x', 5); })",
         "js_cocos2dx_studio_Armature_create : wrong number of arguments"},
        {"thrown(function () { ccs.Armature.create('x', 1, 2); })",
         "js_cocos2dx_studio_Armature_create : wrong number of arguments"},
        {"thrown(function () { ccs.Armature.create('x', {}); })", "Invalid Native Object"},
        {"thrown(function () { a.init(); })", "js_cocos2dx_studio_Armature_init : wrong number of arguments"},
        {"thrown(function () { a.getBone(); })",
         "js_cocos2dx_studio_Armature_getBone : wrong number of arguments: 0, was expecting 1"},
        {"a.getBone('none')", "null"},
        {"a.getBone('b') === b && b.getArmature() === a", "true"},
        {"thrown(function () { a.setParentBone(null); })",
         "js_cocos2dx_studio_Armature_setParentBone : Error processing arguments"},
        {"Object.keys(a.boundingBox()).join()", "x,y,width,height"},
        {"thrown(function () { a.boundingBox(1); })",
         "js_cocos2dx_studio_Armature_getBoundingBox : wrong number of arguments: 1, was expecting 0"},
        {"var d = a.getBoneDic(); d.c = 1; [Object.keys(d).join(), Object.keys(a.getBoneDic()).join(),"
         " d !== a.getBoneDic()].join()",
         "b,c,b,true"},
        {"a.getArmatureData()", "null"},
        {"thrown(function () { ccs.BatchNode.create(1); })",
         "js_cocos2dx_studio_BatchNode_create : wrong number of arguments"},
        {"thrown(function () { b.removeFromParent(); })",
         "js_cocos2dx_studio_Bone_removeFromParent : wrong number of arguments: 0, was expecting 1"},
        {"thrown(function () { b.addDisplay({}, 0); })", "Invalid Native Object"},
        {"thrown(function () { b.addDisplay(5, 0); })", "js_cocos2dx_studio_Bone_addDisplay : wrong number of arguments"},
        {"b.getDisplayRenderNode()", "null"},
        {"b.addDisplay(cc.Sprite.create(), 0); b.changeDisplayWithIndex(0, 1);"
         " [b.getDisplayManager().getDecorativeDisplayList().length, b.getDisplayRenderNode() instanceof cc.Sprite,"
         "  b.getDisplayManager().getDecorativeDisplayList() !== b.getDisplayManager().getDecorativeDisplayList(),"
         "  b.getDecorativeDisplayByIndex === undefined].join()",
         "1,true,true,true"},
        {"var dm = b.getDisplayManager(); [typeof dm.containPoint({x: 0, y: 0}), typeof dm.containPoint(0, 0)].join()",
         "boolean,boolean"},
        {"thrown(function () { dm.containPoint(1, 2, 3); })",
         "js_cocos2dx_studio_DisplayManager_containPoint : wrong number of arguments"},
        {"thrown(function () { ccs.DisplayManager.create(5); })",
         "js_cocos2dx_studio_DisplayManager_create : Error processing arguments"},
        {"ccs.Bone.create(5).getName()", "5"},
        {"thrown(function () { ccs.Bone.create({}); })", "js_cocos2dx_studio_Bone_create : wrong number of arguments"},
        {"ccs.DecorativeDisplay.create().getDisplayData()", "null"},
        {"b.getNodeToArmatureTransform().length", "16"},
        {"b.getWorldInfo() instanceof ccs.BaseData", "true"},
    });
}

TEST_F(ArmatureBindings, ThePlayFunctionsAndTheDataManagerTakeTheirDefaults) {
    // The armature is created without animation data, so getMovementCount is 0 and the names
    // played below are unknown to it.
    eval("var anim = ccs.Armature.create().getAnimation(); var m = ccs.ArmatureDataManager.getInstance();");
    // An array must hold the right type throughout: ['a', 1] fails on its second element, while 5,
    // which is no array, fails as an argument. Unknown names and an empty list of indexes throw
    // nothing. In the row that adds x, the last value is null, which join turns into an empty
    // string, hence the trailing comma. The manager is one shared object, so the next row takes x
    // out again; keep the two in this order.
    expectCases({
        {"thrown(function () { anim.play(1, 2, 3, 4); })",
         "js_cocos2dx_studio_ArmatureAnimation_play : wrong number of arguments: 4, was expecting 1"},
        {"thrown(function () { anim.play(); })",
         "js_cocos2dx_studio_ArmatureAnimation_play : wrong number of arguments: 0, was expecting 1"},
        {"thrown(function () { anim.play('none'); anim.playWithNames(['a']); anim.playWithIndexes([]); })",
         "no exception"},
        {"thrown(function () { anim.playWithNames(['a', 1]); })", "not supported type in array"},
        {"thrown(function () { anim.playWithIndexes(5); })",
         "js_cocos2dx_studio_ArmatureAnimation_playWithIndexes : Error processing arguments"},
        {"thrown(function () { anim.playWithIndexes(['x']); })", "not supported type in array"},
        {"thrown(function () { anim.setSpeedScale('fast'); })",
         "js_cocos2dx_studio_ArmatureAnimation_setSpeedScale : Error processing arguments"},
        {"anim.setSpeedScale(2); [anim.getSpeedScale(), anim.getMovementCount()].join()", "2,0"},
        {"thrown(function () { ccs.ArmatureAnimation.create(null); })",
         "js_cocos2dx_studio_ArmatureAnimation_create : Error processing arguments"},
        {"ccs.ArmatureDataManager.getInstance() === m", "true"},
        {"thrown(function () { m.addArmatureFileInfo('a', 'b'); })",
         "js_cocos2dx_studio_ArmatureDataManager_addArmatureFileInfo : wrong number of arguments"},
        {"thrown(function () { m.addArmatureFileInfo({}); })",
         "js_cocos2dx_studio_ArmatureDataManager_addArmatureFileInfo : wrong number of arguments"},
        {"thrown(function () { m.addAnimationData('x'); })",
         "js_cocos2dx_studio_ArmatureDataManager_addAnimationData : wrong number of arguments: 1, was expecting 2"},
        {"m.addAnimationData('x', ccs.AnimationData.create()); var ds = m.getAnimationDatas();"
         " [Object.keys(ds).join(), ds.x instanceof ccs.AnimationData, m.getAnimationData('none')].join()",
         "x,true,"},
        {"m.removeAnimationData('x'); Object.keys(m.getAnimationDatas()).length", "0"},
        {"thrown(function () { m.addArmatureData('x', ccs.BaseData.create()); })",
         "js_cocos2dx_studio_ArmatureDataManager_addArmatureData : Error processing arguments"},
    });
}

TEST_F(ArmatureBindings, DataObjectsAndCollidersReportAsTheirNatives) {
    eval("var base = ccs.BaseData.create(); var det = ccs.ColliderDetector.create();");
    // Colour parts are stored as bytes, so an alpha of 300 keeps 300 - 256 = 44. A matrix takes 16
    // numbers, and 15 are refused with the count found. The identity matrix is accepted, and a
    // detector without bodies still lists none.
    expectCases({
        {"thrown(function () { ccs.BaseData.create(1); })", "js_cocos2dx_studio_BaseData_create : wrong number of arguments"},
        {"base.setColor({r: 255, g: 128, b: 0, a: 300}); var c = base.getColor(); [c.r, c.g, c.b, c.a].join()",
         "255,128,0,44"},
        {"thrown(function () { base.setColor(5); })", "js_cocos2dx_studio_BaseData_setColor : Error processing arguments"},
        {"ccs.AnimationData.create().getMovementCount()", "0"},
        {"ccs.MovementData.create().getMovementBoneData('x')", "null"},
        {"thrown(function () { det.updateTransform([1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15]); })",
         "array length error: 15, was expecting 16"},
        {"det.updateTransform([1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]); det.getColliderBodyList().length", "0"},
        {"thrown(function () { ccs.ColliderDetector.create(5); })",
         "js_cocos2dx_studio_ColliderDetector_create : wrong number of arguments"},
        {"ccs.ColliderDetector.create(ccs.Bone.create()) instanceof ccs.ColliderDetector", "true"},
        {"thrown(function () { det.init(1, 2); })", "js_cocos2dx_studio_ColliderDetector_init : wrong number of arguments"},
    });
}

TEST_F(ArmatureBindings, RecordPropertiesReadAndWriteTheirFields) {
    // Only walk gets a name. run is left without one, so finding it again under run shows that the
    // dictionary goes by the property's key and not by the record's own name.
    eval("var base = ccs.BaseData.create(); var anim = ccs.AnimationData.create();"
         "var walk = ccs.MovementData.create(); walk.name = 'walk'; var run = ccs.MovementData.create();"
         "var contour = ccs.ContourData.create(); var texture = ccs.TextureData.create();");
    // Writes convert to the field's type: integers drop the fraction (3.9 to 3, 12.7 to 12), text
    // is parsed ('12' to 12, 'x' to NaN in a float), 0.5 counts as true, and 1e20, beyond an int,
    // reads back as -2147483648. A container is replaced whole: a bad element throws and leaves
    // the old content, so movementNames is still a,b and movementDataDic still has 2 entries.
    // Assigning null to movementDataDic changes nothing. vertextList differs, as it skips the
    // entry 'bad' and keeps the other 2.
    expectCases({
        {"base.x = 3; var first = base.x; base.x = 3.5; [first, base.x].join()", "3,3.5"},
        {"base.zOrder = 3.9; base.zOrder", "3"},
        {"base.y = 2; base.zOrder = 7; [base.zOrder, base.y].join()", "7,2"},
        {"base.isUseColorInfo = 0.5; base.isUseColorInfo", "true"},
        {"base.zOrder = '12'; base.scaleX = 'x'; [base.zOrder, base.scaleX].join()", "12,NaN"},
        {"base.a = 1e20; base.a", "-2147483648"},
        {"var keys = []; for (var k in base) keys.push(k); keys.indexOf('tweenRotate') >= 0 && keys.indexOf('r') >= 0",
         "true"},
        {"thrown(function () { return ccs.BaseData.prototype.x; })", "js_get_BaseData_x : Invalid native object."},
        {"thrown(function () { ccs.BaseData.prototype.x = 1; })", "js_set_BaseData_x : Invalid native object."},
        {"anim.movementDataDic = {walk: walk, run: run}; var dic = anim.movementDataDic;"
         " [Object.keys(dic).sort().join(), dic.walk === walk, dic.run === run].join()",
         "run,walk,true,true"},
        {"anim.movementDataDic = null; Object.keys(anim.movementDataDic).length", "2"},
        {"thrown(function () { anim.movementDataDic = 5; })",
         "js_set_AnimationData_movementDataDic: the js value is not an object."},
        {"thrown(function () { anim.movementDataDic = {walk: 1}; })",
         "js_set_AnimationData_movementDataDic : Error processing arguments."},
        {"thrown(function () { anim.movementDataDic = {walk: {}}; })",
         "js_set_AnimationData_movementDataDic : Invalid Native Object."},
        {"Object.keys(anim.movementDataDic).length", "2"},
        {"anim.movementNames = ['a', 'b']; anim.movementNames.join()", "a,b"},
        {"thrown(function () { anim.movementNames = ['c', 1]; })", "not supported type in array"},
        {"anim.movementNames.join()", "a,b"},
        {"walk.loop = 0; walk.duration = 12.7; walk.tweenEasing = -1; [walk.loop, walk.duration, walk.tweenEasing].join()",
         "false,12,-1"},
        {"contour.vertextList = [{x: 1, y: 2}, 'bad', {x: 3, y: 4}]; var vs = contour.vertextList;"
         " [vs.length, vs[0].x, vs[0].y, vs[1].x, vs[1].y, vs[0] !== contour.vertextList[0]].join()",
         "2,1,2,3,4,true"},
        {"var c2 = ccs.ContourData.create(); texture.contourDataList = [contour, c2];"
         " var cs = texture.contourDataList; [cs.length, cs[0] === contour, cs[1] === c2].join()",
         "2,true,true"},
        {"thrown(function () { texture.contourDataList = [contour, 5]; })",
         "js_set_TextureData_contourDataList : Error processing arguments"},
        {"thrown(function () { texture.contourDataList = [{}]; })", "Invalid Native Object"},
        {"texture.contourDataList.length", "2"},
        {"texture.name = 42; texture.width = 10; [texture.name, texture.width, texture.pivotX].join()", "42,10,0.5"},
    });
}

TEST_F(ArmatureBindings, TheStudioNativesWithoutWrappersCheckTheirArguments) {
    eval("var frame = ccs.PositionFrame.create(); var am = ccs.ActionManager.getInstance();"
         "var anim = ccs.Armature.create().getAnimation(); var m = ccs.ArmatureDataManager.getInstance();");
    // A null callback is accepted whatever the argument count: null with two more arguments
    // passes, while a function with two more is refused. initWithDictionaryEx needs a native node
    // last, so {} fails there, and text that is not JSON fails as a bad argument. A prototype has
    // the methods of its class but no native behind it, so calls on it must throw.
    expectCases({
        {"frame.setEasingParams([0.25, 1]); frame.getEasingParams().join()", "0.25,1"},
        {"thrown(function () { frame.setEasingParams([1], 2); })", "wrong number of arguments: 2, was expecting 1"},
        {"thrown(function () { frame.getEasingParams(1); })", "wrong number of arguments: 1, was expecting 0"},
        {"thrown(function () { am.initWithDictionaryEx('a', '{}'); })",
         "js_cocos2dx_studio_ActionManagerEx_initWithDictionaryEx : wrong number of arguments: 2, was expecting 3"},
        {"thrown(function () { am.initWithDictionaryEx('a', '{}', {}); })", "Invalid Native Object"},
        {"thrown(function () { am.initWithDictionaryEx('a', 'not json', stage); })",
         "js_cocos2dx_studio_ActionManagerEx_initWithDictionaryEx : Error processing arguments"},
        {"thrown(function () { am.initWithDictionaryEx('a', '{\"actionlist\": []}', stage); })", "no exception"},
        {"thrown(function () { anim.setFrameEventCallFunc(); })", "Invalid number of arguments"},
        {"thrown(function () { anim.setFrameEventCallFunc(function () {}, {}, 3); })", "Invalid number of arguments"},
        {"thrown(function () { anim.setMovementEventCallFunc(null, 1, 2); })", "no exception"},
        {"thrown(function () { ccs.ArmatureAnimation.prototype.setFrameEventCallFunc(null); })",
         "Invalid Native Object"},
        {"thrown(function () { m.addArmatureFileInfoAsync('a', function () {}); })", "Invalid number of arguments"},
        {"thrown(function () { m.addArmatureFileInfoAsync(1, 2, 3, 4); })", "Invalid number of arguments"},
        {"thrown(function () { ccs.ColliderBody.prototype.getCalculatedVertexList(); })", "Invalid Native Object"},
    });
}

TEST_F(ArmatureBindings, ASecondCallbackReleasesTheFirstHolderAndAThrowIsReported) {
    // The stage retains arm, so draining the pool below does not free the armature while anim is
    // in use.
    eval("var arm = ccs.Armature.create(); stage.addChild(arm); var anim = arm.getAnimation(); var calls = [];");
    drainPool();
    const size_t before = roots();
    eval("anim.setFrameEventCallFunc(function () { calls.push('first'); }, {});");
    drainPool();
    const size_t held = roots();
    EXPECT_GT(held, before);
    eval("anim.setFrameEventCallFunc(function () { calls.push('second'); }, {});");
    drainPool();
    // An equal count means that the first holder's roots went when the second's came; a holder
    // left behind would make the count larger.
    EXPECT_EQ(roots(), held);
    // A movement whose events reach a function that throws each time.
    eval("var go = ccs.MovementData.create(); go.name = 'go'; go.duration = 2; go.loop = false;"
         "var data = ccs.AnimationData.create(); data.addMovement(go); anim.setAnimationData(data);"
         "anim.setMovementEventCallFunc(function (a, type, id) {"
         "  calls.push([a === arm, type, id].join()); throw new Error('boom'); });"
         "anim.play('go');");
    // The test drives the native itself, so the number and length of the frames are fixed.
    auto* armature = nativeOf<cocostudio::Armature>("arm");
    ASSERT_NE(armature, nullptr);
    for (int i = 0; i < 3; ++i) armature->update(1.0f / 60);
    {
        // An exception left pending by the callback would surface in whatever script runs next, so
        // the context has to be clear before the eval below.
        JS::RootedObject global(cx, host->getGlobal());
        JSAutoRealm realm(cx, global);
        EXPECT_FALSE(JS_IsExceptionPending(cx));
    }
    // Each call logs whether the armature passed is arm itself, the event type and the movement
    // name. The 2 calls in 3 updates are the start (0) and the completion (1) of go, and the
    // second shows that the throw in the first did not cut the callback off. The frame callback
    // adds nothing, as go has no frame events.
    EXPECT_EQ(eval("calls.join(';')"), "true,0,go;true,1,go");
    eval("anim.setFrameEventCallFunc(null); anim.setMovementEventCallFunc(null);");
    drainPool();
    // Null clears the engine's callbacks; the holders stay with the animation.
    EXPECT_GT(roots(), before);
}

} // namespace
