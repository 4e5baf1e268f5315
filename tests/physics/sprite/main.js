require("../../script-support/check.js");

var director = cc.Director.getInstance();
var layer = new cc.Node();
director.setNotificationNode(layer);

function near(a, b) { return Math.abs(a - b) < 1e-3; }

// ---- the class ----
check("a sprite", cc.PhysicsSprite.prototype instanceof cc.Sprite, true);
var sprite = cc.PhysicsSprite.create("quarters.png");
check("create with a file", sprite instanceof cc.PhysicsSprite, true);
check("create with a file and a rectangle",
      cc.PhysicsSprite.create("quarters.png", {x: 0, y: 0, width: 1, height: 1}).getContentSize().width, 1);
check("a missing picture gives null", cc.PhysicsSprite.create("missing.png"), null);
check("no body yet", sprite.getCPBody(), null);
check("not dirty-tracked: always dirty", sprite.isDirty(), true);
var made = new cc.PhysicsSprite();
check("the constructor makes one", made instanceof cc.PhysicsSprite && made.getCPBody() === null, true);
check("an unknown frame name gives null", cc.PhysicsSprite.createWithSpriteFrameName("nothing"), null);
checkThrows("createWithSpriteFrameName with two", function () { cc.PhysicsSprite.createWithSpriteFrameName("a", "b"); },
            "wrong number of arguments: 2, was expecting 1");
checkThrows("createWithSpriteFrame without a frame is refused", function () { cc.PhysicsSprite.createWithSpriteFrame(); },
            "Invalid Native Object");

// ---- following a body ----
var space = new cp.Space();
var body = space.addBody(new cp.Body(1, cp.momentForCircle(1, 0, 10, {x: 0, y: 0})));
space.addShape(new cp.CircleShape(body, 10, {x: 0, y: 0}));
body.setPos({x: 300, y: 500});
body.setVel({x: 0, y: -600});
body.setAngle(Math.PI);
sprite._setCPBody(body.getHandle());
check("the body's object comes back", sprite.getCPBody() === body, true);
check("the same object every time", sprite.getCPBody() === sprite.getCPBody(), true);
check("placed at the body at once", sprite.getPositionX() === 300 && sprite.getPositionY() === 500, true);
for (var i = 0; i < 30; i++) space.step(1 / 60);
check("x follows the body", near(sprite.getPosition().x, body.getPos().x), true);
check("y follows the body", near(sprite.getPosition().y, body.getPos().y), true);
check("the body fell", near(sprite.getPositionY(), 200), true);
check("rotation is the body's angle, clockwise in degrees", near(sprite.getRotation(), -180), true);

// ---- ignoring the body's rotation ----
var spinner = cc.PhysicsSprite.create("quarters.png");
var spinBody = new cp.Body(1, 1);
spinner._setCPBody(spinBody.getHandle());
spinner.setIgnoreBodyRotation(1);
check("ignoring set by 1", spinner.getIgnoreBodyRotation(), true);
spinner.setRotation(10);
spinBody.setAngle(1);
check("an ignored body angle leaves the sprite's own", spinner.getRotation(), 10);
spinner.setIgnoreBodyRotation("");
check("ignoring cleared by an empty string", spinner.getIgnoreBodyRotation(), false);
check("the body's angle again", near(spinner.getRotation(), -180 / Math.PI), true);
spinner.setIgnoreBodyRotation(true);
spinner.setIgnoreBodyRotation();
check("no argument clears it", spinner.getIgnoreBodyRotation(), false);

// ---- hostile ----
var loose = cp.bodyNew(1, 1);
cp.bodySetPos(loose, {x: 40, y: 50});
var orphan = cc.PhysicsSprite.create("quarters.png");
orphan._setCPBody(loose);
check("a bare handle's body is followed", orphan.getPositionX(), 40);
cp.bodyFree(loose);
check("a freed body is let go", orphan.getCPBody(), null);
check("the sprite keeps its last place", orphan.getPositionX() === 40 && orphan.getPositionY() === 50, true);
orphan._setCPBody(spinBody.getHandle());
orphan._setCPBody(0);
check("handle 0 lets go", orphan.getCPBody(), null);
check("another class's this",
      thrown(function () { cc.PhysicsSprite.prototype.getCPBody.call(new cc.Node()); }) !== "no exception", true);
check("a plain this",
      thrown(function () { cc.PhysicsSprite.prototype._setCPBody.call({}, 0); }) !== "no exception", true);

// ---- drawn where the body went: 80 points square at (300, 200), upside down ----
sprite.getTexture().setAliasTexParameters();
sprite.setScale(40);
layer.addChild(sprite);

// ---- the debug node: a box of the space drawn filled, at (730, 130) ----
var box = new cp.PolyShape(space.getStaticBody(), [700, 100, 700, 160, 760, 160, 760, 100], {x: 0, y: 0});
space.addStaticShape(box);
space.addStaticShape(new cp.SegmentShape(space.getStaticBody(), {x: 600, y: 20}, {x: 900, y: 20}, 3));
var debug = cc.PhysicsDebugNode._create(space.getHandle());
check("a debug node", debug instanceof cc.PhysicsDebugNode && debug instanceof cc.Node, true);
check("its space's handle", debug.getSpace(), space.getHandle());
var other = new cp.Space();
debug._setSpace(other.getHandle());
check("another space", debug.getSpace(), other.getHandle());
debug._setSpace(space.getHandle());
check("_create without a space", thrown(function () { cc.PhysicsDebugNode._create(); }) !== "no exception", true);
checkThrows("_create with a body's handle", function () { cc.PhysicsDebugNode._create(body.getHandle()); },
            "Error processing arguments");
checkThrows("_setSpace on a plain object", function () { cc.PhysicsDebugNode.prototype._setSpace.call({}); },
            "Invalid Native Object");
var freed = new cp.Space();
var fresh = new cc.PhysicsDebugNode();
fresh._setSpace(freed.getHandle());
freed.destroy();
check("a destroyed space is let go", fresh.getSpace(), 0);
layer.addChild(fresh);
layer.addChild(debug);
summary("physics sprite");
