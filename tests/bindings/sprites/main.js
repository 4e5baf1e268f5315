require("../../script-support/check.js");

var director = cc.Director.getInstance();
var cache = director.getTextureCache();
var layer = new cc.Node();
director.setNotificationNode(layer);

// A sprite of forty times its picture, sampled nearest.
function place(sprite, x, y) {
    sprite.getTexture().setAliasTexParameters();
    sprite.setPositionX(x);
    sprite.setPositionY(y);
    sprite.setScale(40);
    layer.addChild(sprite);
    return sprite;
}

// ---- image ----
var image = new cc.Image();
check("a missing file is a false answer", image.initWithImageFile("missing.png"), false);
check("a PNG loads", image.initWithImageFile("quarters.png"), true);
check("file type PNG", image.getFileType(), 1);
check("RGBA8888", image.getRenderFormat(), 2);
check("size", image.getWidth() + "x" + image.getHeight(), "2x2");
check("bits", image.getBitPerPixel(), 32);
check("premultiplied", image.hasPremultipliedAlpha(), true);
check("data length", image.getDataLen(), 16);
check("no pixel bytes for scripts", image.getData(), null);
check("no mipmaps for scripts", image.getMipmaps(), null);
checkThrows("initWithRawData with six", function () { image.initWithRawData([1], 4, 1, 1, 8, true); },
            "js_cocos2dx_Image_initWithRawData : Error processing arguments");
checkThrows("initWithRawData with four", function () { image.initWithRawData([1], 4, 1, 1); },
            "js_cocos2dx_Image_initWithRawData : wrong number of arguments: 4, was expecting 5");
checkThrows("saveToFile with three", function () { image.saveToFile("a.png", true, 1); },
            "js_cocos2dx_Image_saveToFile : wrong number of arguments: 3, was expecting 1");

// ---- textures ----
var texture = cache.addImage("quarters.png");
check("addImage gives a texture", texture instanceof cc.Texture2D, true);
check("the same texture again", cache.addImage("quarters.png") === texture, true);
check("by key", cache.getTextureForKey("quarters.png") === texture, true);
check("a missing picture gives null", cache.addImage("missing.png"), null);
check("format name", texture.getStringForFormat(), "RGBA8888");
check("bits of its format", texture.getBitsPerPixelForFormat(), 32);
check("bits of RGB565", texture.getBitsPerPixelForFormat(4), 16);
check("content size", texture.getContentSize().width, 2);
var own = new cc.Texture2D();
check("a texture from an image", own.initWithImage(image, 4), true);
check("converted to RGB565", own.getStringForFormat(), "RGB565");
checkThrows("initWithMipmaps", function () { own.initWithMipmaps(null, 1, 2, 4, 4); },
            "js_cocos2dx_Texture2D_initWithMipmaps : Error processing arguments");
checkThrows("initWithImage with a number", function () { own.initWithImage(5); },
            "js_cocos2dx_Texture2D_initWithImage : wrong number of arguments");

texture.setTexParameters(0x2600, 0x2600, 0x812F, 0x812F);
checkThrows("setTexParameters with three", function () { texture.setTexParameters(1, 2, 3); },
            "wrong number of arguments: 3, was expecting 4");

// ---- touch ----
var touch = new cc.Touch();
touch.setTouchInfo(1, 10, 20);
touch.setTouchInfo(1, 30, 40);
check("start point in the view", JSON.stringify(touch.getStartLocationInView()), '{"x":10,"y":20}');
check("previous point in the view", JSON.stringify(touch.getPreviousLocationInView()), '{"x":10,"y":20}');
check("point in the view", JSON.stringify(touch.getLocationInView()), '{"x":30,"y":40}');
check("the scene point is the director's", touch.getLocation().y, director.convertToGL({x: 30, y: 40}).y);
check("id", touch.getID(), 1);
touch.setTouchInfo(1, 50, 60);
check("the previous point moves on", touch.getPreviousLocationInView().x, 30);
check("the start point stays", touch.getStartLocationInView().x, 10);
checkThrows("setTouchInfo with NaN", function () { touch.setTouchInfo(1, NaN, 0); },
            "js_cocos2dx_Touch_setTouchInfo : Error processing arguments");
check("a refused call changes nothing", touch.getLocationInView().x, 50);

// ---- sprites ----
check("a sprite of a missing picture is null", cc.Sprite.create("missing.png"), null);
place(cc.Sprite.create("quarters.png"), 200, 320);
var flipped = place(cc.Sprite.createWithTexture(texture), 400, 320);
flipped.setFlippedX(true);
check("flipped", flipped.isFlippedX(), true);

cc.SpriteFrameCache.getInstance().addSpriteFrames("sheet.plist");
check("the sheet is loaded", cc.SpriteFrameCache.getInstance().isSpriteFramesWithFileLoaded("sheet.plist"), true);
var frame = cc.SpriteFrameCache.getInstance().getSpriteFrame("pillar");
check("an alias finds its frame", frame instanceof cc.SpriteFrame, true);
check("rotated", frame.isRotated(), true);
check("no frame of an unknown name", cc.Sprite.createWithSpriteFrameName("nothing"), null);
var pillar = place(cc.Sprite.createWithSpriteFrameName("column.png"), 600, 320);
check("untrimmed size", pillar.getContentSize().height, 2);
check("frame displayed", pillar.isFrameDisplayed(frame), true);

// ---- batch node ----
var batch = cc.SpriteBatchNode.createWithTexture(texture);
check("scripts hold no texture atlas", batch.getTextureAtlas(), null);
batch.addChild(cc.Sprite.createWithSpriteFrameName("pillar"));
check("a sprite of another texture is refused", batch.getChildrenCount(), 0);
var batched = cc.Sprite.createWithTexture(texture);
batched.setScale(40);
batched.setPositionX(100);
batched.setPositionY(500);
batch.addChild(batched);
layer.addChild(batch);
checkThrows("a batch node takes no texture atlas", function () { batch.setTextureAtlas(batch); },
            "js_cocos2dx_SpriteBatchNode_setTextureAtlas : Error processing arguments");
checkThrows("a sprite takes no texture atlas", function () { batched.setTextureAtlas(texture); },
            "js_cocos2dx_Sprite_setTextureAtlas : Error processing arguments");
check("its descendants", batch.getDescendants().length, 1);
check("the sprite's atlas index", batched.getAtlasIndex(), 0);
check("an index past the atlas is refused", batched.setAtlasIndex(3), false);
batch.removeChildAtIndex(4, true);
check("an index past the children removes nothing", batch.getChildrenCount(), 1);

// Placing sprites by hand, on a batch node that is not drawn.
var hand = cc.SpriteBatchNode.createWithTexture(texture);
function fresh() { return cc.Sprite.createWithTexture(texture); }
var first = fresh();
check("a sprite added without quad joins the batch", hand.addSpriteWithoutQuad(first, 0, 7), hand);
check("it keeps the tag", first.getTag(), 7);
var second = fresh();
hand.appendChild(second);
check("an appended sprite of the same z comes last", second.getAtlasIndex(), 1);
var nested = fresh();
first.addChild(nested, 1);
check("a subtree's lowest and highest atlas index",
      [hand.lowestAtlasIndexInChild(first), hand.highestAtlasIndexInChild(first)].join(), "0,1");
check("the index after a subtree", hand.rebuildIndexInOrder(first, 0), 2);
check("a batched sprite's index", hand.atlasIndexForChild(second, 0), 2);
check("where a new sprite of z 0 goes", hand.atlasIndexForChild(fresh(), 0), 3);
check("where a new sprite of z -1 goes", hand.atlasIndexForChild(fresh(), -1), 0);
check("a sprite outside the batch has no indices", hand.lowestAtlasIndexInChild(fresh()), -1);
check("an index past the atlas is refused", hand.addSpriteWithoutQuad(fresh(), 4, 0), null);
hand.insertQuadFromSprite(fresh(), -1);
check("a refused rebuild answers its index", hand.rebuildIndexInOrder(first, 9), 9);
check("refused indices add nothing", hand.getDescendants().length, 3);
var late = fresh();
hand.insertQuadFromSprite(late, 3);
check("an inserted sprite joins", late.getAtlasIndex(), 3);
hand.removeSpriteFromAtlas(first);
check("a sprite taken out of the atlas leaves with its subtree",
      [hand.getDescendants().length, nested.getAtlasIndex()].join(), "2,-1");
hand.increaseAtlasCapacity();
hand.reorderBatch(true);
check("the atlas follows z order again", second.getAtlasIndex(), 0);

checkThrows("create with three", function () { cc.SpriteBatchNode.create("quarters.png", 5, 1); },
            "js_cocos2dx_SpriteBatchNode_create : wrong number of arguments");
checkThrows("createWithTexture with a string", function () { cc.SpriteBatchNode.createWithTexture("x"); },
            "js_cocos2dx_SpriteBatchNode_createWithTexture : Error processing arguments");
checkThrows("initWithFile without argument", function () { new cc.SpriteBatchNode().initWithFile(); },
            "js_cocos2dx_SpriteBatchNode_initWithFile : wrong number of arguments: 0, was expecting 1");
var tiles = cc.AtlasNode.create("quarters.png", 1, 1, 4);
check("an atlas node's atlas is null too", tiles.getTextureAtlas(), null);
tiles.setQuadsToDraw(9);
check("quads past the capacity are refused", tiles.getQuadsToDraw(), 4);
check("the plist parser publishes init", cc.PlistParser.prototype.init.length, 1);
checkThrows("AtlasNode.create with three", function () { cc.AtlasNode.create("quarters.png", 1, 1); },
            "js_cocos2dx_AtlasNode_create : wrong number of arguments");

// ---- animations ----
var walk = cc.Animation.createWithSpriteFrames([frame, "not a frame", frame], 0.5);
check("two frames taken", walk.getFrames().length, 2);
check("duration", walk.getDuration(), 1);
check("one loop by default", walk.getLoops(), 1);
check("an empty animation", cc.Animation.createWithAnimationFrames().getFrames().length, 0);
checkThrows("createWithAnimationFrames with one", function () { cc.Animation.createWithAnimationFrames([]); },
            "js_cocos2dx_Animation_create : wrong number of arguments");
var step = cc.AnimationFrame.create(frame, 2, {sound: "step"});
check("user info", step.getUserInfo().sound, "step");
var run = cc.Animation.createWithAnimationFrames([step, step], 0.25, 3);
check("loops given", run.getLoops(), 3);
check("delay units", run.getTotalDelayUnits(), 4);
cc.AnimationCache.getInstance().addAnimation(run, "run");
check("by name", cc.AnimationCache.getInstance().getAnimation("run") === run, true);
check("no animation of an unknown name", cc.AnimationCache.getInstance().getAnimation("fly"), null);

// ---- asynchronous load ----
var delivered = [];
cache.addImageAsync("missing.png", function (loaded) { delivered.push(loaded); });
cache.addImageAsync("quarters.png", function (loaded) {
    check("the callback's this is the cache", this === cache, true);
    check("failures come first, in request order", delivered.length === 1 && delivered[0] === null, true);
    check("one path gives one texture", loaded === texture, true);
    place(cc.Sprite.createWithTexture(loaded), 800, 320).setRotation(180);
    summary("sprite bindings");
});
