require("../../script-support/check.js");
require("../frames.js");

// Nodes that draw another node they hold (a clipping node its stencil, a
// node grid its target, a render texture its sprite) refuse one whose
// drawing would reach themselves again. A cycle closed later through
// addChild is refused there, as the links count as children do, and so is a
// chain of trees linked through grids deeper than the tree's limit: the
// frames go on and the process lives.
var director = cc.Director.getInstance();
function colour(r, g, b) { return {r: r, g: g, b: b, a: 255}; }

var scene = new cc.Scene();
var layer = cc.LayerColor.create(colour(0, 0, 80), 64, 64);
scene.addChild(layer);

// ---- a clipping node's stencil ----
var stencil = cc.DrawNode.create();
stencil.drawSolidRect({x: 0, y: 0}, {x: 16, y: 16}, colour(255, 255, 255));
var clip = cc.ClippingNode.create(stencil);
clip.addChild(cc.LayerColor.create(colour(200, 0, 0), 32, 32));
layer.addChild(clip);
clip.setStencil(clip);
check("a clipping node is not its own stencil", clip.getStencil() === stencil, true);
clip.setStencil(layer);
check("nor is its parent", clip.getStencil() === stencil, true);
clip.setStencil(scene);
check("nor its scene", clip.getStencil() === stencil, true);
var inner = cc.ClippingNode.create(stencil);
inner.addChild(cc.LayerColor.create(colour(0, 200, 0), 8, 8));
clip.addChild(inner);
inner.setStencil(clip);
check("nor a clipping node that holds it", inner.getStencil() === stencil, true);
var shape = cc.DrawNode.create();
clip.setStencil(shape);
check("another stencil is taken", clip.getStencil() === shape, true);

// ---- a node grid's target ----
var grid = cc.NodeGrid.create();
layer.addChild(grid);
[grid, layer, scene].forEach(function (holder) { grid.setTarget(holder); });
grid.setTarget(cc.LayerColor.create(colour(0, 0, 200), 4, 4));

// ---- a render texture's sprite ----
var texture = cc.RenderTexture.create(16, 16);
var own = texture.getSprite();
var frame = new cc.Sprite();
var middle = new cc.Node();
frame.addChild(middle);
middle.addChild(texture);
layer.addChild(frame);
texture.setSprite(frame);
check("a render texture's sprite does not hold it", texture.getSprite() === own, true);

// ---- cycles closed after the reference: addChild refuses them ----
var loopGrid = cc.NodeGrid.create();
var loopTarget = new cc.Node();
loopGrid.setTarget(loopTarget);
var loopRoot = new cc.Node();
loopRoot.addChild(loopGrid);
loopTarget.addChild(loopRoot);
scene.addChild(loopTarget);
check("the grid's loop is not closed", loopRoot.getParent(), null);
check("the grid's target is in the scene", loopTarget.getParent() === scene, true);

var loopTexture = cc.RenderTexture.create(8, 8);
var loopSprite = new cc.Sprite();
loopTexture.setSprite(loopSprite);
var loopHolder = new cc.Node();
loopHolder.addChild(loopTexture);
loopSprite.addChild(loopHolder);
layer.addChild(loopSprite);
check("the render texture's loop is not closed", loopHolder.getParent(), null);
check("the render texture's sprite is in the scene", loopSprite.getParent() === layer, true);

// ---- a chain of trees, each the target of a grid at the bottom of the one
// before: no cycle, but deeper than the limit ----
function treeAbove(target) {
    var root = new cc.Node();
    var tip = root;
    for (var level = 0; level < 997; level++) {
        var next = new cc.Node();
        tip.addChild(next);
        tip = next;
    }
    var bottom = cc.NodeGrid.create();
    tip.addChild(bottom);
    if (target) bottom.setTarget(target);
    return root;
}
var chain = null;
for (var tree = 0; tree < 5; tree++) chain = treeAbove(chain);
scene.addChild(chain);
check("the chain of trees stops at the limit", chain.getChildren().length === 1 && chain.getParent() === scene, true);

director.runWithScene(scene);
atFrames({
    4: function () {
        check("frames went on drawing", director.getTotalFrames() >= 4, true);
        scene.removeChild(loopTarget);
        layer.removeChild(loopSprite);
    },
    6: function () {
        check("the scene draws on without the loops", director.getRunningScene() === scene, true);
        summary("draw cycles");
        log("after the attack");
    },
});
