// Runs steps[n] in the n-th frame from now (counted from 1), from the
// director's scheduler: a scene change asked in frame n takes effect as
// frame n + 1 starts.
function atFrames(steps) {
    var frame = 0;
    var target = {};
    cc.Director.getInstance().getScheduler().scheduleCallbackForTarget(target, function () {
        frame++;
        if (steps[frame]) steps[frame]();
    }, 0, 4294967294, 0, false);
}

// Runs a table of attacks, one case at a time: case i ({name, make}) makes
// its nodes under a root node of its own in the scene in frame 2 + 3i
// (make(root) answers its attack) and is attacked in frame 3 + 3i, which
// says so; a last line follows the attacks.
function attackInTurn(scene, cases) {
    var steps = {};
    cases.forEach(function (row, index) {
        var attack;
        steps[2 + 3 * index] = function () {
            var root = new cc.Node();
            scene.addChild(root);
            attack = row.make(root);
        };
        steps[3 + 3 * index] = function () {
            attack();
            log("attacked: " + row.name);
        };
    });
    steps[3 * cases.length + 3] = function () { log("after the attacks"); };
    atFrames(steps);
}

// A case of attackInTurn: a script draws the victim itself, attacks it and
// takes it out of the scene, whose draw would otherwise queue its commands
// again before the render.
function scriptVisits(victim, attack) {
    return function (root) {
        var made = victim();
        root.addChild(made);
        return function () {
            made.visit();
            attack(made);
            made.removeFromParent();
        };
    };
}

// A GLNode whose "draw" runs `draw` (with the node as this) once, in the
// render of the frame that sets its "armed".
function armedGLNode(draw) {
    var node = new cc.GLNode();
    node.draw = function () {
        if (!this.armed) return;
        this.armed = false;
        draw.call(this);
    };
    return node;
}

// An opaque colour.
function colour(r, g, b) { return {r: r, g: g, b: b, a: 255}; }

// A scene the director runs, over a grey background as large as the window.
function greyScene() {
    var scene = new cc.Scene();
    cc.Director.getInstance().runWithScene(scene);
    scene.addChild(cc.LayerColor.create(colour(128, 128, 128), 960, 640));
    return scene;
}

// A grey scene (as greyScene) whose background claims every touch that
// reaches it, calling heard() for each.
function greySceneClaimingTouches(heard) {
    var scene = new cc.Scene();
    cc.Director.getInstance().runWithScene(scene);
    var background = cc.LayerColor.create(colour(128, 128, 128), 960, 640);
    scene.addChild(background);
    var claims = cc.EventListenerTouchOneByOne.create();
    claims.setSwallowTouches(true);
    claims.onTouchBegan = function () {
        heard();
        return true;
    };
    cc.Director.getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(claims, background);
    return scene;
}

// A render texture of width x height shown at (x, y) of the parent.
function placedTexture(parent, width, height, x, y) {
    var made = cc.RenderTexture.create(width, height);
    made.setPosition(x, y);
    parent.addChild(made);
    return made;
}

// A layout clipping its children, of the clipping type given (0 stencil,
// 1 scissor).
function clippingLayout(type) {
    var made = new ccui.Layout();
    made.setClippingEnabled(true);
    made.setClippingType(type);
    return made;
}
