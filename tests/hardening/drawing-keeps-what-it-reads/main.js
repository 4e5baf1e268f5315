require("../frames.js");

// Drawing that a script asks for (a visit or draw without a transform, a
// render texture's render inside a GLNode's draw) reads nothing that the
// calls it makes on the way move or free. A visit without a transform starts
// from the director's model-view matrix, which a GLNode's draw leaves as it
// found it: the pushes of the nodes drawn next may move the matrices it was
// read from. A render inside a visit (an auto-drawing render texture's, when
// no scene is being visited) runs GLNodes' draws, which may let go of the
// node being drawn or empty the list it was taken from.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);

// Its draw runs in every frame's render.
var painter = new cc.GLNode();
painter.draw = function () {};
scene.addChild(painter);

function colour(r, g, b) { return {r: r, g: g, b: b, a: 255}; }
function square(parent) {
    var made = cc.LayerColor.create(colour(200, 0, 0), 8, 8);
    parent.addChild(made);
    return made;
}
// Nodes nested two deep: drawing them pushes twice.
function nested(parent) {
    square(square(parent));
    return parent;
}
// A node under root that keeps what the script alone draws out of the scene's visit.
function hidden(root) {
    var holder = new cc.Node();
    holder.setVisible(false);
    root.addChild(holder);
    return holder;
}
// An auto-drawing render texture whose GLNode runs `attack` in the render
// of the first draw after armed() is called.
function renderingInside(attack) {
    var texture = cc.RenderTexture.create(16, 16);
    texture.setAutoDraw(true);
    var gl = armedGLNode(attack);
    texture.addChild(gl);
    texture.armed = function () { gl.armed = true; };
    return texture;
}

var cases = [
    {
        name: "a script visits a node grid whose target holds nodes",
        make: function (root) {
            var grid = cc.NodeGrid.create();
            grid.setTarget(nested(new cc.Node()));
            square(grid);
            hidden(root).addChild(grid);
            return function () { grid.visit(); };
        },
    },
    {
        name: "a script draws an auto-drawing render texture whose first child holds nodes",
        make: function (root) {
            var texture = cc.RenderTexture.create(16, 16);
            texture.setAutoDraw(true);
            nested(texture);
            square(texture);
            hidden(root).addChild(texture);
            return function () { texture.draw(); };
        },
    },
    {
        name: "a GLNode's draw fills a render texture with a GLNode's visit, then with a stencil-clipped layout's",
        make: function (root) {
            var holder = hidden(root);
            var texture = cc.RenderTexture.create(16, 16);
            holder.addChild(texture);
            var other = new cc.GLNode();
            other.draw = function () {};
            holder.addChild(other);
            var layout = ccui.Layout.create();
            layout.setContentSize({width: 16, height: 16});
            layout.setClippingEnabled(true);
            square(layout);
            holder.addChild(layout);
            var drawer = armedGLNode(function () {
                texture.beginWithClear(0, 0, 0, 255);
                other.visit();
                texture.end();
                texture.beginWithClear(0, 0, 0, 255);
                layout.visit();
                texture.end();
            });
            root.addChild(drawer);
            return function () { drawer.armed = true; };
        },
    },
    {
        name: "a GLNode's draw, run inside a node grid's target, lets go of the target",
        make: function (root) {
            var grid = cc.NodeGrid.create();
            var target = new cc.Node();
            var inside = renderingInside(function () { grid.setTarget(new cc.Node()); });
            target.addChild(inside);
            grid.setTarget(target);
            hidden(root).addChild(grid);
            return function () {
                inside.armed();
                grid.visit();
            };
        },
    },
    {
        name: "a GLNode's draw, run inside a transition's scene, gives the transition another scene",
        make: function (root) {
            var shown = new cc.Scene();
            var inside = renderingInside(function () { transition.initWithDuration(1, new cc.Scene()); });
            shown.addChild(inside);
            var transition = cc.TransitionFade.create(1, shown);
            root.setUserObject(transition);
            return function () {
                inside.armed();
                transition.visit();
            };
        },
    },
    {
        name: "a GLNode's draw, run inside a render texture's sprite, gives the texture another sprite",
        make: function (root) {
            var texture = cc.RenderTexture.create(16, 16);
            var inside = renderingInside(function () { texture.setSprite(new cc.Sprite()); });
            texture.getSprite().addChild(inside);
            hidden(root).addChild(texture);
            return function () {
                inside.armed();
                texture.visit();
            };
        },
    },
    {
        name: "a GLNode's draw, run inside a bone's display, takes the display away",
        make: function (root) {
            var armature = ccs.Armature.create();
            var bone = ccs.Bone.create("shown");
            armature.addBone(bone, "");
            var display = new cc.Node();
            var inside = renderingInside(function () { bone.removeDisplay(0); });
            display.addChild(inside);
            bone.addDisplay(display, 0);
            bone.changeDisplayWithIndex(0, true);
            hidden(root).addChild(armature);
            return function () {
                inside.armed();
                armature.visit();
            };
        },
    },
    {
        name: "a GLNode's draw, run inside a list view's item, removes the list's items",
        make: function (root) {
            var list = ccui.ListView.create();
            list.setClippingEnabled(false);
            list.setContentSize({width: 40, height: 40});
            var items = [ccui.Layout.create(), ccui.Layout.create()];
            items.forEach(function (item) {
                item.setContentSize({width: 20, height: 20});
                list.pushBackCustomItem(item);
            });
            var inside = renderingInside(function () { list.removeAllItems(); });
            items[0].addChild(inside);
            hidden(root).addChild(list);
            return function () {
                inside.armed();
                list.visit();
            };
        },
    },
];
attackInTurn(scene, cases);
