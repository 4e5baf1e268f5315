// A clipping node of alpha threshold 0.5 at (x, y) in `parent`: its stencil
// holds `first` and then a white 40 x 40 square of alpha 0.7 at (10, 10);
// it clips a red 60 x 60 square at its origin.
function thresholdClip(parent, first, x, y) {
    var stencil = new cc.Node();
    stencil.addChild(first);
    var shape = cc.DrawNode.create();
    shape.drawSolidRect({x: 10, y: 10}, {x: 50, y: 50}, {r: 255, g: 255, b: 255, a: 178});
    stencil.addChild(shape);
    var clip = cc.ClippingNode.create(stencil);
    clip.setAlphaThreshold(0.5);
    clip.addChild(cc.LayerColor.create({r: 255, g: 0, b: 0, a: 255}, 60, 60));
    clip.setPosition(x, y);
    parent.addChild(clip);
    return clip;
}
