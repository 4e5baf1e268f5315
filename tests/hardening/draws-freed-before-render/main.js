require("../frames.js");

// The renderer runs a frame's commands after the whole scene was visited, and
// each command points into the node that queued it. Scripts run in between:
// a GLNode's "draw" runs inside the render, and a script may visit a node
// itself and change it before the render. Each case below frees a node whose
// commands are queued: its nodes are made one frame, so only their parents
// hold them, and attacked the next.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);

function colour(r, g, b) { return {r: r, g: g, b: b, a: 255}; }
function square(r, g, b) { return cc.LayerColor.create(colour(r, g, b), 40, 40); }
function sprite() {
    var made = cc.Sprite.create("white.png");
    made.setScale(20);
    return made;
}
function clipping() {
    var clip = cc.ClippingNode.create(square(255, 255, 255));
    clip.addChild(sprite());
    return clip;
}
// A GLNode whose "draw" runs the attack once, in the render of the frame
// that arms it.
function attacker(parent) {
    var node = armedGLNode(function () { this.attack(); });
    parent.addChild(node);
    return node;
}

var cases = [
    {
        name: "a GLNode's draw removes a sprite drawn after it",
        make: function (root) {
            var gl = attacker(root);
            var later = sprite();
            root.addChild(later);
            gl.attack = function () { later.removeFromParent(); };
            return function () { gl.armed = true; };
        },
    },
    {
        name: "a GLNode's draw removes its own parent",
        make: function (root) {
            var parent = new cc.Node();
            root.addChild(parent);
            var gl = attacker(parent);
            parent.addChild(sprite());
            gl.attack = function () { parent.removeFromParent(); };
            return function () { gl.armed = true; };
        },
    },
    {
        name: "a GLNode's draw replaces a clipping node's stencil",
        make: function (root) {
            var gl = attacker(root);
            var clip = clipping();
            root.addChild(clip);
            gl.attack = function () { clip.setStencil(square(0, 255, 0)); };
            return function () { gl.armed = true; };
        },
    },
    {
        name: "a script visits a layout and takes its background colour away",
        make: function (root) {
            var layout = ccui.Layout.create();
            layout.setContentSize({width: 40, height: 40});
            layout.setBackGroundColorType(1);
            root.addChild(layout);
            return function () {
                layout.visit();
                layout.setBackGroundColorType(0);
            };
        },
    },
    {
        name: "a script visits a clipping node, replaces its stencil and removes it",
        make: function (root) {
            var clip = clipping();
            root.addChild(clip);
            // Taken out of the scene, the clipping node is drawn by the
            // script's visit alone (the scene's visit would queue its group
            // again, in place of the script's).
            return function () {
                clip.visit();
                clip.setStencil(square(0, 0, 255));
                clip.removeFromParent();
            };
        },
    },
    {
        // The inner render runs inside the outer one's commands.
        name: "a GLNode's draw, run by a render texture's render, removes a later sprite and renders again",
        make: function (root) {
            var outer = cc.RenderTexture.create(16, 16);
            var inner = cc.RenderTexture.create(16, 16);
            root.addChild(outer);
            root.addChild(inner);
            var gl = attacker(root);
            var later = sprite();
            root.addChild(later);
            gl.attack = function () {
                later.removeFromParent();
                inner.begin();
                inner.end();
            };
            return function () {
                gl.armed = true;
                outer.begin();
                gl.visit();
                later.visit();
                outer.end();
            };
        },
    },
];

attackInTurn(scene, cases);
