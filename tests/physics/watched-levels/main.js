// Levels that a debug node and a physics sprite watch, dropped and
// collected, and new levels made after them (often at the same addresses):
// the old debug node and sprite let go of the freed space and body, and
// never take up the new level's.
require("../../script-support/check.js");

var zero = {x: 0, y: 0};

function makeLevel(n) {
    var space = new cp.Space();
    var body = space.addBody(new cp.Body(1, 1));
    body.setPos({x: 100 + n, y: 50 + n});
    space.addShape(new cp.CircleShape(body, 5, zero));
    space.step(1 / 60);
    return {space: space, body: body};
}

var level = makeLevel(0);
var rounds = 50, reused = 0, drawnAfter = 0, followedAfter = 0;
var layer = new cc.Layer();
for (var n = 1; n <= rounds; n++) {
    var debug = cc.PhysicsDebugNode._create(level.space.getHandle());
    var sprite = cc.PhysicsSprite.create("../sprite/quarters.png");
    sprite._setCPBody(level.body.getHandle());
    layer.addChild(debug);
    layer.addChild(sprite);
    var spaceHandle = level.space.getHandle(), bodyHandle = level.body.getHandle();
    level = null;
    forceGC();
    level = makeLevel(n);
    if (level.space.getHandle() === spaceHandle || level.body.getHandle() === bodyHandle) reused++;
    if (debug.getSpace() !== 0) drawnAfter++;
    if (sprite.getCPBody() !== null || sprite.getPositionX() === 100 + n) followedAfter++;
    debug.removeFromParent();
    sprite.removeFromParent();
}
log("dropped levels at a reused address: " + reused + " of " + rounds);
check("old debug nodes let go of their freed spaces", drawnAfter, 0);
check("old sprites let go of their freed bodies", followedAfter, 0);

// Spaces and bodies freed by handle and made again at once, often at the
// same address (how often depends on the allocator: the sanitizer's seldom
// hands a freed block back at once, the adapter's own tests make the reuse
// certain).
reused = 0, drawnAfter = 0, followedAfter = 0;
for (n = 0; n < rounds; n++) {
    var space = cp.spaceNew(), body = cp.bodyNew(1, 1);
    debug = cc.PhysicsDebugNode._create(space);
    sprite = cc.PhysicsSprite.create("../sprite/quarters.png");
    sprite._setCPBody(body);
    cp.spaceFree(space);
    cp.bodyFree(body);
    var nextSpace = cp.spaceNew(), nextBody = cp.bodyNew(1, 1);
    cp.bodySetPos(nextBody, {x: 1000, y: 1000});
    if (nextSpace === space || nextBody === body) reused++;
    if (debug.getSpace() !== 0) drawnAfter++;
    if (sprite.getCPBody() !== null || sprite.getPositionX() === 1000) followedAfter++;
    cp.spaceFree(nextSpace);
    cp.bodyFree(nextBody);
}
log("levels made again at their address: " + reused + " of " + rounds);
check("old debug nodes let go of spaces freed by handle", drawnAfter, 0);
check("old sprites let go of bodies freed by handle", followedAfter, 0);

// The sprite follows the body it was given while it lives.
var sprite = cc.PhysicsSprite.create("../sprite/quarters.png");
sprite._setCPBody(level.body.getHandle());
level.body.setPos({x: 7, y: 9});
check("a live body is followed", sprite.getPositionX() === 7 && sprite.getCPBody() === level.body, true);
var debug = cc.PhysicsDebugNode._create(level.space.getHandle());
check("a live space is drawn", debug.getSpace(), level.space.getHandle());

summary("cp watched levels");
