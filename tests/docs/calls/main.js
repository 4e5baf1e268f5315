// The calls and names that the pages write in code (README.md and
// docs/limits.md, scripting.md and performance.md; doc-calls.py checks that
// each is here, spelt as the page spells it): each names what the client
// has, and those a game can run as written (or with its arguments filled in)
// run here and do what the page says. The callbacks the pages name are
// called by input played in (input.txt); the last call, the director's end,
// ends the client before a check that would fail.
require("../../script-support/check.js");

var global = this;

// The parts of a written path ("cc.Director.getInstance().end()"): split at
// the dots outside arguments.
function partsOf(text) {
    var parts = [], depth = 0, part = "";
    text.replace(/^new\s+/, "").split("").forEach(function (c) {
        if (c === "(") depth++;
        if (c === ")") depth--;
        if (c === "." && depth === 0) {
            parts.push(part);
            part = "";
        } else {
            part += c;
        }
    });
    parts.push(part);
    return parts;
}

// What a written path names, from `start` (the global object): a call with
// no arguments before the last part is made ("getInstance()"), and
// "Class.method" also names the method of the class's objects, as the pages
// write it.
function lookUp(text, start) {
    var parts = partsOf(text), value = start === undefined ? global : start;
    for (var i = 0; i < parts.length && value !== undefined && value !== null; i++) {
        var name = parts[i].replace(/\s*\(.*$/, "");
        var next = value[name];
        if (next === undefined && typeof value === "function" && value.prototype) next = value.prototype[name];
        if (i < parts.length - 1 && /\(\)$/.test(parts[i])) next = next.call(value);
        value = next;
    }
    return value;
}

function checkFound(text, start) {
    var value = lookUp(text, start);
    var wanted = /\)$/.test(text) ? "function" : typeof value === "object" ? "object" : "function";
    check(text + " is there", value !== null && typeof value, wanted);
}

// ---- names and calls from the global object ----
[
    // docs/limits.md
    "cc.Director.getInstance().getOpenGLView()", "cc.Director.getInstance().end()",
    "cc.Director.setAnimationInterval", "cc.Label.setHorizontalAlignment(99)", "ccui.ListView.setDirection(99)",
    "ccs.Timeline.stepToFrame(2147483648)", "cc.LabelBMFont", "cc.LabelBMFont.setWidth", "cc.LabelTTF",
    "ccs.ArmatureDataManager.getInstance()", "ccs.ActionManager.getInstance()", "cc._Reader", "cc.ScrollView",
    "cc.FileUtils.prototype", "cc.AudioEngine", "ccs.ComAudio", "cc.PhysicsDebugNode", "cc.PhysicsSprite",
    "cc.PhysicsSprite._setCPBody", "cc.Device", "cc.Application", "jsb.loadRemoteImg",
    "cc.Label.createWithTTF", "jsb.Terrain.create", "cc.EventKeyboard", "cc.Texture2D.initWithString",
    "cc.RenderTexture.setVirtualViewport", "cc.TurnOffTiles",
    "cp.recenterPoly", "cp.centroidForPoly(verts)", "new cp.Space()", "new cp.Body(...)", "cp.Space", "cp.Body",
    "cp.boxShapeNew", "cp.boxShapeNew2", "cp.Arbiter", "cp.spaceNew", "cp.bodyNew", "cp.spaceAddCollisionHandler", "cp.spaceFree",
    "cp.bodyFree", "cp.spaceDestroy", "cp.shapeDestroy", "cp.bodyDestroy", "cp.constraintDestroy",
    "cp.spaceRemoveShape", "cp.spaceRemoveBody", "cp.shapeFree", "cp.spaceSetSleepTimeThreshold", "cp.shapeUpdate",
    // docs/performance.md
    "cp.bodyGetPos(handle)", "cc.MoveBy", "ccs.ComRender", "ccui.ListView", "ccui.RichText", "cc.Control",
    "cc.ControlButton", "cc.TableView",
    // README.md
    "cc.Sprite.create(\"ball.png\")", "new cc.Sprite(\"ball.png\")", "cc.Node.prototype.onEnter.call(this)",
    "cc.EventListenerKeyboard", "cc.EventListenerTouchOneByOne", "cc.EventListenerTouchAllAtOnce",
    "cc.EventListenerMouse",
    // docs/scripting.md: the host's global functions, and the classes of its examples
    "log(text)", "require(file)", "executeScript(file)", "__restartVM()", "__getOS()", "__getPlatform()",
    "__getVersion()", "__isObjectValid(object)", "__cleanScript(file)", "forceGC()", "__jsc__.garbageCollect()",
    "__jsc__.addGCRootObject(object)", "__jsc__.removeGCRootObject(object)", "new XJutil()", "JSON.stringify(object)"
].forEach(function (text) { checkFound(text); });

// ---- functions the pages write with an object of theirs, by class ----
var members = [
    [cc.Node, ["node.scheduleOnce(f, 1)", "node.pause()", "node.resume()", "pause()",
               "node.schedule(fn, interval, repeat, delay, key)", "node.schedule(fn, 0.5)",
               "node.unschedule(fn, target)", "schedule(tick, 0)", "schedule(tick, 0.5)", "schedule(tick, 1000)",
               "scheduleUpdate()", "this.unscheduleUpdate()", "removeFromParent(false)", "visit()", "draw()",
               "node.setTag(i)", "node.getPosition()", "setTag(2147483648)", "setTag(3e9)", "setLocalZOrder(1e10)"]],
    [cc.Scheduler, ["scheduler.schedule(fn, target, ...)", "unschedule(key, target)", "pauseTarget(t)"]],
    [cc.Director, ["director.end()", "director.setScheduler(s)"]],
    [cc.EventDispatcher, ["removeListeners(node)"]],
    [cc.Sprite, ["create(...)"]],
    [cc.AnimationFrame, ["frame.setUserInfo(info)"]],
    [cc.Texture2D, ["texture.initWithString(\"x\", null)", "initWithString(\"x\", \"sans-serif\", 1e300)"]],
    [cc._Reader, ["_Reader.create()"]],
    [cc.RenderTexture, ["saveToFile(name, isRGBA, callback)", "saveToFile(name, callback)",
                        "saveToFile(name, format, callback)"]],
    [cp.Space, ["space.destroy()", "destroy()", "getHandle()", "useSpatialHash(cellSize, count)",
                "setSleepTimeThreshold(Infinity)", "setSleepTimeThreshold(NaN)", "getSleepTimeThreshold()"]],
    [cp.Body, ["body.getPos()", "body.setAngVel(i)", "getMass()", "setMass(Infinity)", "isSleeping()", "sleep()",
               "activate()", "destroy()", "getHandle()"]],
    [cp.Shape, ["update(pos, rot)", "destroy()"]],
    [XMLHttpRequest, ["open()", "abort()"]],
    [WebSocket, ["close()"]],
    [SocketIO, ["disconnect()", "socket.emit(name, data)", "socket.on(name, callback)"]],
    [__jsc__, ["garbageCollect()"]],
    [XJutil, ["ddz_RandCardList()", "ddz_RandCardListEx(n)", "ddz_SortCardList(cards, 0)",
              "ddz_SortCardList(cards, mode)", "ddz_GetCardType(cards)", "ddz_CompareCard(first, next)",
              "ddz_SearchOutCard(hand, turn)", "ddz_SearchOutCardEx(hand, turn, turnSeat, seat)",
              "ddz_GetAllLineCard(hand)", "ddz_RemoveCard(cards, from)", "ddz_GetCardValue(card)",
              "ddz_GetCardColor(card)", "ddz_GetCardLogicValue(card)", "ddz_SetUserCard(seat, cards)",
              "ddz_SetLandScoreCardData(cards)", "ddz_LandScore(seat, bid)", "ddz_SetBanker(seat)",
              "ddz_SetBackCard(seat, cards)", "ddz_RemoveUserCardData(seat, cards)",
              "lzddz_SetLaiZiCard(card)", "lzddz_IsLaiZiCard(card)", "lzddz_GetCardLogicValue(card)",
              "lzddz_SortCardListEx(cards, mode)", "lzddz_GetCardType(cards)", "lzddz_ChangeCard(types, cards)",
              "lzddz_CompareCard(first, next)", "lzddz_SearchOutCard(hand, turn)", "lzddz_GetAllLineCard(hand)",
              "md5(text)", "fasthash32(text)", "fasthash64(text)", "dispatch_key(a, b)", "login_key(a, b)",
              "getwin32width()", "getwin32height()", "copyToClipboard(text)", "crc(text)"]],
    [JSBUtil4GuanDan, ["GetCardList(straightFlushes, bombs, passes, best, second)", "SetMainValue(value)",
                       "PlayCardActive(hand, count, countA, countB, countC)",
                       "PlayCardInActive(hand, count, seat, play, playCount, playSeat, countA, countB, countC)"]],
    [XJnet, ["open_dispatch(host, port)", "open_room(host, port)", "send_dispatch(data)", "send_room(data)",
             "set_room_keeplive(data)", "close_dispatch()", "close_room()", "get_dispatch_Status()",
             "get_room_Status()", "get_ip_fromroomsocket()", "get_network_card_mac_address()", "get_pc_username()"]],
    [TqFishScript_AUTO, ["SetRootFolderPath(folder)", "LoadNormalTrackBind()", "LoadFishLineupInfoBind()",
                         "LoadFishRandSwatchBind(n)", "LoadFishScriptInfoBind()", "ReleaseNormalTrackBind()",
                         "ReleaseLineupInfoBind()", "ReleaseFishRandSwatchBind()", "ReleaseScriptInfoBind()"]],
    [TqSoundManager_AUTO, ["SetFolderPath (folder)", "PlayBackgroundMusic(name, loop)",
                           "GetCurrentBackgroundMusicID()", "StopBackgroundMusic()", "PauseBackgroundMusic()",
                           "ResumeBackgrounMusic()", "PlayEffect(name, loop)", "StopEffect(id)",
                           "IsPlayingEffect(id)", "StopAllEffects()", "GetEffectsVolume()", "SetEffectsVolume(v)",
                           "GetBackgroundMusicVolume()", "SetBackgroundMusicVolume(v)",
                           "SetBackgroundMusicVolume(2)", "PreloadEffect(name)", "PreloadBackgroundMusic(name)"]]
];
members.forEach(function (row) {
    row[1].forEach(function (text) {
        var parts = partsOf(text);
        checkFound(parts[parts.length - 1], row[0]);
    });
});

// ---- what the pages say the calls do ----
var files = cc.FileUtils.getInstance();
files.addSearchPath("../../../samples/first-game");
var node = cc.Node.create();
node.setTag(2147483648);
check("setTag(2147483648) reads back", node.getTag(), -2147483648);
node.setTag(3e9);
check("setTag(3e9) reads back", node.getTag(), -2147483648);
node.setLocalZOrder(1e10);
check("setLocalZOrder(1e10) reads back", node.getLocalZOrder(), -2147483648);
cc.Node.prototype.onEnter.call(node);
check("cc.Node.prototype.onEnter.call(this) enters", node.isRunning(), true);
var list = ccui.ListView.create();
list.setDirection(99);
check("ccui.ListView.setDirection(99) reads back", list.getDirection(), 99);
var label = cc.Label.create();
label.setHorizontalAlignment(99);
check("cc.Label.setHorizontalAlignment(99) reads back", label.getHorizontalAlignment(), 99);
check("ccs.Timeline.stepToFrame(2147483648) steps",
      thrown(function () { ccs.Timeline.create().stepToFrame(2147483648); }), "no exception");
check("cc.Sprite.create(\"ball.png\") shows the picture", cc.Sprite.create("ball.png").getContentSize().width > 0, true);
check("new cc.Sprite(\"ball.png\") shows none", new cc.Sprite("ball.png").getContentSize().width, 0);
check("cc.Director.getInstance().getOpenGLView() is the view",
      cc.Director.getInstance().getOpenGLView() instanceof cc.GLView, true);
check("cp.centroidForPoly(verts)", JSON.stringify(cp.centroidForPoly([0, 0, 0, 2, 2, 2, 2, 0])),
      JSON.stringify({x: 1, y: 1}));
check("cp.recenterPoly says to subtract the centroid",
      /cp\.centroidForPoly/.test(thrown(function () { cp.recenterPoly([0, 0, 0, 2, 2, 2, 2, 0]); })), true);
var space = new cp.Space();
var body = new cp.Body(1, 1);
space.setSleepTimeThreshold(Infinity);
check("setSleepTimeThreshold(Infinity) is kept", space.getSleepTimeThreshold(), Infinity);
checkThrows("setSleepTimeThreshold(NaN) is refused", function () { space.setSleepTimeThreshold(NaN); },
            "A sleep time threshold of NaN has no meaning: give a time in seconds, or Infinity to let no body sleep.");
check("a body in no space is not sleeping: isSleeping()", body.isSleeping(), 0);
body.setMass(Infinity);
check("setMass(Infinity) outside a step", body.getMass(), Infinity);
check("getHandle() of a live space", space.getHandle() > 0, true);
space.destroy();
check("getHandle() of a destroyed space", space.getHandle(), 0);
var frame = cc.AnimationFrame.create(cc.SpriteFrame.create("ball.png", {x: 0, y: 0, width: 8, height: 8}), 1, {});
frame.setUserInfo({kept: 1});
var marker = new Error("marker");
check("frame.setUserInfo(info) throws what a getter of info throws",
      thrown(function () { frame.setUserInfo({get lost() { throw marker; }}); }), "marker");
check("and keeps the old user info", frame.getUserInfo().kept, 1);
checkThrows("texture.initWithString(\"x\", null)", function () { new cc.Texture2D().initWithString("x", null); },
            "Not a valid JS object");
check("JSON.stringify(object)", JSON.stringify({a: 1}), "{\"a\":1}");
check("__jsc__.garbageCollect()", thrown(function () { __jsc__.garbageCollect(); forceGC(); }), "no exception");

// ---- the callbacks the pages name, called by the input played in ----
var director = cc.Director.getInstance();
var scene = cc.Scene.create();
var layer = cc.Layer.create();
scene.addChild(layer);
director.runWithScene(scene);
var heard = [];
var pressed = "_onKeyPressed(keyCode, event)", released = "_onKeyReleased(keyCode, event)";
var began = "onTouchBegan(touch, event)";
var keys = cc.EventListenerKeyboard.create();
keys._onKeyPressed = function (keyCode, event) { heard.push(pressed + " " + keyCode); };
keys._onKeyReleased = function (keyCode, event) { heard.push(released + " " + keyCode); };
director.getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, layer);
var touches = cc.EventListenerTouchOneByOne.create();
touches.onTouchBegan = function (touch, event) {
    heard.push(began);
    return true;
};
touches.onTouchEnded = function (touch, event) {
    check("the callbacks are called", heard.join(", "), [pressed + " 124", released + " 124", began].join(", "));
    summary("docs calls");
    // A game's end: what follows never runs.
    director.getScheduler().schedule(function () { log("FAIL the client runs on after the director's end"); },
                                     layer, 0, 0, 0.2, false, "after the end");
    cc.Director.getInstance().end();
    log("the director ends");
};
director.getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, layer);
