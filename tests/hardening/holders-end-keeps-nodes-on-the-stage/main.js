require("../../script-support/check.js");
require("../frames.js");

// A holder's end does for each node it holds what one holder letting go
// does: a node that another holder keeps on the stage runs on there. Every
// kind of holder of several nodes, never on the stage, holds a node that
// runs on the stage through another holder (a child of the scene, or a
// clipping node's stencil in it) with a timer and a RepeatForever; the
// holder dies, at the frame's end or as its own holder lets go of it. The
// node runs on, its timer fires and its action turns it.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);

function size(width, height) { return {width: width, height: height}; }

var watched = [];

// `node`, on the stage, with a timer and a RepeatForever of its own.
function watch(name, node) {
    node.ticks = 0;
    node.schedule(function () { node.ticks++; }, 0);
    node.runAction(cc.RepeatForever.create(cc.RotateBy.create(1, 90)));
    watched.push({name: name, node: node, rotation: node.getRotation()});
}

// A node on the stage as a child of the scene.
function childOfScene(node) {
    scene.addChild(node);
    return node;
}

// A node on the stage as the stencil of a clipping node in the scene, free
// to be another holder's child.
function stencilInScene(node) {
    scene.addChild(cc.ClippingNode.create(node));
    return node;
}

function tableSource(cell) {
    return {
        numberOfCellsInTableView: function () { return 1; },
        cellSizeForTable: function () { return size(100, 20); },
        tableCellAtIndex: function () { return cell; },
    };
}

// Each kind: make(node) builds a holder of `node` and of another node, and
// answers the holder.
var kinds = [
    {name: "a toggle's hidden sub-item", make: function () {
        var node = childOfScene(cc.MenuItemFont.create("kept"));
        return {node: node, holder: cc.MenuItemToggle._create(cc.MenuItemFont.create("shown"), node)};
    }},
    {name: "a toggle's shown sub-item", make: function () {
        var node = stencilInScene(cc.MenuItemFont.create("kept"));
        return {node: node, holder: cc.MenuItemToggle._create(node, cc.MenuItemFont.create("hidden"))};
    }},
    {name: "a multiplex's hidden layer", make: function () {
        var node = childOfScene(new cc.Layer());
        return {node: node, holder: cc.LayerMultiplex.create(new cc.Layer(), node)};
    }},
    {name: "a multiplex's shown layer", make: function () {
        var node = stencilInScene(new cc.Layer());
        return {node: node, holder: cc.LayerMultiplex.create(node, new cc.Layer())};
    }},
    {name: "a menu's item", make: function () {
        var node = stencilInScene(cc.MenuItemFont.create("kept"));
        return {node: node, holder: cc.Menu._create(cc.MenuItemFont.create("other"), node)};
    }},
    {name: "a list view's item", make: function () {
        var node = stencilInScene(new ccui.Layout());
        var list = new ccui.ListView();
        list.pushBackCustomItem(new ccui.Layout());
        list.pushBackCustomItem(node);
        return {node: node, holder: list};
    }},
    {name: "a page view's page", make: function () {
        var node = stencilInScene(new ccui.Layout());
        var view = new ccui.PageView();
        view.addPage(new ccui.Layout());
        view.addPage(node);
        return {node: node, holder: view};
    }},
    {name: "a scroll view's child", make: function () {
        var node = stencilInScene(new ccui.Layout());
        var view = new ccui.ScrollView();
        view.addChild(new ccui.Layout());
        view.addChild(node);
        return {node: node, holder: view};
    }},
    {name: "a cc scroll view's container", make: function () {
        var node = stencilInScene(new cc.Layer());
        return {node: node, holder: cc.ScrollView.create(size(100, 100), node)};
    }},
    {name: "a table view's cell", make: function () {
        var node = stencilInScene(new cc.TableViewCell());
        var table = cc.TableView.create(tableSource(node), size(100, 100));
        return {node: node, holder: table};
    }},
];

// The holder dies at the end of the frame, held by nothing; or as the node
// holding it (a plain node off the stage, or a toggle holding it as a
// sub-item when it is one) lets go of it in the next frame.
var lettingGo = [];
var steps = {
    2: function () {
        kinds.forEach(function (kind) {
            watch(kind.name + ", its holder freed", kind.make().node);
            var made = kind.make();
            watch(kind.name + ", its holder let go of by its own", made.node);
            if (made.holder instanceof cc.MenuItemToggle) {
                var outer = cc.MenuItemToggle._create(cc.MenuItemFont.create("outer"), made.holder);
                var keeper = new cc.Node();
                keeper.addChild(outer);
                keeper.retain();
                lettingGo.push(function () {
                    outer.setSubItems([cc.MenuItemFont.create("other")]);
                    keeper.release();
                });
            } else {
                var parent = new cc.Node();
                parent.addChild(made.holder);
                parent.retain();
                lettingGo.push(function () { parent.removeChild(made.holder); parent.release(); });
            }
        });
    },
    3: function () {
        lettingGo.forEach(function (letGo) { letGo(); });
        watched.forEach(function (w) { w.node.ticks = 0; });
    },
    7: function () {
        watched.forEach(function (w) {
            check(w.name + ": it runs", w.node.isRunning(), true);
            check(w.name + ": its timer fires", w.node.ticks > 0, true);
            check(w.name + ": its action runs", w.node.getNumberOfRunningActions(), 1);
            check(w.name + ": its action turns it", w.node.getRotation() !== w.rotation, true);
        });
        summary("holders' ends");
        director.end();
    },
};
atFrames(steps);
