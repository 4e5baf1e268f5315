require("../../script-support/check.js");
require("../frames.js");

// Actions that hold actions, nested by scripts past the nesting limit in
// every holding kind the tables publish (and through the wrapping
// functions): each stops at the limit (create gives null, a wrapping
// function throws), no action holds itself, and the chains run on nodes,
// stop, and are collected once dropped.
var LIMIT = 1000;
var ATTEMPTS = LIMIT + 3;
var scene = greyScene();
var forced = new cc.Node();
scene.addChild(forced);

// Long enough to run for the whole test.
function leaf() { return cc.MoveBy.create(1000, {x: 1, y: 0}); }
function delay() { return cc.DelayTime.create(1000); }

// The easing kinds: every "Ease" class with a create; the ones with a rate
// or a period take one.
function easeKinds() {
    return Object.getOwnPropertyNames(cc).sort().filter(function (name) {
        var value = cc[name];
        return /^Ease/.test(name) && typeof value === "function" && typeof value.create === "function";
    }).map(function (name) {
        var made;
        return {name: name, wrap: function (inner) {
            try {
                return cc[name].create(inner);
            } catch (e) {
                return thrown(function () { made = cc[name].create(inner, 2); }) === "no exception" ? made : null;
            }
        }};
    });
}

// Each kind makes an action around `inner`, or null when it refuses.
var kinds = [
    {name: "Sequence", wrap: function (inner) { return cc.Sequence.create(inner, delay()); }},
    {name: "Sequence second", wrap: function (inner) { return cc.Sequence.create([delay(), inner]); }},
    {name: "Spawn", wrap: function (inner) { return cc.Spawn.create(inner, delay()); }},
    {name: "Repeat", wrap: function (inner) { return cc.Repeat.create(inner, 2); }},
    {name: "RepeatForever", wrap: function (inner) { return cc.RepeatForever.create(inner); }},
    {name: "ReverseTime", wrap: function (inner) { return cc.ReverseTime.create(inner); }},
    {name: "TargetedAction", wrap: function (inner) { return cc.TargetedAction.create(forced, inner); }},
    // A fade in holding one: its reverse is a copy of that one, else a fade out.
    {name: "FadeIn's reverse action", leaf: function () { return cc.FadeIn.create(1000); }, wrap: function (inner) {
        var fade = cc.FadeIn.create(1000);
        fade.setReverseAction(inner);
        return fade.reverse() instanceof cc.FadeIn ? fade : null;
    }},
].concat(easeKinds());

// Grown from a leaf as far as the kind takes it.
function grow(kind) {
    var top = (kind.leaf || leaf)();
    var taken = 0;
    for (var i = 0; i < ATTEMPTS; i++) {
        var next = kind.wrap(top);
        if (!next) continue;
        top = next;
        taken++;
    }
    return {top: top, taken: taken};
}

// The wrapping functions turn the object itself into the action around it,
// and throw past the limit.
var wrappers = [
    {name: "repeat", call: function (action) { action.repeat(2); }},
    {name: "repeatForever", call: function (action) { action.repeatForever(); }},
    {name: "easing", call: function (action) { action.easing({tag: 3}); }},
];
var NOT_WRAPPED = " : actions nest at most 1000 levels deep; the action is not wrapped";
function growByWrapping(wrapper) {
    var action = leaf();
    var taken = 0, refused = "";
    for (var i = 0; i < ATTEMPTS; i++) {
        var message = thrown(function () { wrapper.call(action); });
        if (message === "no exception") taken++;
        else refused = message;
    }
    return {top: action, taken: taken, refused: refused};
}

var runners = [];
function runOnNode(name, action) {
    var node = new cc.Node();
    scene.addChild(node);
    node.runAction(action);
    runners.push({name: name, node: node});
}

kinds.forEach(function (kind) {
    var chain = grow(kind);
    check(kind.name + ": the chain stops at the limit", chain.taken, LIMIT - 1);
    runOnNode(kind.name, chain.top);
});
wrappers.forEach(function (wrapper) {
    var chain = growByWrapping(wrapper);
    check(wrapper.name + ": the chain stops at the limit", chain.taken, LIMIT - 1);
    check(wrapper.name + ": past it the call throws", chain.refused, "js_cocos2dx_ActionInterval_" + wrapper.name + NOT_WRAPPED);
    runOnNode(wrapper.name, chain.top);
});

// A speed sits on top: over a chain at the limit it is refused.
var full = grow(kinds[3]).top;
check("Speed over a chain at the limit is refused", cc.Speed.create(full, 2), null);
checkThrows("_speed over a chain at the limit throws", function () { full._speed(2); },
            "js_cocos2dx_ActionInterval_speed" + NOT_WRAPPED);

// No action holds itself, directly or through what it holds.
var forever = cc.RepeatForever.create(leaf());
forever.setInnerAction(forever);
check("a repeat forever does not hold itself", forever.getInnerAction() !== forever, true);
var repeat = cc.Repeat.create(leaf(), 2);
var around = cc.Sequence.create(cc.EaseIn.create(repeat, 2), delay());
repeat.setInnerAction(around);
check("a repeat does not hold what holds it", repeat.getInnerAction() !== around, true);
var sequence = cc.Sequence.create(leaf(), delay());
check("a sequence does not hold itself", sequence.initWithTwoActions(sequence, leaf()), false);
var fade = cc.FadeIn.create(1);
fade.setReverseAction(fade);
check("a fade does not hold itself", fade.reverse() instanceof cc.FadeOut, true);
// What they hold is as it was, and runs.
runOnNode("the repeat forever", forever);
runOnNode("the sequence around the repeat", around);
runOnNode("the sequence", sequence);

atFrames({
    4: function () {
        runners.forEach(function (runner) {
            check(runner.name + ": the chain runs", runner.node.getNumberOfRunningActions(), 1);
            runner.node.stopAllActions();
            runner.node.removeFromParent();
        });
        runners = null;
        full = forever = repeat = around = sequence = fade = null;
        forceGC();
    },
    6: function () {
        summary("deep actions");
        log("after the attack");
    },
});
