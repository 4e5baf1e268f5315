require("../../script-support/check.js");

// The "cc" classes as a script meets them: construction, "ctor", the class
// chains, and every engine callback that a script function can be, each
// called by the engine. Then the environment restarts and all of it runs
// again, with a callback of the ended environment still queued.

var scene = new cc.Scene();
cc.Director.getInstance().runWithScene(scene);

function className(value) {
    if (value === null) return "null";
    if (typeof value !== "object") return typeof value;
    var prototype = Object.getPrototypeOf(value);
    return prototype && prototype.constructor ? prototype.constructor.name : "?";
}

function chainOf(object) {
    var names = [];
    for (var p = Object.getPrototypeOf(object); p; p = Object.getPrototypeOf(p)) names.push(p.constructor.name);
    return names.join(",");
}

// ---- construction ----
checkThrows("new cc.ActionTween outside the initialising mode", function () { new cc.ActionTween(); },
            "Constructor for the requested class is not available, please refer to the API reference.");
var constructed = [
    ["CallFunc makes a CallFuncN", function () { return className(new cc.CallFunc().clone()); }, "CallFunc"],
    ["_CallFunc makes a CallFunc", function () { return className(new cc._CallFunc().clone()); }, "_CallFunc"],
    ["ParticleSystem makes the quad system",
     function () { return thrown(function () { new cc.ParticleSystem().setDisplayFrame(null); }); },
     "js_cocos2dx_ParticleSystemQuad_setDisplayFrame : Error processing arguments"],
    ["the quad's inherited ctor makes a plain system, which the quad's functions refuse",
     function () {
         var made = Object.create(cc.ParticleSystem.prototype);
         made.ctor();
         return thrown(function () { made.setDisplayFrame(null); });
     },
     "js_cocos2dx_ParticleSystemQuad_setDisplayFrame : Invalid Native Object"],
    ["Hide keeps __nativeObj", function () { return cc.Hide.prototype.hasOwnProperty("__nativeObj"); }, true],
    ["and inherits", function () { return className(cc.Hide.create().clone()); }, "Hide"],
    ["the chain of ParticleExplosion", function () { return chainOf(new cc.ParticleExplosion()); },
     "ParticleExplosion,ParticleSystem,ParticleSystem,Node,Object"],
    ["LabelTTF is no Label", function () { return new cc.LabelTTF() instanceof cc.Label; }, false],
];
constructed.forEach(function (row) { check(row[0], row[1](), row[2]); });

// ---- ctor ----
var plain = {};
check("ctor of Node on a plain object returns undefined", cc.Node.prototype.ctor.call(plain), undefined);
cc.Node.prototype.setTag.call(plain, 12);
check("Node functions reach its native", cc.Node.prototype.getTag.call(plain), 12);
var tinted = Object.create(cc.NodeRGBA.prototype);
tinted.ctor();
check("ctor of NodeRGBA gives a node", tinted.getTag(), -1);

var Sub = function () {};
Sub.prototype = Object.create(cc.Node.prototype);
var ctorCalls = [];
Sub.prototype._ctor = function () { ctorCalls.push(Array.prototype.join.call(arguments, "+")); };
var sub = new Sub();
sub.ctor(1, "a");
check("_ctor is called once with the same arguments", ctorCalls.join("|"), "1+a");
sub.setTag(7);
var holder = new cc.Node();
holder.addChild(sub);
sub.ctor();
check("a second ctor gives a new native", sub.getTag(), -1);
var back = holder.getChildren()[0];
check("the old native, still a child, comes back as another object", back !== sub && back.getTag(), 7);
checkThrows("ctor with 5 as this", function () { cc.Node.prototype.ctor.call(5); },
            "js_cocos2dx_Node_ctor : Invalid Native Object");

// ---- the engine's callbacks ----
var texture = cc.Director.getInstance().getTextureCache().addImage("white.png");
var dispatcher = cc.Director.getInstance().getEventDispatcher();
var scheduler = cc.Director.getInstance().getScheduler();

function glState() {
    var program = new cc.GLProgram();
    program.initWithString("attribute vec4 a_position; void main() { gl_Position = CC_MVPMatrix * a_position; }",
                           "precision mediump float; uniform float u_value; void main() { gl_FragColor = vec4(u_value); }");
    program.link();
    var state = cc.GLProgramState.create(program);
    state.program = program;
    return state;
}

function menuSite(make) {
    return function (callback) {
        var item = make(callback);
        item.activate();
        return { self: item, args: [item], classes: className(item) };
    };
}

// Each row installs `callback` where the engine keeps it, makes the engine
// call it once, and names the this object and the arguments it should see.
var sites = [
    ["Node.setOnEnterCallback", function (callback) {
        var node = new cc.Node();
        node.setOnEnterCallback(callback);
        node.onEnter();
        return { self: node, args: [], classes: "" };
    }],
    ["Node.setOnExitCallback", function (callback) {
        var node = new cc.Node();
        node.setOnExitCallback(callback);
        node.onExit();
        return { self: node, args: [], classes: "" };
    }],
    ["Node.setonEnterTransitionDidFinishCallback", function (callback) {
        var node = new cc.Node();
        node.setonEnterTransitionDidFinishCallback(callback);
        node.onEnterTransitionDidFinish();
        return { self: node, args: [], classes: "" };
    }],
    ["Node.setonExitTransitionDidStartCallback", function (callback) {
        var node = new cc.Node();
        node.setonExitTransitionDidStartCallback(callback);
        node.onExitTransitionDidStart();
        return { self: node, args: [], classes: "" };
    }],
    ["Scheduler.performFunctionInCocosThread", function (callback) {
        scheduler.performFunctionInCocosThread(callback);
        scheduler.update(0);
        return { self: scheduler, args: [], classes: "" };
    }],
    ["Node.enumerateChildren", function (callback) {
        var node = new cc.Node();
        var child = new cc.Sprite();
        child.setName("kid");
        node.addChild(child);
        node.enumerateChildren("kid", callback);
        return { self: node, args: [child], classes: "Sprite" };
    }],
    ["EventDispatcher.addCustomListener", function (callback) {
        var listener = dispatcher.addCustomListener("core-classes", callback);
        var event = new cc.EventCustom("core-classes");
        dispatcher.dispatchEvent(event);
        dispatcher.removeListener(listener);
        return { self: dispatcher, args: [event], classes: "EventCustom" };
    }],
    ["EventListenerCustom.create", function (callback) {
        var listener = cc.EventListenerCustom.create("core-classes", callback);
        dispatcher.addEventListenerWithFixedPriority(listener, 1);
        var event = new cc.EventCustom("core-classes");
        dispatcher.dispatchEvent(event);
        dispatcher.removeListener(listener);
        return { self: cc.EventListenerCustom, args: [event], classes: "EventCustom" };
    }],
    ["EventListenerAcceleration.create", function (callback) {
        var listener = cc.EventListenerAcceleration.create(callback);
        dispatcher.addEventListenerWithFixedPriority(listener, 1);
        var event = new cc.EventAcceleration({ x: 1, y: 2, z: 3, timestamp: 4 });
        dispatcher.dispatchEvent(event);
        dispatcher.removeListener(listener);
        return { self: cc.EventListenerAcceleration, args: ["acceleration", event],
                 classes: "Object,EventAcceleration" };
    }],
    ["EventListenerAcceleration.init", function (callback) {
        var listener = new cc.EventListenerAcceleration();
        listener.init(callback);
        dispatcher.addEventListenerWithFixedPriority(listener, 1);
        var event = new cc.EventAcceleration({ x: 1, y: 2, z: 3, timestamp: 4 });
        dispatcher.dispatchEvent(event);
        dispatcher.removeListener(listener);
        return { self: listener, args: ["acceleration", event], classes: "Object,EventAcceleration" };
    }],
    ["GLProgramState.setUniformCallback by location", function (callback) {
        var state = glState();
        state.setUniformCallback(state.program.getUniformLocation("u_value"), callback);
        state.applyUniforms();
        return { self: state, args: [state.program, null], classes: "GLProgram,null" };
    }],
    ["GLProgramState.setUniformCallback by name", function (callback) {
        var state = glState();
        state.setUniformCallback("u_value", callback);
        state.applyUniforms();
        return { self: state, args: [state.program, null], classes: "GLProgram,null" };
    }],
    ["GLProgramState.setVertexAttribCallback", function (callback) {
        var state = glState();
        state.setVertexAttribCallback("a_position", callback);
        state.applyAttributes();
        return { self: state, args: [null], classes: "null" };
    }],
    ["MenuItem.initWithCallback", menuSite(function (callback) {
        var item = new cc.MenuItem();
        item.initWithCallback(callback);
        return item;
    })],
    ["MenuItemAtlasFont.initWithString", menuSite(function (callback) {
        var item = new cc.MenuItemAtlasFont();
        item.initWithString("1", "white.png", 1, 1, 48, callback);
        return item;
    })],
    ["MenuItemFont.initWithString", menuSite(function (callback) {
        var item = new cc.MenuItemFont();
        item.initWithString("go", callback);
        return item;
    })],
    ["MenuItemImage.initWithNormalImage", menuSite(function (callback) {
        var item = new cc.MenuItemImage();
        item.initWithNormalImage("white.png", "white.png", "white.png", callback);
        return item;
    })],
    ["MenuItemLabel.initWithLabel", menuSite(function (callback) {
        var item = new cc.MenuItemLabel();
        item.initWithLabel(new cc.LabelTTF(), callback);
        return item;
    })],
    ["MenuItemSprite.initWithNormalSprite", menuSite(function (callback) {
        var item = new cc.MenuItemSprite();
        item.initWithNormalSprite(new cc.Sprite(), new cc.Sprite(), new cc.Sprite(), callback);
        return item;
    })],
];

function sameArgument(got, want) {
    if (want !== "acceleration") return got === want;
    return got !== null && typeof got === "object" && ["x", "y", "z", "timestamp"].every(function (key) {
        return typeof got[key] === "number";
    }) && Object.keys(got).length === 4;
}

sites.forEach(function (site) {
    var name = site[0], run = site[1];
    var calls = [];
    var expected = run(function () { calls.push({ self: this, args: Array.prototype.slice.call(arguments) }); });
    var call = calls[0] || { self: undefined, args: [] };
    check(name + ": called once", calls.length, 1);
    check(name + ": the this object", call.self === expected.self, true);
    check(name + ": argument classes", call.args.map(className).join(), expected.classes);
    check(name + ": the arguments", call.args.length === expected.args.length &&
          call.args.every(function (arg, i) { return sameArgument(arg, expected.args[i]); }), true);
    check(name + ": a throwing function stops nothing but itself",
          thrown(function () { run(function () { throw new Error(name + " threw"); }); }), "no exception");
});

// The same native object reaches scripts as the same object.
var events = [];
var listener = dispatcher.addCustomListener("twice", function (event) { events.push(event); });
var once = new cc.EventCustom("twice");
dispatcher.dispatchEvent(once);
dispatcher.dispatchEvent(once);
dispatcher.removeListener(listener);
check("the same event twice is the same object", events.length === 2 && events[0] === events[1] && events[0] === once,
      true);
var samples = [];
var listening = cc.EventListenerAcceleration.create(function (acceleration) { samples.push(acceleration); });
dispatcher.addEventListenerWithFixedPriority(listening, 1);
var shaken = new cc.EventAcceleration({ x: 1, y: 2, z: 3, timestamp: 4 });
dispatcher.dispatchEvent(shaken);
dispatcher.dispatchEvent(shaken);
dispatcher.removeListener(listening);
check("every acceleration is a new object", samples.length === 2 && samples[0] !== samples[1], true);

// The enumeration goes on while the function answers false.
var parent = new cc.Node();
[1, 2, 3].forEach(function () { var kid = new cc.Node(); kid.setName("kid"); parent.addChild(kid); });
[[undefined, 3], [1, 1], [0, 3], ["", 3], ["yes", 1]].forEach(function (row) {
    var visits = 0;
    parent.enumerateChildren("kid", function () { visits++; return row[0]; });
    check("an enumeration answering " + show(row[0]), visits, row[1]);
});
var throwing = 0;
parent.enumerateChildren("kid", function () { throwing++; throw new Error("enumeration threw"); });
check("a throwing enumeration answers false and goes on", throwing, 3);

// ---- an asynchronous texture and what outlives the environment ----
var loaded = [];
var cache = cc.Director.getInstance().getTextureCache();
cache.addImageAsync("white.png", function (texture) { loaded.push({ self: this, texture: texture }); });

var frames = 0;
scene.schedule(function () {
    if (++frames < 3 && loaded.length === 0) return;
    check("addImageAsync: called once", loaded.length, 1);
    check("addImageAsync: the this object", loaded.length > 0 && loaded[0].self === cache, true);
    check("addImageAsync: a texture", loaded.length > 0 && className(loaded[0].texture), "Texture2D");
    check("addImageAsync: the cache's own texture", loaded.length > 0 && loaded[0].texture === texture, true);
    summary("core classes");
    // Constructing a class that scripts may not construct is refused with an
    // error the script catches, which says what makes one.
    ["Action", "Director", "FileUtils"].forEach(function (name) {
        scheduler.performFunctionInCocosThread(function () {
            log("constructing " + name);
            try {
                new cc[name]();
                log("FAIL " + name + " was constructed");
            } catch (e) {
                log("refused: " + e.message);
            }
        });
    });
    scene.unscheduleAllCallbacks();
    // The restart ends the scene first; what its exit queues runs only on
    // the next frame, after the environment it belongs to has ended.
    scene.setOnExitCallback(function () {
        scheduler.performFunctionInCocosThread(function () { log("FAIL a callback of an ended environment ran"); });
        log("queued across the restart");
    });
    __restartVM();
});
