require("../../script-support/check.js");
require("../frames.js");

// Loops closed through every link by which a node lists, draws, sizes or
// walks another: a scroll view's or list view's inner container taken out
// of its protected list, a page view's page or a list view's item taken out
// of the view, a container given by hand, a toggle's sub-item and a
// multiplex's hidden layer (held, not children). The call that would close the
// loop is refused and changes nothing; the walks that used to recurse
// without end (a batch's release, a size, a camera mask, the drawing of the
// next frame) then end.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);

function batch() { return new cc.SpriteBatchNode("white.png"); }

// Each case builds under its root node, tries the loop and walks.
var cases = [
    {name: "a scroll view's container taken out of its protected list", run: function (root) {
        var sprite = new cc.Sprite("white.png");
        var view = new ccui.ScrollView();
        view.removeAllProtectedChildren();
        view.removeProtectedChild(view.getInnerContainer());
        check("the scroll view keeps its container", view.getInnerContainer().getParent() === view, true);
        var nodes = batch();
        sprite.addChild(view);
        view.addChild(nodes);
        nodes.addChild(sprite);
        check("a batch in the scroll view takes no node above it", nodes.getChildrenCount(), 0);
        nodes.removeChild(sprite, true);
        root.addChild(sprite);
        view.setContentSize(100, 100);
        view.setCameraMask(2);
    }},
    {name: "a list view's container taken out of its protected list", run: function (root) {
        var sprite = new cc.Sprite("white.png");
        var view = new ccui.ListView();
        view.removeAllProtectedChildren();
        check("the list view keeps its container", view.getInnerContainer().getParent() === view, true);
        var nodes = batch();
        sprite.addChild(view);
        view.addChild(nodes);
        nodes.addChild(sprite);
        check("a batch in the list view takes no node above it", nodes.getChildrenCount(), 0);
        nodes.removeChild(sprite, true);
        root.addChild(sprite);
        view.setContentSize(100, 100);
    }},
    {name: "a list view's item taken out of the view", run: function (root) {
        var view = new ccui.ListView();
        root.addChild(view);
        var item = new ccui.Layout();
        view.pushBackCustomItem(item);
        item.removeFromParent();
        check("an item taken out is no longer an item", view.getItems().length, 0);
        root.removeChild(view);
        item.addChild(view);
        view.pushBackCustomItem(item);
        check("an item holding the list is refused", view.getItems().length, 0);
        view.refreshView();
        view.setContentSize(100, 100);
        root.addChild(item);
    }},
    {name: "a page view's page taken out of the view", run: function (root) {
        var view = new ccui.PageView();
        root.addChild(view);
        var page = new ccui.Layout();
        view.addPage(page);
        page.removeFromParent();
        check("a page taken out is no longer a page", view.getPages().length, 0);
        root.removeChild(view);
        page.addChild(view);
        view.setContentSize(100, 100);
        root.addChild(page);
        var other = new ccui.PageView();
        var holder = new ccui.Layout();
        holder.addChild(other);
        other.addPage(holder);
        check("a page holding the view is refused", other.getPages().length, 0);
        other.setContentSize(120, 120);
        root.addChild(holder);
        var pages = new ccui.PageView();
        root.addChild(pages);
        pages.addPage(new ccui.Layout());
        pages.addPage(new ccui.Layout());
        pages.removeAllChildren();
        check("the pages leave with the children", pages.getPages().length, 0);
        pages.setContentSize(100, 100);
    }},
    {name: "a scroll view given itself or a node above it as its container", run: function (root) {
        var view = cc.ScrollView.create();
        var own = view.getContainer();
        view.setContainer(view);
        check("a scroll view is not its own container", view.getContainer() === own, true);
        view.getContentSize();
        var top = new cc.Node();
        top.addChild(view);
        view.setContainer(top);
        check("a node above it is not its container", view.getContainer() === own, true);
        view.getContentSize();
        root.addChild(top);
        var outer = cc.ScrollView.create();
        var inner = cc.ScrollView.create();
        outer.setContainer(inner);
        check("another scroll view may be its container", outer.getContainer() === inner, true);
        inner.setContainer(outer);
        check("but not one whose container holds it", inner.getContainer() === outer, false);
        outer.getContentSize();
        inner.getContentSize();
        root.addChild(outer);
        var fresh = new cc.ScrollView();
        check("initWithViewSize refuses the view itself", fresh.initWithViewSize({width: 50, height: 50}, fresh), false);
        fresh.getContentSize();
        var table = new cc.TableView();
        check("a table view's initialisation refuses it too",
              table.initWithViewSize({width: 50, height: 50}, table), false);
        table.getContentSize();
        table.reloadData();
        root.addChild(table);
    }},
    {name: "a scroll view's container taken out of the view", run: function (root) {
        var view = cc.ScrollView.create();
        root.addChild(view);
        var container = view.getContainer();
        container.removeFromParent();
        check("a container taken out is no longer the container", view.getContainer(), null);
        root.removeChild(view);
        container.addChild(view);
        view.getContentSize();
        view.setContentSize(100, 100);
        view.addChild(new cc.Node());
        root.addChild(container);
        view.setContainer(new cc.Layer());
        check("a new container may come", view.getContainer() !== null, true);
    }},
    {name: "a toggle's sub-item taken out of the toggle", run: function (root) {
        var on = cc.MenuItemFont.create("on");
        var toggle = cc.MenuItemToggle._create(on, cc.MenuItemFont.create("off"));
        root.addChild(toggle);
        on.removeFromParent(false);
        root.addChild(on);
        toggle.removeFromParent(false);
        on.addChild(toggle);
        check("a toggle under its own sub-item is refused", toggle.getParent(), null);
        root.addChild(toggle);
        toggle.setSelectedIndex(1);
        var holder = cc.MenuItemFont.create("holder");
        var other = cc.MenuItemToggle._create(cc.MenuItemFont.create("a"));
        holder.addChild(other);
        other.addSubItem(holder);
        other.addSubItem(other);
        other.setSelectedIndex(1);
        check("a sub-item holding the toggle is refused", other.getSelectedIndex(), 0);
        root.addChild(holder);
    }},
    {name: "a multiplex's hidden layer", run: function (root) {
        var hidden = new cc.Layer();
        var multiplex = cc.LayerMultiplex.create(new cc.Layer(), hidden);
        root.addChild(hidden);
        hidden.addChild(multiplex);
        check("a multiplex under its own hidden layer is refused", multiplex.getParent(), null);
        var top = new cc.Layer();
        var outer = cc.LayerMultiplex.create(new cc.Layer());
        top.addChild(outer);
        outer.addLayer(top);
        outer.switchTo(1);
        check("a layer holding the multiplex is refused", outer.getParent() === top, true);
        root.addChild(multiplex);
        root.addChild(top);
    }},
];

var steps = {};
cases.forEach(function (row, index) {
    var root;
    steps[2 + 2 * index] = function () {
        root = new cc.Node();
        scene.addChild(root);
        row.run(root);
        log("walked: " + row.name);
    };
    steps[3 + 2 * index] = function () { root.removeFromParent(); };
});
steps[4 + 2 * cases.length] = function () {
    summary("loops");
    log("after the attack");
};
atFrames(steps);
