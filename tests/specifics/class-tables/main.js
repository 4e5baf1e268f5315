require("../../script-support/check.js");
require("tables.js");

// ---- the function tables of the listed classes ----
var problems = [];
var tables = readClassTables(cc.FileUtils.getInstance().getStringFromFile("cc-functions.txt"), problems);
check("the table file reads", problems.join("; "), "");
check("it lists classes", Object.keys(tables).length > 10, true);
checkClassTables(tables, cc, "cc");

// ---- what the sprite and frame rows do ----
var texture = cc.Director.getInstance().getTextureCache().addImage("white.png");
function rect(x, y, width, height) { return { x: x, y: y, width: width, height: height }; }
function size(width, height) { return { width: width, height: height }; }

var sprite = new cc.Sprite();
check("initWithFile", sprite.initWithFile("white.png"), true);
check("the whole picture", sprite.getTextureRect().width, 2);
check("initWithFile with a rectangle", sprite.initWithFile("white.png", rect(0, 0, 1, 2)), true);
check("the rectangle", sprite.getTextureRect().width, 1);
check("initWithFile of a missing picture", new cc.Sprite().initWithFile("missing.png"), false);
check("initWithTexture with a texture", sprite.initWithTexture(texture), true);
check("initWithTexture rotated", sprite.initWithTexture(texture, rect(0, 0, 1, 1), true) && sprite.isTextureRectRotated(), true);
check("initWithTexture with a rectangle is upright", sprite.initWithTexture(texture, rect(0, 0, 1, 1)) && sprite.isTextureRectRotated(), false);
cc.SpriteFrameCache.getInstance().addSpriteFrame(cc.SpriteFrame.createWithTexture(texture, rect(1, 0, 1, 2)), "strip");
check("initWithSpriteFrameName", sprite.initWithSpriteFrameName("strip") && sprite.getTextureRect().x, 1);
check("initWithSpriteFrameName of an unknown frame", sprite.initWithSpriteFrameName("nothing"), false);
sprite.setVertexRect(rect(0, 0, 6, 4));
check("setVertexRect spans the quad", sprite.getTextureRect().width, 6);
check("the frame shown stays", sprite.isFrameDisplayed(cc.SpriteFrameCache.getInstance().getSpriteFrame("strip")), true);
sprite.setRotationSkewX(30);
sprite.setRotationSkewY(-15);
check("rotation skews", sprite.getRotationX() + "," + sprite.getRotationY(), "30,-15");
check("a sprite outside a batch is not dirty", sprite.isDirty(), false);
sprite.setDirty(true);
check("setDirty", sprite.isDirty(), true);

var batch = cc.SpriteBatchNode.createWithTexture(texture);
var holder = cc.Sprite.createWithTexture(texture);
var inner = cc.Sprite.createWithTexture(texture);
holder.addChild(inner);
batch.addChild(holder);
check("both sprites are drawn by the batch", batch.getDescendants().length, 2);
check("a quad taken into the atlas is clean", holder.isDirty(), false);
holder.setFlippedX(true);
check("a batched sprite's change marks it", holder.isDirty(), true);
batch.getDescendants();
holder.setRotationSkewX(10);
check("so does its rotation skew", holder.isDirty(), true);
inner.runAction(cc.RotateBy.create(5, 90));
holder.removeAllChildrenWithCleanup(true);
check("removeAllChildrenWithCleanup leaves no child", holder.getChildrenCount(), 0);
check("the removed child's actions are stopped", inner.getNumberOfRunningActions(), 0);
check("the removed child left the batch", inner.getBatchNode(), null);
check("and the atlas", batch.getDescendants().length, 1);
sprite.setBatchNode(batch);
check("setBatchNode outside the batch's tree names no batch", sprite.getBatchNode(), null);
check("textureLoaded takes any arguments", holder.textureLoaded(1, 2, 3), true);
check("an empty sprite has no texture loaded", new cc.Sprite().textureLoaded(), false);

var frame = new cc.SpriteFrame();
check("SpriteFrame initWithTexture in points", frame.initWithTexture(texture, rect(0, 0, 1, 2)), true);
check("its untrimmed size", frame.getOriginalSize().height, 2);
check("initWithTexture of five", frame.initWithTexture(texture, rect(0, 0, 2, 2), true, { x: 1, y: 0 }, size(3, 3)) &&
      frame.isRotated(), true);
check("initWithTextureFilename", frame.initWithTextureFilename("white.png", rect(1, 1, 1, 1)) && frame.getTexture() === texture,
      true);
function OwnFrame() {}
OwnFrame.prototype = Object.create(cc.SpriteFrame.prototype);
var own = new OwnFrame();
own.ctor();
own.setRect(rect(0, 0, 2, 1));
check("ctor gives a script object its frame", own.getRect().width, 2);
check("the frame cache's init", cc.SpriteFrameCache.getInstance().init(), true);
check("the frames stay", cc.SpriteFrameCache.getInstance().getSpriteFrame("strip") !== null, true);

// ---- messages ----
var initializingBefore = typeof initializing === "undefined" ? undefined : initializing;
var animationFrame = cc.AnimationFrame.create(cc.SpriteFrame.createWithTexture(texture, rect(0, 0, 1, 1)), 1, null);
var guarded = "Constructor for the requested class is not available, please refer to the API reference.";
[
    ["Sprite initWithTexture with none", function () { sprite.initWithTexture(); },
     "js_cocos2dx_Sprite_initWithTexture : wrong number of arguments"],
    ["Sprite initWithTexture with four", function () { sprite.initWithTexture(texture, rect(0, 0, 1, 1), false, 1); },
     "js_cocos2dx_Sprite_initWithTexture : wrong number of arguments"],
    ["Sprite initWithTexture with a path", function () { sprite.initWithTexture("white.png"); },
     "js_cocos2dx_Sprite_initWithTexture : wrong number of arguments"],
    ["Sprite initWithTexture with a number for a rectangle", function () { sprite.initWithTexture(texture, 5); },
     "js_cocos2dx_Sprite_initWithTexture : wrong number of arguments"],
    ["Sprite initWithTexture with an object without native", function () { sprite.initWithTexture({}, rect(0, 0, 1, 1)); },
     "Invalid Native Object"],
    ["Sprite initWithFile with none", function () { sprite.initWithFile(); },
     "js_cocos2dx_Sprite_initWithFile : wrong number of arguments"],
    ["Sprite initWithFile with three", function () { sprite.initWithFile("white.png", rect(0, 0, 1, 1), 1); },
     "js_cocos2dx_Sprite_initWithFile : wrong number of arguments"],
    ["Sprite initWithFile with a boolean", function () { sprite.initWithFile(true); },
     "js_cocos2dx_Sprite_initWithFile : wrong number of arguments"],
    ["Sprite initWithFile with a number for a rectangle", function () { sprite.initWithFile("white.png", 5); },
     "js_cocos2dx_Sprite_initWithFile : wrong number of arguments"],
    ["Sprite setVertexRect with none", function () { sprite.setVertexRect(); },
     "js_cocos2dx_Sprite_setVertexRect : wrong number of arguments: 0, was expecting 1"],
    ["SpriteFrame initWithTexture with one", function () { frame.initWithTexture(texture); },
     "js_cocos2dx_SpriteFrame_initWithTexture : wrong number of arguments"],
    ["SpriteFrame initWithTexture with four", function () { frame.initWithTexture(texture, rect(0, 0, 1, 1), false, { x: 0, y: 0 }); },
     "js_cocos2dx_SpriteFrame_initWithTexture : wrong number of arguments"],
    ["SpriteFrame initWithTexture with a number for an offset",
     function () { frame.initWithTexture(texture, rect(0, 0, 1, 1), false, 5, size(1, 1)); },
     "js_cocos2dx_SpriteFrame_initWithTexture : wrong number of arguments"],
    ["SpriteFrame initWithTexture with a path", function () { frame.initWithTexture("white.png", rect(0, 0, 1, 1)); },
     "js_cocos2dx_SpriteFrame_initWithTexture : wrong number of arguments"],
    ["SpriteFrame initWithTexture with an object without native", function () { frame.initWithTexture({}, rect(0, 0, 1, 1)); },
     "Invalid Native Object"],
    ["SpriteFrame initWithTextureFilename with null", function () { frame.initWithTextureFilename(null, rect(0, 0, 1, 1)); },
     "js_cocos2dx_SpriteFrame_initWithTextureFilename : wrong number of arguments"],
    ["SpriteFrame initWithTextureFilename with three", function () { frame.initWithTextureFilename("white.png", rect(0, 0, 1, 1), true); },
     "js_cocos2dx_SpriteFrame_initWithTextureFilename : wrong number of arguments"],
    ["new CatmullRomBy", function () { return new cc.CatmullRomBy(); }, guarded],
    ["new CatmullRomTo", function () { return new cc.CatmullRomTo(); }, guarded],
    ["CatmullRomTo called as a function", function () { return cc.CatmullRomTo(); }, guarded],
    ["a bare CatmullRomTo made while initializing has no native", function () {
        initializing = true;
        try {
            return new cc.CatmullRomTo().initWithDuration(1, []);
        } finally {
            initializing = initializingBefore;
        }
    }, "js_cocos2dx_CatmullRom_initWithDuration : Invalid Native Object"],
    ["AnimationFrame getUserInfo with one", function () { animationFrame.getUserInfo(1); },
     "js_cocos2dx_AnimationFrame_getUserInfo : wrong number of arguments"],
    ["textureLoaded on a plain object", function () { cc.Sprite.prototype.textureLoaded.call({}); },
     "Invalid Native Object"],
    ["textureLoaded on a node", function () { cc.Sprite.prototype.textureLoaded.call(new cc.Node()); },
     "Invalid Native Object"],
    ["textureLoaded on a number", function () { cc.Sprite.prototype.textureLoaded.call(5); },
     "Invalid Native Object"]
].forEach(function (row) { checkThrows(row[0], row[1], row[2]); });
check("a CatmullRomTo made while initializing is one", (function () {
    initializing = true;
    try {
        return new cc.CatmullRomTo() instanceof cc.CatmullRomTo;
    } finally {
        initializing = initializingBefore;
    }
})(), true);

summary("class tables");
