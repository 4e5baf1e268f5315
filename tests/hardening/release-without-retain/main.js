// A script's release balances a retain the script made on that object; one
// that none balances would free what the autorelease pool, a parent or a
// manager holds, and is refused with an error naming release. Every class
// with a script-callable release: released without a retain (the native
// lives on, through the pool's clear at the end of the frame), and retained
// twice then released twice (the native lives until the second release, and
// then goes unless another owner holds it), an action whose object a
// wrapping function tied to the wrapping action among them.
require("../../script-support/check.js");

var REFUSED = "release : no retain made by the script is left to balance";
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);

var files = cc.FileUtils.getInstance();
var bundled = files.getWritablePath() + "release.manifest";
files.writeStringToFile(JSON.stringify({packageUrl: "http://127.0.0.1:9/", version: "1.5", assets: {}}), bundled);
// Each manager on a storage folder of its own; the script holds those whose
// manifest a row takes until the end.
var managers = [], folders = 0;
function newManager() {
    return cc.AssetsManager.create(bundled, "release-storage-" + folders++);
}
function heldManager() {
    var manager = newManager();
    manager.retain();
    managers.push(manager);
    return manager;
}

// make() gives a new object; use() calls a native function of it; an object
// that another owner holds stays after the script's last release.
var rows = [
    { name: "cc.Node", make: function () { return new cc.Node(); }, use: function (o) { return o.getTag(); } },
    { name: "cc.Sprite", make: function () { return new cc.Sprite(); }, use: function (o) { return o.getTag(); } },
    { name: "ccui.Button", make: function () { return new ccui.Button(); },
      use: function (o) { return o.getTag(); } },
    { name: "a node held by its parent", heldElsewhere: true,
      make: function () { var node = new cc.Node(); scene.addChild(node); return node; },
      use: function (o) { return o.getParent() === scene; } },
    { name: "cc.EventListenerTouchOneByOne", make: function () { return new cc.EventListenerTouchOneByOne(); },
      use: function (o) { return o.isEnabled(); } },
    { name: "cc.Touch", make: function () { return new cc.Touch(); }, use: function (o) { return o.getID(); } },
    { name: "cc.GLProgram", make: function () { return new cc.GLProgram(); },
      use: function (o) { return o.getProgram(); } },
    { name: "cc.Scheduler", make: function () { return new cc.Scheduler(); },
      use: function (o) { return o.getTimeScale(); } },
    { name: "cc.ActionManager", make: function () { return new cc.ActionManager(); },
      use: function (o) { return o.getNumberOfRunningActionsInTarget(scene); } },
    { name: "cc.Action", make: function () { return cc.MoveBy.create(1, {x: 1, y: 1}); },
      use: function (o) { return o.getTag(); } },
    { name: "an action turned by repeatForever after its retains", afterRetains: function (o) { o.repeatForever(); },
      make: function () { return cc.MoveBy.create(1, {x: 1, y: 1}); }, use: function (o) { return o.getTag(); } },
    { name: "an action turned by repeat after its retains", afterRetains: function (o) { o.repeat(2); },
      make: function () { return cc.MoveBy.create(1, {x: 1, y: 1}); }, use: function (o) { return o.getTag(); } },
    { name: "an action turned by _speed after its retains", afterRetains: function (o) { o._speed(2); },
      make: function () { return cc.MoveBy.create(1, {x: 1, y: 1}); }, use: function (o) { return o.getTag(); } },
    { name: "an action turned by easing after its retains",
      afterRetains: function (o) { o.easing({tag: 0, param: 2}, {tag: 3}); },
      make: function () { return cc.MoveBy.create(1, {x: 1, y: 1}); }, use: function (o) { return o.getTag(); } },
    { name: "an action given no easing after its retains", afterRetains: function (o) { o.easing(); },
      make: function () { return cc.MoveBy.create(1, {x: 1, y: 1}); }, use: function (o) { return o.getTag(); } },
    { name: "cc.Animation", make: function () { return cc.Animation.createWithAnimationFrames(); },
      use: function (o) { return o.getDelayPerUnit(); } },
    { name: "cc.SpriteFrame", make: function () { return new cc.SpriteFrame(); },
      use: function (o) { return o.getOriginalSize().width; } },
    { name: "cc.AssetsManager", make: newManager,
      use: function (o) { return o.getStoragePath().length > 0; } },
    { name: "cc.Manifest", heldElsewhere: true, make: function () { return heldManager().getLocalManifest(); },
      use: function (o) { return o.getVersion(); } }
];

function works(row, o) {
    return thrown(function () { row.use(o); });
}

// In the entry script: a release without a retain is refused, twice, and
// the object stays usable; the other object is retained twice.
var loose = [], kept = [];
rows.forEach(function (row) {
    var o = row.make();
    checkThrows(row.name + ": a release without a retain", function () { o.release(); }, REFUSED);
    checkThrows(row.name + ": again", function () { o.release(); }, REFUSED);
    check(row.name + ": usable after the refused releases", works(row, o), "no exception");
    loose.push(o);
    var k = row.make();
    k.retain();
    k.retain();
    if (row.afterRetains) row.afterRetains(k);
    kept.push(k);
});

// After the pool's clear: the objects held elsewhere still refuse; each
// retained object lives through its first release and its second balances
// the last retain, after which a release is refused or finds the object gone.
var frame = 0;
director.getScheduler().scheduleUpdateForTarget({ update: function () {
    if (++frame !== 3) return;
    rows.forEach(function (row, i) {
        var k = kept[i];
        if (row.heldElsewhere) {
            checkThrows(row.name + ": held elsewhere, still refused", function () { loose[i].release(); }, REFUSED);
            check(row.name + ": held elsewhere, usable", works(row, loose[i]), "no exception");
        }
        check(row.name + ": retained, usable after the clear", works(row, k), "no exception");
        checkThrows(row.name + ": the first release", function () { k.release(); }, "no exception");
        check(row.name + ": usable after the first release", works(row, k), "no exception");
        checkThrows(row.name + ": the second release", function () { k.release(); }, "no exception");
        if (row.heldElsewhere) {
            checkThrows(row.name + ": a third release", function () { k.release(); }, REFUSED);
        } else {
            check(row.name + ": gone after the second release", works(row, k) !== "no exception", true);
        }
    });
    managers.forEach(function (manager) { manager.release(); });
    summary("release without retain");
} }, 0, false);
