require("../frames.js");

// A queued draw binds its texture when the render runs it. A GLNode's "draw"
// runs inside the render, before a sprite queued after it is drawn: there it
// gives the sprite another texture, drops the old one from the cache (so it
// is freed) and loads a new one, which may take the freed texture's name.
// The sprite's queued draw still shows the texture it was queued with.
var director = cc.Director.getInstance();
var cache = director.getTextureCache();
var scene = new cc.Scene();
director.runWithScene(scene);

var guard = armedGLNode(function () {
    sprite.setTexture(cache.addImage("blue.png"));
    cache.removeTextureForKey("red.png");
    cache.addImage("green.png");
    log("textures swapped inside the render");
});
scene.addChild(guard);

var sprite = cc.Sprite.create("red.png");
sprite.setPosition(100, 100);
sprite.setScale(8);
scene.addChild(sprite);

atFrames({
    2: function () { guard.armed = true; },
});
