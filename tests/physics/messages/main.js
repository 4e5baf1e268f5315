require("../../script-support/check.js");
require("lengths.js");

// The messages of the physics bindings: a physics-object argument that is no
// physics object keeps the converter's message; "PhysicsSprite" and
// "PhysicsDebugNode" raise bare messages; a few calls stop the script without
// any message.
var zero = {x: 0, y: 0};
var space = new cp.Space();
var body = new cp.Body(1, 1);
var shape = new cp.CircleShape(body, 1, zero);
var info = shape.nearestPointQuery(zero);
var sprite = cc.PhysicsSprite.create("../sprite/quarters.png");
var debug = cc.PhysicsDebugNode._create(space.getHandle());
// The nodes outlive the frame in a node the director keeps.
var holder = new cc.Node();
cc.Director.getInstance().setNotificationNode(holder);
holder.addChild(sprite);
holder.addChild(debug);

var converterMessage = "Error converting jsval to object";
var messages = [
    // ---- physics-object arguments ----
    ["a plain object for a body", function () { space.addBody({}); }, converterMessage],
    ["a number for a body", function () { space.addBody(body.getHandle()); }, converterMessage],
    ["a string for a shape", function () { space.addShape("shape"); }, converterMessage],
    ["null for a constraint", function () { space.addConstraint(null); }, converterMessage],
    ["undefined for a body", function () { space.containsBody(undefined); }, converterMessage],
    ["a sprite for a body", function () { body.sleepWithGroup(sprite); }, converterMessage],
    ["a plain object in a constructor", function () { new cp.PinJoint({}, body, zero, zero); }, converterMessage],
    ["a number in a constructor", function () { new cp.CircleShape(7, 1, zero); }, converterMessage],
    ["a plain object in a generated method", function () { shape.setBody({}); }, converterMessage],
    ["a plain object for a query's shape", function () { info.shape = {}; }, converterMessage],
    ["a shape for a body", function () { space.addBody(shape); }, "Error processing arguments"],
    // ---- PhysicsSprite ----
    ["createWithSpriteFrameName with two", function () { cc.PhysicsSprite.createWithSpriteFrameName("a", "b"); },
     "wrong number of arguments: 2, was expecting 1"],
    ["createWithSpriteFrameName with none", function () { cc.PhysicsSprite.createWithSpriteFrameName(); },
     "wrong number of arguments: 0, was expecting 1"],
    ["createWithSpriteFrameName keeps a converter's error",
     function () { cc.PhysicsSprite.createWithSpriteFrameName({toString: function () { throw new Error("name"); }}); },
     "name"],
    ["createWithSpriteFrame without a frame", function () { cc.PhysicsSprite.createWithSpriteFrame(); },
     "Invalid Native Object"],
    ["createWithSpriteFrame with a node", function () { cc.PhysicsSprite.createWithSpriteFrame(new cc.Node()); },
     "Invalid Native Object"],
    ["create with an object for the file", function () { cc.PhysicsSprite.create({}); }, "Error processing arguments"],
    ["create with a bad rectangle", function () { cc.PhysicsSprite.create("a.png", 5); }, "Error processing arguments"],
    ["getCPBody on a node", function () { cc.PhysicsSprite.prototype.getCPBody.call(new cc.Node()); },
     "Invalid Native Object"],
    ["_setCPBody on a plain object", function () { cc.PhysicsSprite.prototype._setCPBody.call({}, 0); },
     "Invalid Native Object"],
    ["isDirty on a plain sprite", function () { cc.PhysicsSprite.prototype.isDirty.call(new cc.Sprite()); },
     "Invalid Native Object"],
    ["setIgnoreBodyRotation on a debug node",
     function () { cc.PhysicsSprite.prototype.setIgnoreBodyRotation.call(debug, 1); }, "Invalid Native Object"],
    // ---- PhysicsDebugNode ----
    ["_create without a space", function () { cc.PhysicsDebugNode._create(); }, "Invalid number of arguments"],
    ["_create with two", function () { cc.PhysicsDebugNode._create(space.getHandle(), 1); },
     "Invalid number of arguments"],
    ["_create with a body's handle", function () { cc.PhysicsDebugNode._create(body.getHandle()); },
     "Error processing arguments"],
    ["_setSpace on a plain object before its count", function () { cc.PhysicsDebugNode.prototype._setSpace.call({}); },
     "Invalid Native Object"],
    ["_setSpace without a space", function () { debug._setSpace(); }, "Invalid number of arguments"],
    ["_setSpace with a word", function () { debug._setSpace("x"); }, "Error processing arguments"],
    ["getSpace with an argument", function () { debug.getSpace(1); }, "Invalid number of arguments"],
    ["getSpace on a sprite", function () { cc.PhysicsDebugNode.prototype.getSpace.call(sprite); },
     "Invalid Native Object"],
];
messages.forEach(function (c) { checkThrows(c[0], c[1], c[2]); });

// ---- what the calls that do not fail give ----
check("a surplus argument of a sprite method is ignored", sprite.getCPBody(1, 2), null);
check("createWithSpriteFrameName takes any value's string form", cc.PhysicsSprite.createWithSpriteFrameName(null),
      null);
check("createWithSpriteFrame takes the first argument",
      cc.PhysicsSprite.createWithSpriteFrame(sprite.getSpriteFrame(), 1) instanceof cc.PhysicsSprite, true);

// ---- declared lengths ----
var lengths = [
    [cc.PhysicsSprite.prototype, "isDirty", 0], [cc.PhysicsSprite.prototype, "getCPBody", 0],
    [cc.PhysicsSprite.prototype, "getIgnoreBodyRotation", 0], [cc.PhysicsSprite.prototype, "_setCPBody", 1],
    [cc.PhysicsSprite.prototype, "setIgnoreBodyRotation", 1], [cc.PhysicsSprite.prototype, "ctor", 0],
    [cc.PhysicsSprite, "create", 2], [cc.PhysicsSprite, "createWithSpriteFrame", 1],
    [cc.PhysicsSprite, "createWithSpriteFrameName", 1], [cc.PhysicsDebugNode.prototype, "_setSpace", 1],
    [cc.PhysicsDebugNode.prototype, "getSpace", 0], [cc.PhysicsDebugNode, "_create", 1]];
lengths.forEach(function (l) { check(l[1] + " length", l[0][l[1]].length, l[2]); });
// Every "cp" prototype holds exactly its listed functions with their lengths
// (a class without a constructor is its prototype).
Object.keys(classFunctions).forEach(function (name) {
    var prototype = typeof cp[name] === "function" ? cp[name].prototype : cp[name];
    var own = {};
    Object.getOwnPropertyNames(prototype).forEach(function (key) {
        var value = Object.getOwnPropertyDescriptor(prototype, key).value;
        if (key !== "constructor" && typeof value === "function") own[key] = value.length;
    });
    var want = classFunctions[name];
    var names = Object.keys(want).concat(Object.keys(own).filter(function (key) { return !(key in want); }));
    var differ = names.filter(function (key) { return own[key] !== want[key]; });
    check(name + " functions and lengths", differ.map(function (key) { return key + " " + own[key]; }).join(", "), "");
});
summary("physics messages");

// ---- calls that fail, each with an error the script catches, one a frame ----
var stops = [
    ["create without arguments", function () { cc.PhysicsSprite.create(); }],
    ["create with three arguments",
     function () { cc.PhysicsSprite.create("../sprite/quarters.png", {x: 0, y: 0, width: 1, height: 1}, 1); }],
    ["_setCPBody without a body", function () { sprite._setCPBody(); }],
    ["_setCPBody with a shape's handle", function () { sprite._setCPBody(shape.getHandle()); }],
    ["_setCPBody with a space's handle", function () { sprite._setCPBody(space.getHandle()); }],
    ["_setCPBody with a made-up handle", function () { sprite._setCPBody(12345); }],
];
sprite._setCPBody(body.getHandle());
var next = 0;
var scheduler = cc.Director.getInstance().getScheduler();
var owner = {};
scheduler.scheduleCallbackForTarget(owner, function () {
    if (next === stops.length) {
        scheduler.unscheduleAllForTarget(owner);
        check("the sprite kept its body", sprite.getCPBody(), body);
        log("every call was refused with an error");
        return;
    }
    var stop = stops[next++];
    log("stopping at " + stop[0]);
    try {
        stop[1]();
        log("FAIL " + stop[0] + " went on");
    } catch (e) {
        log("refused: " + e.message);
    }
}, 0);
