require("../../script-support/check.js");

function near(name, got, want) {
    var ok = Math.abs(got - want) < 1e-3;
    check(name, ok ? want : got, want);
}

// ---- deterministic stepping: action x times -> node state ----
// Each row runs a fresh action on a fresh node through a manager of its own
// and steps it by the given times (the first step counts no time).
function x(n) { return n.getPositionX(); }
function y(n) { return n.getPositionY(); }
function rotation(n) { return n.getRotation(); }
function red(n) { return n.getColor().r; }
function opacity(n) { return n.getOpacity(); }
function visible(n) { return n.isVisible() ? 1 : 0; }

var stateRows = [
    ["MoveBy", function () { return cc.MoveBy.create(2, { x: 100, y: 40 }); }, [0, 1], x, 50],
    ["MoveTo in 3D", function () { return cc.MoveTo.create(1, { x: 0, y: 0, z: 8 }); }, [0, 0.5],
     function (n) { return n.getPosition3D().z; }, 4],
    ["JumpBy", function () { return cc.JumpBy.create(1, { x: 100, y: 0 }, 50, 1); }, [0, 0.5], y, 50],
    ["RotateBy", function () { return cc.RotateBy.create(1, 90); }, [0, 0.25], rotation, 22.5],
    ["RotateTo", function () { return cc.RotateTo.create(1, 90); }, [0, 0.5], rotation, 45],
    ["ScaleTo", function () { return cc.ScaleTo.create(1, 3); }, [0, 0.5], function (n) { return n.getScaleX(); }, 2],
    ["ScaleBy", function () { return cc.ScaleBy.create(1, 2, 3); }, [0, 1], function (n) { return n.getScaleY(); }, 3],
    ["SkewTo", function () { return cc.SkewTo.create(1, 30, 0); }, [0, 0.5], function (n) { return n.getSkewX(); }, 15],
    ["SkewBy", function () { return cc.SkewBy.create(1, 0, 20); }, [0, 1], function (n) { return n.getSkewY(); }, 20],
    ["TintTo", function () { return cc.TintTo.create(1, 55, 0, 0); }, [0, 0.5], red, 155],
    ["TintBy", function () { return cc.TintBy.create(1, -100, 0, 0); }, [0, 1], red, 155],
    ["FadeTo", function () { return cc.FadeTo.create(1, 55); }, [0, 0.5], opacity, 155],
    ["FadeOut", function () { return cc.FadeOut.create(1); }, [0, 1], opacity, 0],
    ["Blink restores visibility", function () { return cc.Blink.create(1, 3); }, [0, 0.3, 0.8], visible, 1],
    ["Place", function () { return cc.Place.create({ x: 3, y: 4 }); }, [0], y, 4],
    ["Hide", function () { return cc.Hide.create(); }, [0], visible, 0],
    ["DelayTime", function () { return cc.DelayTime.create(1); }, [0, 0.5], x, 0],
    ["Sequence before its boundary",
     function () { return cc.Sequence.create(cc.MoveBy.create(1, { x: 100, y: 0 }), cc.MoveBy.create(1, { x: 0, y: 100 })); },
     [0, 0.5], x, 50],
    ["Sequence past its boundary",
     function () { return cc.Sequence.create([cc.MoveBy.create(1, { x: 100, y: 0 }), cc.MoveBy.create(1, { x: 0, y: 100 })]); },
     [0, 0.5, 0.75], function (n) { return n.getPositionX() * 1000 + n.getPositionY(); }, 100025],
    ["a big step jumps a whole Sequence",
     function () {
         return cc.Sequence.create(cc.MoveBy.create(1, { x: 100, y: 0 }), cc.Place.create({ x: 5, y: 5 }),
                                   cc.RotateBy.create(1, 90));
     },
     [0, 10], function (n) { return n.getPositionX() * 1000 + n.getRotation(); }, 5090],
    ["Spawn", function () { return cc.Spawn.create(cc.MoveBy.create(1, { x: 100, y: 0 }), cc.RotateBy.create(2, 90)); },
     [0, 1.5], function (n) { return n.getPositionX() * 1000 + n.getRotation(); }, 100067.5],
    ["Speed", function () { return cc.Speed.create(cc.MoveBy.create(2, { x: 100, y: 0 }), 2); }, [0, 0.5], x, 50],
    ["_speed", function () { return cc.MoveBy.create(2, { x: 100, y: 0 })._speed(4); }, [0, 0.25], x, 50],
    ["ReverseTime", function () { return cc.ReverseTime.create(cc.MoveBy.create(1, { x: 100, y: 0 })); }, [0, 0.25], x, 75],
    ["Repeat", function () { return cc.Repeat.create(cc.MoveBy.create(1, { x: 10, y: 0 }), 3); }, [0, 2.5], x, 25],
    ["repeat", function () { return cc.MoveBy.create(1, { x: 10, y: 0 }).repeat(2.9); }, [0, 5], x, 20],
    ["two MoveBy add up",
     function () { return cc.Spawn.create(cc.MoveBy.create(1, { x: 10, y: 0 }), cc.MoveBy.create(1, { x: 30, y: 0 })); },
     [0, 0.5], x, 20],
    ["BezierBy", function () { return cc.BezierBy.create(1, [{ x: 0, y: 100 }, { x: 200, y: 100 }, { x: 200, y: 0 }]); },
     [0, 0.5], y, 75],
    ["CatmullRomTo", function () { return cc.CatmullRomTo.create(2, [{ x: 0, y: 0 }, { x: 100, y: 50 }, { x: 200, y: 0 }]); },
     [0, 1], y, 50],
    ["CardinalSplineBy", function () { return cc.CardinalSplineBy.create(1, [{ x: 0, y: 0 }, { x: 60, y: 0 }], 0); },
     [0, 1], x, 60],
    ["easing", function () { return cc.MoveBy.create(1, { x: 100, y: 0 }).easing({ tag: 0, param: 2 }); }, [0, 0.5], x, 25],
];

function runRow(make, steps, target) {
    var manager = new cc.ActionManager();
    var node = target || new cc.Node();
    manager.addAction(make(), node, false);
    steps.forEach(function (dt) { manager.update(dt); });
    return node;
}

stateRows.forEach(function (row) { near(row[0], row[3](runRow(row[1], row[2])), row[4]); });

(function () {
    var other = new cc.Node();
    runRow(function () { return cc.TargetedAction.create(other, cc.MoveBy.create(1, { x: 40, y: 0 })); }, [0, 0.5]);
    near("TargetedAction moves its own node", other.getPositionX(), 20);
    var leader = new cc.Node();
    leader.setPositionX(30);
    leader.setPositionY(40);
    leader.onEnter();
    var first = runRow(function () { return cc.Follow.create(leader); }, [0]).getPositionY();
    leader.setPositionY(90);
    var second = runRow(function () { return cc.Follow.create(leader); }, [0]).getPositionY();
    near("Follow keeps the followed node at the centre", first - second, 50);
    leader.onExit();
})();

(function () {
    var manager = new cc.ActionManager();
    var node = new cc.Node();
    manager.addAction(cc.MoveBy.create(1, { x: 100, y: 0 }).repeatForever(), node, false);
    manager.update(0);
    for (var i = 0; i < 600; ++i) manager.update(1 / 60);
    near("RepeatForever after 600 steps of 1/60", node.getPositionX(), 1000);
})();

// ---- the easing curves through a wrapped MoveBy of 1000 points ----
function halves(inF, outF) { return function (t) { return t < 0.5 ? inF(2 * t) / 2 : outF(2 * t - 1) / 2 + 0.5; }; }
function bounceOut(t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) { t -= 1.5 / 2.75; return 7.5625 * t * t + 0.75; }
    if (t < 2.5 / 2.75) { t -= 2.25 / 2.75; return 7.5625 * t * t + 0.9375; }
    t -= 2.625 / 2.75; return 7.5625 * t * t + 0.984375;
}
function bounceIn(t) { return 1 - bounceOut(1 - t); }
function elasticOut(t) { return t === 0 || t === 1 ? t : Math.pow(2, -10 * t) * Math.sin((t - 0.075) * 2 * Math.PI / 0.3) + 1; }
function elasticIn(t) { return t === 0 || t === 1 ? t : 1 - elasticOut(1 - t); }
function expIn(t) { return t === 0 ? 0 : Math.pow(2, 10 * (t - 1)); }
function expOut(t) { return t === 1 ? 1 : 1 - Math.pow(2, -10 * t); }
function backIn(k) { return function (t) { return t * t * ((k + 1) * t - k); }; }
function backOut(k) { return function (t) { return 1 - backIn(k)(1 - t); }; }
function powIn(p) { return function (t) { return Math.pow(t, p); }; }
function powOut(p) { return function (t) { return 1 - Math.pow(1 - t, p); }; }
function circIn(t) { return 1 - Math.sqrt(1 - t * t); }
function circOut(t) { return Math.sqrt(1 - (t - 1) * (t - 1)); }
function sineIn(t) { return 1 - Math.cos(t * Math.PI / 2); }
function sineOut(t) { return Math.sin(t * Math.PI / 2); }

var curves = [
    ["EaseIn", function (a) { return cc.EaseIn.create(a, 3); }, powIn(3)],
    ["EaseOut", function (a) { return cc.EaseOut.create(a, 3); }, powIn(1 / 3)],
    ["EaseInOut", function (a) { return cc.EaseInOut.create(a, 3); }, halves(powIn(3), powOut(3))],
    ["EaseExponentialIn", cc.EaseExponentialIn.create, expIn],
    ["EaseExponentialOut", cc.EaseExponentialOut.create, expOut],
    ["EaseExponentialInOut", cc.EaseExponentialInOut.create, halves(expIn, expOut)],
    ["EaseSineIn", cc.EaseSineIn.create, sineIn],
    ["EaseSineOut", cc.EaseSineOut.create, sineOut],
    ["EaseSineInOut", cc.EaseSineInOut.create, function (t) { return (1 - Math.cos(Math.PI * t)) / 2; }],
    ["EaseElasticIn", cc.EaseElasticIn.create, elasticIn],
    ["EaseElasticOut", cc.EaseElasticOut.create, elasticOut],
    ["EaseElasticInOut", cc.EaseElasticInOut.create, halves(elasticIn, elasticOut)],
    ["EaseBounceIn", cc.EaseBounceIn.create, bounceIn],
    ["EaseBounceOut", cc.EaseBounceOut.create, bounceOut],
    ["EaseBounceInOut", cc.EaseBounceInOut.create, halves(bounceIn, bounceOut)],
    ["EaseBackIn", cc.EaseBackIn.create, backIn(1.70158)],
    ["EaseBackOut", cc.EaseBackOut.create, backOut(1.70158)],
    ["EaseBackInOut", cc.EaseBackInOut.create, halves(backIn(1.70158 * 1.525), backOut(1.70158 * 1.525))],
    ["EaseQuadraticActionIn", cc.EaseQuadraticActionIn.create, powIn(2)],
    ["EaseQuadraticActionOut", cc.EaseQuadraticActionOut.create, powOut(2)],
    ["EaseQuadraticActionInOut", cc.EaseQuadraticActionInOut.create, halves(powIn(2), powOut(2))],
    ["EaseQuarticActionIn", cc.EaseQuarticActionIn.create, powIn(4)],
    ["EaseQuarticActionOut", cc.EaseQuarticActionOut.create, powOut(4)],
    ["EaseQuarticActionInOut", cc.EaseQuarticActionInOut.create, halves(powIn(4), powOut(4))],
    ["EaseQuinticActionIn", cc.EaseQuinticActionIn.create, powIn(5)],
    ["EaseQuinticActionOut", cc.EaseQuinticActionOut.create, powOut(5)],
    ["EaseQuinticActionInOut", cc.EaseQuinticActionInOut.create, halves(powIn(5), powOut(5))],
    ["EaseCircleActionIn", cc.EaseCircleActionIn.create, circIn],
    ["EaseCircleActionOut", cc.EaseCircleActionOut.create, circOut],
    ["EaseCircleActionInOut", cc.EaseCircleActionInOut.create, halves(circIn, circOut)],
    ["EaseCubicActionIn", cc.EaseCubicActionIn.create, powIn(3)],
    ["EaseCubicActionOut", cc.EaseCubicActionOut.create, powOut(3)],
    ["EaseCubicActionInOut", cc.EaseCubicActionInOut.create, halves(powIn(3), powOut(3))],
    ["EaseBezierAction", function (a) { var e = cc.EaseBezierAction.create(a); e.setBezierParamer(0, 0.2, 0.9, 1); return e; },
     function (t) { return 3 * t * (1 - t) * (1 - t) * 0.2 + 3 * t * t * (1 - t) * 0.9 + t * t * t; }],
];

curves.forEach(function (curve) {
    var worst = 0;
    [0, 0.25, 0.5, 0.75, 1].forEach(function (t) {
        var node = new cc.Node();
        var eased = curve[1](cc.MoveBy.create(1, { x: 1000, y: 0 }));
        eased.startWithTarget(node);
        eased.update(t);
        worst = Math.max(worst, Math.abs(node.getPositionX() / 1000 - curve[2](t)));
    });
    check(curve[0] + " against its closed form", worst < 1e-5, true);
});

// ---- a node's own actions: a Sequence, off stage and on ----
(function () {
    var manager = new cc.ActionManager();
    var node = new cc.Node();
    node.setActionManager(manager);
    var sequence = cc.Sequence.create(cc.MoveBy.create(1, { x: 60, y: 0 }), cc.Place.create({ x: 5, y: 7 }),
                                      cc.RotateBy.create(1, 90));
    check("runAction returns the action", node.runAction(sequence), sequence);
    manager.update(0);
    manager.update(0.5);
    check("off stage nothing moves", node.getPositionX(), 0);
    node.onEnter();
    var frames = [];
    [0, 0.5, 0.5, 0.5, 0.5].forEach(function (dt) {
        manager.update(dt);
        frames.push(node.getPositionX() + "/" + node.getPositionY() + "/" + node.getRotation());
    });
    check("the sequence frame by frame", frames.join(" "), "0/0/0 30/0/0 5/7/0 5/7/45 5/7/90");
    check("a finished sequence leaves the node", node.getNumberOfRunningActions(), 0);
    node.runAction(cc.MoveBy.create(1, { x: 10, y: 0 }));
    node.onExit();
    manager.update(0);
    manager.update(1);
    check("paused while off stage", node.getNumberOfRunningActions(), 1);
    node.onEnter();
    manager.update(0);
    manager.update(1);
    check("resumed on stage", node.getPositionX(), 15);
    node.onExit();
})();

// ---- the telling rows of the wrappers ----
var move = cc.MoveBy.create(1, { x: 1, y: 2 });
var wrongCount = "js_cocos2dx_MoveTo_create : wrong number of arguments";
[["q", { x: 1, y: 1 }], [1], [1, 5]].forEach(function (a, i) {
    checkThrows("MoveTo.create refuses form " + i, function () { cc.MoveTo.create.apply(null, a); }, wrongCount);
});
check("MoveBy with a non-numeric z is two-dimensional", cc.MoveBy.create(2, { x: 10, y: 20, z: "q" }) instanceof cc.MoveBy, true);
checkThrows("clone with an argument", function () { move.clone(1); },
             "js_cocos2dx_Action_clone : wrong number of arguments: 1, was expecting 0");
check("a clone has its class", move.clone() instanceof cc.MoveBy, true);
check("getActionByTag finds nothing", new cc.ActionManager().getActionByTag(1, new cc.Node()), null);
check("pauseAllRunningActions with nothing running", new cc.ActionManager().pauseAllRunningActions().length, 0);
checkThrows("resumeTargets with a number", function () { new cc.ActionManager().resumeTargets(5); },
             "js_cocos2dx_ActionManager_resumeTargets : Error processing arguments");
checkThrows("setTarget with a number", function () { move.setTarget(5); },
             "js_cocos2dx_Action_setTarget : Error processing arguments");
var targetNode = new cc.Node();
move.setTarget(targetNode);
check("getTarget", move.getTarget(), targetNode);
[[300, 44], [256, 0], [-1, 255], [127.9, 127]].forEach(function (c) {
    var fade = cc.FadeTo.create(0, c[0]);
    var node = runRow(function () { return fade; }, [0]);
    check("FadeTo opacity " + c[0], node.getOpacity(), c[1]);
});
checkThrows("FadeTo with NaN", function () { cc.FadeTo.create(1, NaN); }, "js_cocos2dx_FadeTo_create : Error processing arguments");
checkThrows("JumpBy.create with three", function () { cc.JumpBy.create(1, { x: 0, y: 0 }, 1); },
             "js_cocos2dx_JumpBy_create : wrong number of arguments");
checkThrows("JumpBy.initWithDuration with three", function () { new cc.JumpBy().initWithDuration(1, { x: 0, y: 0 }, 1); },
             "js_cocos2dx_JumpBy_initWithDuration : wrong number of arguments: 3, was expecting 4");
check("getPoints", cc.CatmullRomTo.create(1, [{ x: 0, y: 0 }, { x: 1, y: 1 }]).getPoints(), null);
checkThrows("setReverseAction with null", function () { cc.FadeIn.create(1).setReverseAction(null); },
             "js_cocos2dx_FadeIn_setReverseAction : Error processing arguments");
checkThrows("setReverseAction with a plain object", function () { cc.FadeIn.create(1).setReverseAction({}); },
             "Invalid Native Object");
checkThrows("Follow.create with three", function () { cc.Follow.create(new cc.Node(), {}, 1); },
             "js_cocos2dx_Follow_create : wrong number of arguments");
checkThrows("Follow.initWithTarget with none", function () { new cc.Follow().initWithTarget(); },
             "js_cocos2dx_Follow_initWithTarget : wrong number of arguments: 0, was expecting 1");
checkThrows("ActionTween outside initializing", function () { new cc.ActionTween(); },
             "Constructor for the requested class is not available, please refer to the API reference.");
checkThrows("execute with one argument", function () { new cc.CallFunc().execute(1); },
             "js_cocos2dx_CallFunc_execute : wrong number of arguments: 1, was expecting 0");
check("CallFunc runs through _CallFunc", new cc.CallFunc() instanceof cc._CallFunc, true);

// easing classes
checkThrows("EaseIn with an inner action only", function () { cc.EaseIn.create(move); }, "js_cocos2dx_EaseIn_create : wrong number of arguments");
check("EaseIn with a string rate", cc.EaseIn.create(move, "2").getRate(), 2);
checkThrows("EaseSineIn with null", function () { cc.EaseSineIn.create(null); }, "js_cocos2dx_EaseSineIn_create : Error processing arguments");
checkThrows("EaseSineIn with a plain object", function () { cc.EaseSineIn.create({}); }, "Invalid Native Object");
checkThrows("EaseElasticOut with a bad period", function () { cc.EaseElasticOut.create(move, "x"); },
             "js_cocos2dx_EaseElasticOut_create : wrong number of arguments");
check("EaseElasticOut with a period", cc.EaseElasticOut.create(move, 0.5).getPeriod(), 0.5);
checkThrows("EaseElasticOut with a number", function () { cc.EaseElasticOut.create(5); },
             "js_cocos2dx_EaseElasticOut_create : wrong number of arguments");
checkThrows("initWithAction on an EaseIn with one", function () { new cc.EaseIn().initWithAction(move); },
             "js_cocos2dx_EaseRateAction_initWithAction : wrong number of arguments: 1, was expecting 2");
var elastic = new cc.EaseElasticIn();
elastic.initWithAction(move);
check("EaseElastic.initWithAction defaults the period", elastic.getPeriod(), Math.fround(0.3));
checkThrows("EaseElastic.initWithAction with none", function () { elastic.initWithAction(); },
             "js_cocos2dx_EaseElastic_initWithAction : wrong number of arguments: 0, was expecting 1");
check("new on EaseBounceIn", new cc.EaseBounceIn() instanceof cc.EaseBounce, true);
check("getInnerAction gives the inner's object", cc.EaseSineIn.create(move).getInnerAction(), move);
var rated = cc.EaseIn.create(move, 1);
rated.setRate(0.1);
check("setRate keeps a single", rated.getRate(), 0.10000000149011612);
checkThrows("setBezierParamer with three", function () { cc.EaseBezierAction.create(move).setBezierParamer(1, 2, 3); },
             "js_cocos2dx_EaseBezierAction_setBezierParamer : wrong number of arguments: 3, was expecting 4");

// composite actions
checkThrows("Repeat.create with a number", function () { cc.Repeat.create(5, 2); }, "js_cocos2dx_Repeat_create : Error processing arguments");
checkThrows("Repeat.create with a plain object", function () { cc.Repeat.create({}, 2); }, "Invalid Native Object");
checkThrows("Repeat.create with three", function () { cc.Repeat.create(move, 2, 3); }, "js_cocos2dx_Repeat_create : wrong number of arguments");
check("initWithTwoActions", new cc.Sequence().initWithTwoActions(cc.DelayTime.create(1), cc.DelayTime.create(1)), true);
checkThrows("initWithTwoActions with a number", function () { new cc.Sequence().initWithTwoActions(move, 5); },
             "js_cocos2dx_Sequence_initWithTwoActions : Error processing arguments");
checkThrows("initWithTwoActions with one", function () { new cc.Sequence().initWithTwoActions(move); },
             "js_cocos2dx_Sequence_initWithTwoActions : wrong number of arguments: 1, was expecting 2");
var speed = cc.Speed.create(cc.DelayTime.create(1), 1);
speed._setSpeed(2);
check("_getSpeed", speed._getSpeed(), 2);
check("Speed has no getSpeed", speed.getSpeed, undefined);
checkThrows("_setSpeed with text", function () { speed._setSpeed("x"); }, "js_cocos2dx_Speed_setSpeed : Error processing arguments");
check("a RepeatForever made by its constructor has no inner action", new cc.RepeatForever().getInnerAction(), null);
checkThrows("getForcedTarget with one", function () { new cc.TargetedAction().getForcedTarget(1); },
             "js_cocos2dx_TargetedAction_getForcedTarget : wrong number of arguments");
checkThrows("getInnerAction with one", function () { new cc.RepeatForever().getInnerAction(1); },
             "js_cocos2dx_RepeatForever_getInnerAction : wrong number of arguments: 1, was expecting 0");

// transforms and tints
checkThrows("RotateTo.initWithDuration with a number", function () { new cc.RotateTo().initWithDuration(1, 90); },
             "js_cocos2dx_RotateTo_initWithDuration : wrong number of arguments");
check("RotateBy.initWithDuration with a number", new cc.RotateBy().initWithDuration(1, 90), true);
checkThrows("RotateBy.create with a point without z", function () { cc.RotateBy.create(1, { x: 1, y: 2 }); },
             "js_cocos2dx_RotateBy_create : wrong number of arguments");
checkThrows("ScaleTo.create with one", function () { cc.ScaleTo.create(1); }, "js_cocos2dx_ScaleTo_create : wrong number of arguments");
check("initWithDuration on a ScaleBy", new cc.ScaleBy().initWithDuration(1, 2), true);
checkThrows("SkewBy.create with two", function () { cc.SkewBy.create(1, 2); }, "js_cocos2dx_SkewBy_create : wrong number of arguments");
checkThrows("SkewBy.create with text", function () { cc.SkewBy.create(1, "a", 3); }, "js_cocos2dx_SkewBy_create : Error processing arguments");
near("TintTo with 300 keeps 44", red(runRow(function () { return cc.TintTo.create(0, 300, 0, 0); }, [0])), 44);
checkThrows("TintTo.create with three", function () { cc.TintTo.create(1, 2, 3); }, "js_cocos2dx_TintTo_create : wrong number of arguments");
near("TintBy with 70000 keeps its low 16 bits", runRow(function () { return cc.TintBy.create(0, 0, 70000 - 65536 * 0, 0); }, [0]).getColor().g, 255);

// cameras
(function cameras() {
    var node = new cc.Node();
    node.setContentSize(100, 100);
    node.setAnchorPoint(0.5, 0.5);
    node.setPosition(200, 300);
    runRow(function () { return cc.OrbitCamera.create(1, 1, 0, 0, 90, 0, 0); }, [0, 0.5], node);
    var t = node.getNodeToParentTransform();
    near("OrbitCamera halfway over the zenith folds x", t.a, Math.cos(Math.PI / 4));
    near("and moves the fold to the anchor", t.tx, 200 - 50 * Math.cos(Math.PI / 4));
    near("and keeps y", t.d + t.ty / 1000, 1.25);
    var camera = new cc.ActionCamera();
    camera.setEye(1, 2, 3);
    var eye = camera.getEye();
    eye.x = 7;
    check("getEye gives a fresh object", JSON.stringify(camera.getEye()), JSON.stringify({ x: 1, y: 2, z: 3 }));
    camera.setEye({ x: 4, y: 5, z: 6 });
    check("setEye with a point", camera.getEye().z, 6);
    camera.setCenter({ x: 0, y: 1, z: 0 });
    camera.setUp({ x: 1, y: 0, z: 0 });
    check("setCenter and setUp", camera.getCenter().y + camera.getUp().x, 2);
    var eyeCount = "js_cocos2dx_ActionCamera_setEye : wrong number of arguments";
    checkThrows("setEye with two", function () { camera.setEye(1, 2); }, eyeCount);
    checkThrows("setEye without z", function () { camera.setEye({ x: 1, y: 2 }); }, eyeCount);
    var orbit = cc.OrbitCamera.create(1, 1, 0, 0, 90, 0, 0);
    check("OrbitCamera is an ActionCamera", orbit instanceof cc.ActionCamera, true);
    check("initWithDuration", new cc.OrbitCamera().initWithDuration(1, 1, 0, 0, 90, 0, 0), true);
    checkThrows("sphericalRadius never runs", function () { orbit.sphericalRadius(1, 2, 3); },
                 "js_cocos2dx_OrbitCamera_sphericalRadius : Error processing arguments");
    checkThrows("sphericalRadius with two", function () { orbit.sphericalRadius(1, 2); },
                 "js_cocos2dx_OrbitCamera_sphericalRadius : wrong number of arguments: 2, was expecting 3");
    checkThrows("OrbitCamera.create with six", function () { cc.OrbitCamera.create(1, 1, 0, 0, 90, 0); },
                 "js_cocos2dx_OrbitCamera_create : wrong number of arguments");
    var sub = new cc.ActionCamera();
    sub.ctor();
    check("ActionCamera has ctor", sub.getUp().y, 1);
})();

// ---- the hand-written natives ----
checkThrows("Sequence.create with none", function () { cc.Sequence.create(); }, "wrong number of arguments");
checkThrows("Sequence.create ending in null", function () { cc.Sequence.create(move, null); }, "Invalid Native Object");
check("Sequence.create skips what is no action in an array",
      cc.Sequence.create([cc.DelayTime.create(1), null, cc.DelayTime.create(2)]).getDuration(), 3);
check("Sequence.create gives a Sequence", cc.Sequence.create(move, move.clone()) instanceof cc.Sequence, true);
checkThrows("Spawn.create with 5", function () { cc.Spawn.create(5); }, "Invalid Native Object");
var plain = cc.DelayTime.create(1);
check("easing with nothing", plain.easing(), plain);
checkThrows("easing a rate without its parameter", function () { plain.easing({ tag: 0 }); },
             "js_cocos2dx_ActionInterval_easing : Invalid action: At least one action was expecting parameter");
check("easing skips what it does not know", cc.DelayTime.create(1).easing({ tag: 40 }, 5, { tag: 18, param: 1 }) instanceof cc.DelayTime, true);
check("repeatForever gives this", plain.repeatForever(), plain);
var repeated = cc.DelayTime.create(1);
checkThrows("repeat 0", function () { repeated.repeat(0); }, "js_cocos2dx_ActionInterval_repeat : Repeat times must be greater than 0");
check("repeat 2.9 repeats twice", repeated.repeat(2.9).getDuration(), 2);
checkThrows("_speed -1", function () { cc.DelayTime.create(1)._speed(-1); }, "js_cocos2dx_ActionInterval_speed : Speed must not be negative");
var sped = cc.DelayTime.create(1)._speed(2);
checkThrows("repeat after _speed", function () { sped.repeat(2); }, "js_cocos2dx_ActionInterval_repeat : Invalid Native Object");
checkThrows("BezierTo.create with three", function () { cc.BezierTo.create(1, [], 3); }, "wrong number of arguments: 3, was expecting 2");
checkThrows("CatmullRomTo.create with a number in its points", function () { cc.CatmullRomTo.create(1, [{ x: 0, y: 0 }, 5]); },
             "Error processing arguments");
check("initWithDuration on a CatmullRomBy", cc.CatmullRomBy.create(2, [{ x: 0, y: 0 }, { x: 5, y: 5 }]).initWithDuration(1, [{ x: 0, y: 0 }, { x: 1, y: 1 }]), true);
checkThrows("a CatmullRomBy is made only by create", function () { new cc.CatmullRomBy(); },
             "Constructor for the requested class is not available, please refer to the API reference.");
check("initWithDuration on a CardinalSplineBy", new cc.CardinalSplineBy().initWithDuration(1, [{ x: 0, y: 0 }, { x: 1, y: 1 }], 0.5), true);
check("a spline refuses one point", new cc.CardinalSplineTo().initWithDuration(1, [{ x: 0, y: 0 }], 0.5), false);
var sparse = [];
sparse.length = 4294967295;
checkThrows("a sparse point list is refused before any allocation", function () { cc.CatmullRomTo.create(1, sparse); },
             "allocation size overflow");

// ---- hostile ----
(function () {
    var manager = new cc.ActionManager();
    var node = new cc.Node();
    node.setActionManager(manager);
    node.onEnter();
    ["Sequence", "Spawn", "Repeat", "RepeatForever", "ReverseTime", "Speed", "TargetedAction", "Follow",
     "MoveBy", "MoveTo", "JumpBy", "BezierTo", "CardinalSplineTo", "CardinalSplineBy", "Blink", "FadeIn", "TintTo",
     "RotateTo", "ScaleBy", "SkewBy", "EaseSineIn", "EaseIn", "EaseElasticOut", "EaseBezierAction", "Place",
     "CallFunc", "_CallFunc", "DelayTime", "Animate", "ActionCamera", "OrbitCamera"].forEach(function (name) {
        node.runAction(new cc[name]());
    });
    manager.update(0);
    manager.update(1);
    check("an uninitialised action runs as finished", node.getNumberOfRunningActions(), 0);
    var unmanaged = cc.MoveBy.create(1, { x: 5, y: 0 });
    unmanaged.startWithTarget(new cc.Node());
    unmanaged.step(0);
    unmanaged.step(0.5);
    check("an unmanaged action keeps going", unmanaged.isDone(), false);

    var parent = new cc.Node();
    var child = new cc.Node();
    parent.addChild(child);
    child.setActionManager(manager);
    child.onEnter();
    var seen = [];
    child.runAction(cc.Sequence.create(cc.CallFunc.create(function (n) { seen.push(n === child); n.removeFromParent(); }),
                                       cc.MoveBy.create(1, { x: 5, y: 0 })));
    manager.update(0);
    manager.update(0.5);
    check("a CallFunc removes its node mid-Sequence", seen.join() + parent.getChildrenCount() + child.getNumberOfRunningActions(), "true00");

    var extra = [];
    var self = {};
    node.runAction(cc.Sequence.create(cc.CallFunc.create(function (n, more) { extra.push(this === self, more); n.stopAllActions(); }, self, 42),
                                      cc.MoveBy.create(1, { x: 5, y: 0 })));
    node.runAction(cc.MoveBy.create(1, { x: 0, y: 5 }));
    manager.update(0);
    manager.update(0.5);
    check("stopAllActions inside an action", extra.join() + "/" + node.getNumberOfRunningActions() + "/" + node.getPositionY(), "true,42/0/0");
    checkThrows("CallFunc.create with none", function () { cc.CallFunc.create(); }, "Invalid number of arguments");
    node.onExit();
})();

(function flips() {
    var manager = new cc.ActionManager();
    var sprite = new cc.Sprite();
    manager.addAction(cc.Sequence.create(cc.FlipX.create(true), cc.FlipY.create(true)), sprite, false);
    manager.update(0);
    check("the flip actions mirror a sprite", sprite.isFlippedX() + "/" + sprite.isFlippedY(), "true/true");
    var node = new cc.Node();
    manager.addAction(cc.FlipX.create(true), node, false);
    manager.update(0);
    check("and leave a plain node alone", node.getNumberOfRunningActions(), 0);
})();

(function directorManager() {
    var director = cc.Director.getInstance();
    var own = director.getActionManager();
    check("the director has a manager", own instanceof cc.ActionManager, true);
    var other = new cc.ActionManager();
    director.setActionManager(other);
    check("the director takes another manager", director.getActionManager() === other, true);
    director.setActionManager(own);
    check("and its own again", director.getActionManager() === own, true);
})();

summary("action bindings");
