require("../../script-support/check.js");
require("../frames.js");

// A node given as its parent a node it holds, through any link: the call
// is refused as addChild and the links refuse it, and the node names no
// parent. Each holder has a listener tied to it and is dropped in the frame
// that made it, so that the frame's pool frees it with what it holds.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);
var dispatcher = director.getEventDispatcher();

function tieListener(node) {
    dispatcher.addEventListenerWithSceneGraphPriority(cc.EventListenerCustom.create("ping", function () {}), node);
}

function plainNode() { return new cc.Node(); }
function whiteSprite() { return new cc.Sprite("white.png"); }
function layout() { return new ccui.Layout(); }

// The node a holder takes with `method`, or one it holds from the start.
function taking(method, made) {
    return function (holder) {
        var node = made();
        holder[method](node);
        return node;
    };
}
function own(getter) {
    return function (holder) { return holder[getter](); };
}

// Each kind of link: a new holder, and the node it holds.
var links = [
    {name: "a child", holder: plainNode, node: taking("addChild", plainNode)},
    {name: "a protected child", holder: function () { return new cc.ProtectedNode(); },
     node: taking("addProtectedChild", plainNode)},
    {name: "a stencil", holder: function () { return cc.ClippingNode.create(); }, node: taking("setStencil", plainNode)},
    {name: "a grid's target", holder: function () { return cc.NodeGrid.create(); }, node: taking("setTarget", plainNode)},
    {name: "a progress timer's sprite", holder: function () { return cc.ProgressTimer.create(whiteSprite()); },
     node: own("getSprite")},
    {name: "a render texture's sprite", holder: function () { return cc.RenderTexture.create(16, 16); },
     node: own("getSprite")},
    {name: "a batch's sprite", holder: function () { return new cc.SpriteBatchNode("white.png"); },
     node: taking("addChild", whiteSprite)},
    {name: "a widget scroll view's container", holder: function () { return new ccui.ScrollView(); },
     node: own("getInnerContainer")},
    {name: "a list view's item", holder: function () { return new ccui.ListView(); },
     node: taking("pushBackCustomItem", layout)},
    {name: "a page view's page", holder: function () { return new ccui.PageView(); }, node: taking("addPage", layout)},
    {name: "a scroll view's container", holder: function () { return cc.ScrollView.create(); },
     node: own("getContainer")},
    {name: "a transition's scene", holder: function () { return cc.TransitionFade.create(1, new cc.Scene()); },
     node: own("getInScene")},
];

// The holder's parent is the node it holds, or a node below that one.
function parentCases(link) {
    return [
        {name: link.name, parentOf: function (node) { return node; }},
        {name: link.name + ", a node below it", parentOf: function (node) {
            var below = new cc.Node();
            node.addChild(below);
            return below;
        }},
    ];
}

var steps = {};
var frame = 2;
links.forEach(function (link) {
    parentCases(link).forEach(function (row) {
        steps[frame++] = function () {
            var holder = link.holder();
            var node = link.node(holder);
            tieListener(holder);
            holder.setParent(row.parentOf(node));
            check(row.name + ": refused", holder.getParent(), null);
        };
    });
});
// The render texture of the report: made in a frame's callback, a listener
// tied to it, its own sprite given as its parent, then dropped.
steps[frame++] = function () {
    var rt = cc.RenderTexture.create(16, 16);
    dispatcher.addEventListenerWithSceneGraphPriority(cc.EventListenerCustom.create("ping", function () {}), rt);
    rt.setParent(rt.getSprite());
    check("a render texture under its own sprite: refused", rt.getParent(), null);
};
steps[frame++] = function () {
    summary("parents");
    log("after the attack");
};
atFrames(steps);
