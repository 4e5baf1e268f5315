require("../frames.js");

// A queued command is run by the render after scripts have had their turn: a
// GLNode's "draw" runs inside the render, and a script may visit a node
// itself and go on changing it. Each case below frees or moves what a queued
// command reads besides its node: the program state it draws with, or the
// vertices it draws. Its nodes are made one frame and attacked the next.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);

var white = "../draws-freed-before-render/white.png";
var spark = "../../bindings/particles/spark.plist";
var digits = "../large-texts/digits.png";

function sprite() {
    var made = cc.Sprite.create(white);
    made.setScale(4);
    return made;
}
function particles() {
    var system = cc.ParticleSystem.create(spark);
    system.setPosition(100, 100);
    system.update(0.5); // particles alive, so that it queues quads
    return system;
}
function spriteBatch() {
    var batch = cc.SpriteBatchNode.create(white);
    for (var i = 0; i < 3; i++) {
        var child = cc.Sprite.createWithTexture(batch.getTexture());
        child.setPosition(30 * i, 30);
        batch.addChild(child);
    }
    return batch;
}
function atlasLabel() {
    return cc.LabelAtlas._create("0123", digits, 8, 12, 48);
}
function particleBatch() {
    var system = particles();
    var batch = cc.ParticleBatchNode.createWithTexture(system.getTexture());
    batch.addChild(system);
    return batch;
}
function purge() { director.purgeCachedData(); }

// A GLNode whose "draw" runs `attack` on `victim`, in the render of the frame
// that arms it; the victim is drawn after it.
function glNodeBefore(victim, attack) {
    return function (root) {
        var node = armedGLNode(function () { attack(made); });
        root.addChild(node);
        var made = victim();
        root.addChild(made);
        return function () { node.armed = true; };
    };
}

var cases = [
    {name: "a GLNode's draw purges the cached data before a sprite's draw", make: glNodeBefore(sprite, purge)},
    {name: "a script draws a sprite, purges the cached data and removes the sprite", make: scriptVisits(sprite, purge)},
    {
        name: "a GLNode's draw gives a particle system 5,000 particles",
        make: glNodeBefore(particles, function (made) { made.setTotalParticles(5000); }),
    },
    {
        name: "a script draws a particle system, makes it again for 5,000 particles and removes it",
        make: scriptVisits(particles, function (made) { made.initWithTotalParticles(5000); }),
    },
    {
        name: "a GLNode's draw grows a sprite batch's atlas",
        make: glNodeBefore(spriteBatch, function (made) { made.increaseAtlasCapacity(); }),
    },
    {
        name: "a script draws a sprite batch, loads it again and removes it",
        make: scriptVisits(spriteBatch, function (made) { made.initWithFile(white, 10); }),
    },
    {
        name: "a script draws a sprite batch, adds 300 sprites, asks for its descendants and removes it",
        make: scriptVisits(spriteBatch, function (made) {
            for (var i = 0; i < 300; i++) made.addChild(cc.Sprite.createWithTexture(made.getTexture()));
            made.getDescendants();
        }),
    },
    {
        name: "a GLNode's draw gives an atlas label a longer string",
        make: glNodeBefore(atlasLabel, function (made) { made.setString("0123456789012345678901234567890123456789"); }),
    },
    {
        name: "a script draws an atlas label, makes it again and removes it",
        make: scriptVisits(atlasLabel, function (made) { made.initWithString("01234567890123456789", digits, 8, 12, 48); }),
    },
    {
        name: "a script draws a particle batch, loads it again and removes it",
        make: scriptVisits(particleBatch, function (made) { made.initWithFile(white, 10); }),
    },
];

attackInTurn(scene, cases);
