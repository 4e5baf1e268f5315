require("../../script-support/check.js");
require("../frames.js");

// Every holder of several nodes, changed by a script that hears one of its
// own changing calls (a node's exit or enter, the start of its exit, an
// event it fires) change that same holder: the call goes on with the holder as the
// script left it. A switch or a selection whose index is gone by then is
// refused with a log line; each holder ends showing one of the nodes it
// holds, its lists and its children agreeing, with no sanitizer report and
// a normal exit.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);

// The lifecycle method `hook` of `node` runs `change` once, before (or, for
// an enter, after) the engine's own.
function once(node, hook, change) {
    var proto = Object.getPrototypeOf(node);
    var own = proto[hook];
    node[hook] = function () {
        if (hook === "onEnter") own.call(this);
        if (!this.changed) {
            this.changed = true;
            change();
        }
        if (hook !== "onEnter") own.call(this);
    };
}

function size(width, height) { return {width: width, height: height}; }

function layers(count) {
    var made = [];
    for (var i = 0; i < count; i++) made.push(new cc.Layer());
    return made;
}

function items(names) {
    return names.map(function (name) { return cc.MenuItemFont.create(name); });
}

function widgets(count, box) {
    var made = [];
    for (var i = 0; i < count; i++) {
        var widget = new ccui.Layout();
        widget.setContentSize(box || size(50, 20));
        made.push(widget);
    }
    return made;
}

// A toggle of the sub-items `subItems`, in a menu under `root`.
function toggleInMenu(root, subItems) {
    var toggle = cc.MenuItemToggle._create.apply(cc.MenuItemToggle, subItems);
    var menu = cc.Menu._create();
    menu.addChild(toggle);
    root.addChild(menu);
    return toggle;
}

// `view` (100 x 100) put under `root`, given `count` widgets through its
// method `add`: the widgets.
function holding(root, view, count, add) {
    view.setContentSize(size(100, 100));
    root.addChild(view);
    var made = widgets(count);
    made.forEach(function (w) { view[add](w); });
    return made;
}

function same(list, want) {
    return list.length === want.length && list.every(function (node, i) { return node === want[i]; });
}

// The multiplex shows `shown` alone.
function checkShows(name, multiplex, shown) {
    check(name + ": the multiplex shows one layer, the one it was left with", same(multiplex.getChildren(), [shown]), true);
    check(name + ": the layer shown runs", shown.isRunning(), true);
}

// The toggle shows its selected sub-item alone.
function checkSelected(name, toggle, item, index) {
    check(name + ": the toggle shows its selected sub-item alone", same(toggle.getChildren(), [item]), true);
    check(name + ": the sub-item selected", toggle.getSelectedItem(), item);
    check(name + ": the index selected", toggle.getSelectedIndex(), index);
}

// A list view's items are the children of its container, in the order given.
function checkItems(name, list, want) {
    check(name + ": the items", same(list.getItems(), want), true);
    check(name + ": the container holds them, and no other",
          same(list.getInnerContainer().getChildren().filter(function (c) { return want.indexOf(c) < 0; }), []) &&
          list.getInnerContainer().getChildrenCount() === want.length, true);
    want.forEach(function (item, index) { check(name + ": item " + index + " found at its index", list.getIndex(item), index); });
}

function checkPages(name, view, want) {
    check(name + ": the pages", same(view.getPages(), want), true);
    want.forEach(function (page) { check(name + ": a page is a child", page.getParent(), view); });
    var current = view.getCurPageIndex();
    check(name + ": the current page is one of them", want.length === 0 ? current === -1 : current >= 0 && current < want.length, true);
}

// A table's rows: a data source whose count and answers a case changes.
function tableSource(rows) {
    return {
        rows: rows,
        onSize: null,
        onCell: null,
        numberOfCellsInTableView: function () { return this.rows; },
        tableCellSizeForIndex: function (table, idx) {
            if (this.onSize) this.onSize(table, idx);
            return {width: 100, height: 20};
        },
        tableCellAtIndex: function (table, idx) {
            var cell = table.dequeueCell() || new cc.TableViewCell();
            if (this.onCell) this.onCell(table, idx, cell);
            return cell;
        },
    };
}

// The cells shown are the container's children, each of a row that exists,
// no two of one row, each found as its row's cell.
function checkCells(name, table, source) {
    var cells = table.getContainer().getChildren();
    var rows = {};
    var fine = true;
    cells.forEach(function (cell) {
        var idx = cell.getIdx();
        if (idx < 0 || idx >= source.rows || rows[idx] || table.cellAtIndex(idx) !== cell) fine = false;
        rows[idx] = true;
    });
    check(name + ": each cell shown is the one cell of a row that exists", fine, true);
    check(name + ": the rows in view have cells", cells.length, Math.min(source.rows, 5));
}

var cases = [
    // ---- a multiplex's layers ----
    {name: "switchTo, the shown layer's exit gives the multiplex other layers", make: function (root) {
        var a = layers(3), fresh;
        var m = cc.LayerMultiplex.create(a[0], a[1], a[2]);
        root.addChild(m);
        once(a[0], "onExit", function () { m.initWithArray([fresh]); });
        return function () {
            fresh = new cc.Layer();
            m.switchTo(2);
            checkShows("switchTo with new layers", m, fresh);
        };
    }},
    {name: "switchTo, the start of the shown layer's exit gives the multiplex other layers", make: function (root) {
        var a = layers(3), fresh;
        var m = cc.LayerMultiplex.create(a[0], a[1], a[2]);
        root.addChild(m);
        once(a[0], "onExitTransitionDidStart", function () { m.initWithArray([fresh]); });
        return function () {
            fresh = new cc.Layer();
            m.switchTo(2);
            checkShows("switchTo with new layers at the exit's start", m, fresh);
        };
    }},
    {name: "switchTo, the shown layer's exit switches to another", make: function (root) {
        var a = layers(3);
        var m = cc.LayerMultiplex.create(a[0], a[1], a[2]);
        root.addChild(m);
        once(a[0], "onExit", function () { m.switchTo(2); });
        return function () {
            m.switchTo(1);
            checkShows("switchTo inside switchTo", m, a[1]);
            check("switchTo inside switchTo: the other layer left", a[2].isRunning(), false);
        };
    }},
    {name: "switchTo, the new layer's enter gives the multiplex other layers", make: function (root) {
        var a = layers(2), fresh;
        var m = cc.LayerMultiplex.create(a[0], a[1]);
        root.addChild(m);
        once(a[1], "onEnter", function () { m.initWithArray(fresh); });
        return function () {
            fresh = layers(2);
            m.switchTo(1);
            checkShows("switchTo, new layers as the layer enters", m, fresh[0]);
        };
    }},
    {name: "switchToAndReleaseMe, the shown layer's exit adds 40 layers", make: function (root) {
        var a = layers(2), added;
        var m = cc.LayerMultiplex.create(a[0], a[1]);
        root.addChild(m);
        once(a[0], "onExit", function () { added.forEach(function (layer) { m.addLayer(layer); }); });
        return function () {
            added = layers(40);
            m.switchToAndReleaseMe(1);
            checkShows("switchToAndReleaseMe with layers added", m, a[1]);
            m.switchTo(0);
            checkShows("the slot released stays empty", m, a[1]);
            m.switchTo(41);
            checkShows("a layer added then is shown", m, added[39]);
        };
    }},
    {name: "switchToAndReleaseMe, the start of the shown layer's exit adds 40 layers", make: function (root) {
        var a = layers(2);
        var m = cc.LayerMultiplex.create(a[0], a[1]);
        root.addChild(m);
        once(a[0], "onExitTransitionDidStart", function () {
            layers(40).forEach(function (layer) { m.addLayer(layer); });
        });
        return function () {
            m.switchToAndReleaseMe(1);
            checkShows("switchToAndReleaseMe with layers added at the exit's start", m, a[1]);
        };
    }},
    {name: "switchToAndReleaseMe, the shown layer's exit gives the multiplex other layers", make: function (root) {
        var a = layers(3), fresh;
        var m = cc.LayerMultiplex.create(a[0], a[1], a[2]);
        root.addChild(m);
        once(a[0], "onExit", function () { m.initWithArray([fresh]); });
        return function () {
            fresh = new cc.Layer();
            m.switchToAndReleaseMe(2);
            checkShows("switchToAndReleaseMe with new layers", m, fresh);
        };
    }},
    {name: "initWithArray, the shown layer's exit switches to another", make: function (root) {
        var a = layers(2), fresh;
        var m = cc.LayerMultiplex.create(a[0], a[1]);
        root.addChild(m);
        once(a[0], "onExit", function () { m.switchTo(1); });
        return function () {
            fresh = layers(2);
            m.initWithArray(fresh);
            checkShows("initWithArray, a switch as the layer leaves", m, fresh[0]);
        };
    }},

    // ---- a toggle's sub-items ----
    {name: "setSelectedIndex, the shown item's exit gives the toggle other sub-items", make: function (root) {
        var a = items(["a", "b", "c"]), fresh;
        var toggle = toggleInMenu(root, [a[0], a[1], a[2]]);
        once(a[0], "onExit", function () { toggle.setSubItems(fresh); });
        return function () {
            fresh = items(["x", "y"]);
            toggle.setSelectedIndex(2);
            checkSelected("setSelectedIndex with new sub-items", toggle, fresh[0], 0);
        };
    }},
    {name: "setSelectedIndex, the start of the shown item's exit gives the toggle other sub-items", make: function (root) {
        var a = items(["a", "b", "c"]), fresh;
        var toggle = toggleInMenu(root, [a[0], a[1], a[2]]);
        once(a[0], "onExitTransitionDidStart", function () { toggle.setSubItems(fresh); });
        return function () {
            fresh = items(["x", "y"]);
            toggle.setSelectedIndex(2);
            checkSelected("setSelectedIndex with new sub-items at the exit's start", toggle, fresh[0], 0);
        };
    }},
    {name: "setSelectedIndex, the shown item's exit selects another", make: function (root) {
        var a = items(["a", "b", "c"]);
        var toggle = toggleInMenu(root, [a[0], a[1], a[2]]);
        once(a[0], "onExit", function () { toggle.setSelectedIndex(2); });
        return function () {
            toggle.setSelectedIndex(1);
            checkSelected("setSelectedIndex inside setSelectedIndex", toggle, a[1], 1);
        };
    }},
    {name: "setSelectedIndex, the new item's enter gives the toggle other sub-items", make: function (root) {
        var a = items(["a", "b"]), fresh;
        var toggle = toggleInMenu(root, [a[0], a[1]]);
        once(a[1], "onEnter", function () { toggle.setSubItems(fresh); });
        return function () {
            fresh = items(["x", "y"]);
            toggle.setSelectedIndex(1);
            checkSelected("setSelectedIndex, new sub-items as the item enters", toggle, fresh[0], 0);
        };
    }},
    {name: "setSubItems, the shown item's exit selects another", make: function (root) {
        var a = items(["a", "b"]), fresh;
        var toggle = toggleInMenu(root, [a[0], a[1]]);
        once(a[0], "onExit", function () { toggle.setSelectedIndex(1); });
        return function () {
            fresh = items(["x", "y"]);
            toggle.setSubItems(fresh);
            checkSelected("setSubItems, a selection as the item leaves", toggle, fresh[0], 0);
        };
    }},
    {name: "activate, the shown item's exit leaves the toggle one sub-item", make: function (root) {
        var a = items(["a", "b"]), fresh;
        var toggle = toggleInMenu(root, [a[0], a[1]]);
        once(a[0], "onExit", function () { toggle.setSubItems(fresh); });
        return function () {
            fresh = items(["x"]);
            toggle.activate();
            checkSelected("activate with one sub-item left", toggle, fresh[0], 0);
        };
    }},

    // ---- a menu's items ----
    {name: "a menu's initWithArray, an item's enter empties the menu", make: function (root) {
        var menu = cc.Menu._create();
        root.addChild(menu);
        return function () {
            var fresh = items(["x", "y"]);
            once(fresh[0], "onEnter", function () { menu.removeAllChildren(); });
            menu.initWithArray(fresh);
            check("a menu's initWithArray, emptied: the items left", same(menu.getChildren(), [fresh[1]]), true);
            check("a menu's initWithArray, emptied: the item runs", fresh[1].isRunning(), true);
        };
    }},
    {name: "a menu's removeAllChildren, an item's exit adds one", make: function (root) {
        var a = items(["a", "b"]), added;
        var menu = cc.Menu._create(a[0], a[1]);
        root.addChild(menu);
        once(a[0], "onExit", function () { menu.addChild(added); });
        return function () {
            added = cc.MenuItemFont.create("z");
            menu.removeAllChildren();
            check("a menu's removeAllChildren, an item added: it stays", same(menu.getChildren(), [added]), true);
        };
    }},

    // ---- a list view's items ----
    {name: "a list's insertCustomItem, the item's enter removes every item", make: function (root) {
        var list = new ccui.ListView();
        var a = holding(root, list, 2, "pushBackCustomItem"), item;
        return function () {
            item = widgets(1)[0];
            once(item, "onEnter", function () { list.removeAllItems(); });
            list.insertCustomItem(item, 1);
            checkItems("insertCustomItem, the items removed as it enters, itself too", list, []);
        };
    }},
    {name: "a list's insertCustomItem, the item's enter removes the first item", make: function (root) {
        var list = new ccui.ListView();
        var a = holding(root, list, 2, "pushBackCustomItem"), item;
        return function () {
            item = widgets(1)[0];
            once(item, "onEnter", function () { list.removeItem(0); });
            list.insertCustomItem(item, 2);
            checkItems("insertCustomItem past an item removed as it enters", list, [a[1], item]);
        };
    }},
    {name: "a list's removeItem, the item's exit inserts one first", make: function (root) {
        var list = new ccui.ListView();
        var a = holding(root, list, 2, "pushBackCustomItem"), added;
        once(a[0], "onExit", function () { list.insertCustomItem(added, 0); });
        return function () {
            added = widgets(1)[0];
            list.removeItem(0);
            checkItems("removeItem, an item inserted as it leaves", list, [added, a[1]]);
        };
    }},
    {name: "a list's removeAllItems, an item's exit adds one", make: function (root) {
        var list = new ccui.ListView();
        var a = holding(root, list, 2, "pushBackCustomItem"), added;
        once(a[0], "onExit", function () { list.pushBackCustomItem(added); });
        return function () {
            added = widgets(1)[0];
            list.removeAllItems();
            checkItems("removeAllItems, an item added as one leaves", list, [added]);
        };
    }},
    {name: "a list's jumpToBottom, its scrolling event removes every item", make: function (root) {
        var list = new ccui.ListView();
        var a = holding(root, list, 10, "pushBackCustomItem");
        list.jumpToTop();
        var fired = false;
        ccui.ScrollView.prototype.addEventListener.call(list, function () {
            if (fired) return;
            fired = true;
            list.removeAllItems();
        });
        return function () {
            list.jumpToBottom();
            checkItems("jumpToBottom, the items removed as it scrolls", list, []);
        };
    }},

    // ---- a page view's pages ----
    {name: "a page view's insertPage, the page's enter removes every page", make: function (root) {
        var view = new ccui.PageView();
        var a = holding(root, view, 2, "addPage"), page;
        return function () {
            page = widgets(1)[0];
            once(page, "onEnter", function () { view.removeAllPages(); });
            view.insertPage(page, 2);
            checkPages("insertPage, the pages removed as it enters", view, [page]);
        };
    }},
    {name: "a page view's removePage, the page's exit inserts one first", make: function (root) {
        var view = new ccui.PageView();
        var a = holding(root, view, 2, "addPage"), added;
        view.scrollToPage(1);
        once(a[1], "onExit", function () { view.insertPage(added, 0); });
        return function () {
            added = widgets(1)[0];
            view.removePage(a[1]);
            checkPages("removePage, a page inserted as it leaves", view, [added, a[0]]);
        };
    }},
    {name: "a page view's removeAllPages, a page's exit adds one", make: function (root) {
        var view = new ccui.PageView();
        var a = holding(root, view, 2, "addPage"), added;
        once(a[1], "onExit", function () { view.addPage(added); });
        return function () {
            added = widgets(1)[0];
            view.removeAllPages();
            checkPages("removeAllPages, a page added as one leaves", view, []);
        };
    }},
    {name: "a page view's addWidgetToPage, the widget's enter removes every page", make: function (root) {
        var view = new ccui.PageView();
        var a = holding(root, view, 2, "addPage"), widget;
        return function () {
            widget = widgets(1)[0];
            once(widget, "onEnter", function () { view.removeAllPages(); });
            view.addWidgetToPage(widget, 1, false);
            checkPages("addWidgetToPage, the pages removed as it enters", view, []);
        };
    }},

    // ---- a ccui scroll view's children ----
    {name: "a scroll view's addChild, the child's enter removes every child", make: function (root) {
        var view = new ccui.ScrollView();
        var a = holding(root, view, 2, "addChild"), child;
        return function () {
            child = widgets(1)[0];
            once(child, "onEnter", function () { view.removeAllChildren(); });
            view.addChild(child);
            check("a scroll view's addChild, emptied as it enters", same(view.getChildren(), []), true);
        };
    }},
    {name: "a scroll view's removeAllChildren, a child's exit adds one", make: function (root) {
        var view = new ccui.ScrollView();
        var a = holding(root, view, 2, "addChild"), added;
        once(a[0], "onExit", function () { view.addChild(added); });
        return function () {
            added = widgets(1)[0];
            view.removeAllChildren();
            check("a scroll view's removeAllChildren, a child added: it stays", same(view.getChildren(), [added]), true);
            check("the container holds it", added.getParent(), view.getInnerContainer());
        };
    }},

    // ---- a cc scroll view's container ----
    {name: "a scroll view's setContainer, the old container's exit gives another", make: function (root) {
        var c = [new cc.Layer()];
        var view = cc.ScrollView.create(size(100, 100), c[0]);
        root.addChild(view);
        once(c[0], "onExit", function () { view.setContainer(c[2]); });
        return function () {
            c.push(new cc.Layer(), new cc.Layer());
            view.setContainer(c[1]);
            check("setContainer inside setContainer: the newest is the container", view.getContainer(), c[2]);
            check("setContainer inside setContainer: the view's one child", same(view.getChildren(), [c[2]]), true);
        };
    }},
    {name: "a scroll view's setContainer, the new container's enter gives another", make: function (root) {
        var c = [new cc.Layer()];
        var view = cc.ScrollView.create(size(100, 100), c[0]);
        root.addChild(view);
        return function () {
            c.push(new cc.Layer(), new cc.Layer());
            once(c[1], "onEnter", function () { view.setContainer(c[2]); });
            view.setContainer(c[1]);
            check("setContainer as the container enters: the one asked for", view.getContainer(), c[1]);
            check("setContainer as the container enters: the view's one child", same(view.getChildren(), [c[1]]), true);
        };
    }},
    {name: "a scroll view's container removed, its exit gives another", make: function (root) {
        var c = [new cc.Layer()];
        var view = cc.ScrollView.create(size(100, 100), c[0]);
        root.addChild(view);
        once(c[0], "onExit", function () { view.setContainer(c[1]); });
        return function () {
            c.push(new cc.Layer());
            view.removeChild(c[0]);
            check("a container removed, another given as it leaves", view.getContainer(), c[1]);
            check("a container removed, another given as it leaves: the view's one child", same(view.getChildren(), [c[1]]), true);
        };
    }},

    // ---- a table view's cells ----
    {name: "a table's reloadData, a row's size reloads it with fewer rows", make: function (root) {
        var source = tableSource(50);
        var table = cc.TableView.create(source, size(100, 100));
        root.addChild(table);
        return function () {
            source.onSize = function (t, idx) {
                if (idx !== 10) return;
                source.onSize = null;
                source.rows = 3;
                t.reloadData();
            };
            table.reloadData();
            checkCells("reloadData inside a row's size", table, source);
        };
    }},
    {name: "a table's insertCellAtIndex, a row's size reloads it with fewer rows", make: function (root) {
        var source = tableSource(20);
        var table = cc.TableView.create(source, size(100, 100));
        root.addChild(table);
        return function () {
            source.rows = 21;
            source.onSize = function (t, idx) {
                if (idx !== 15) return;
                source.onSize = null;
                source.rows = 2;
                t.reloadData();
            };
            table.insertCellAtIndex(0);
            checkCells("insertCellAtIndex, a reload inside a row's size", table, source);
        };
    }},
    {name: "a table's layout, a cell's enter reloads it", make: function (root) {
        var source = tableSource(20);
        var table = cc.TableView.create(source, size(100, 100));
        root.addChild(table);
        return function () {
            source.onCell = function (t, idx, cell) {
                if (idx !== 1) return;
                source.onCell = null;
                once(cell, "onEnter", function () {
                    source.rows = 10;
                    t.reloadData();
                });
            };
            table.reloadData();
            checkCells("a reload as a cell enters", table, source);
        };
    }},
    {name: "a table's removeCellAtIndex, a leaving cell's exit reloads it", make: function (root) {
        var source = tableSource(6);
        var table = cc.TableView.create(source, size(100, 100));
        table.setVerticalFillOrder(0); // top down
        table.reloadData();
        root.addChild(table);
        return function () {
            table.getContainer().getChildren().forEach(function (cell) {
                once(cell, "onExit", function () {
                    if (source.reloaded) return;
                    source.reloaded = true;
                    source.rows = 4;
                    table.reloadData();
                });
            });
            source.rows = 5;
            table.removeCellAtIndex(0);
            checkCells("removeCellAtIndex, a reload as a cell leaves", table, source);
        };
    }},
    {name: "a table's reloadData, a leaving cell's exit inserts a row", make: function (root) {
        var source = tableSource(5);
        var table = cc.TableView.create(source, size(100, 100));
        root.addChild(table);
        return function () {
            var cells = table.getContainer().getChildren();
            once(cells[0], "onExit", function () {
                source.rows = 6;
                table.insertCellAtIndex(0);
            });
            table.reloadData();
            checkCells("reloadData, a row inserted as a cell leaves", table, source);
        };
    }},
];

// ---- a table's removal, insertion and update, each callback changing it ----

// A table's rows as a list of items, row i showing a cell tagged with item
// i; its meddling (once armed) runs at the first callback of its kind: a
// row's size, a row's cell, a cell's exit or enter, the delegate's recycle.
function itemSource(count) {
    var source = {items: [], next: 0, meddling: null};
    while (source.items.length < count) source.items.push(++source.next);
    source.fire = function (at, table) {
        var meddling = source.meddling;
        if (!meddling || meddling.at !== at) return;
        source.meddling = null;
        meddling.run(table, source);
    };
    source.numberOfCellsInTableView = function () { return source.items.length; };
    source.tableCellSizeForIndex = function (table) {
        source.fire("size", table);
        return {width: 100, height: 20};
    };
    source.tableCellAtIndex = function (table, idx) {
        source.fire("cell", table);
        var cell = table.dequeueCell() || new cc.TableViewCell();
        cell.setTag(source.items[idx]);
        if (!cell.hooked) {
            cell.hooked = true;
            cell.onExit = function () { source.fire("exit", table); cc.Node.prototype.onExit.call(this); };
            cell.onEnter = function () { cc.Node.prototype.onEnter.call(this); source.fire("enter", table); };
        }
        return cell;
    };
    return source;
}

// The cells shown are the container's children, each the one cell of a row
// that exists, found as its row's cell and showing its row's item; every
// row in view (rows of 20 from the top, a view of 100) has one, and no
// other unless `updated` (an updated row shows its cell even out of view).
function checkRows(name, table, source, updated) {
    var cells = table.getContainer().getChildren();
    var rows = {};
    var fine = true;
    cells.forEach(function (cell) {
        var idx = cell.getIdx();
        if (idx < 0 || idx >= source.items.length || rows[idx] || table.cellAtIndex(idx) !== cell ||
            cell.getTag() !== source.items[idx]) fine = false;
        rows[idx] = true;
    });
    check(name + ": each cell shown is the one cell of its row, showing its item", fine, true);
    var top = 20 * source.items.length + table.getContentOffset().y;
    var inView = source.items.filter(function (item, i) { return 20 * i < top && 20 * i + 20 > top - 100; });
    var shown = inView.filter(function (item) { return cells.some(function (c) { return c.getTag() === item; }); });
    check(name + ": the rows in view have cells", shown.length, inView.length);
    if (!updated) check(name + ": no other rows have cells", cells.length, inView.length);
}

var tableChanges = {
    "removeCellAtIndex(0)": function (table, source) { source.items.shift(); table.removeCellAtIndex(0); },
    "insertCellAtIndex(0)": function (table, source) {
        source.items.unshift(++source.next);
        table.insertCellAtIndex(0);
    },
    "updateCellAtIndex(0)": function (table, source) {
        if (source.items.length === 0) return;
        source.items[0] = ++source.next;
        table.updateCellAtIndex(0);
    },
};
var tableMeddlings = {
    "scrolls it": function (table) {
        var offset = table.getContentOffset();
        table.setContentOffset({x: offset.x, y: offset.y - 5});
    },
    "reloads it": function (table) { table.reloadData(); },
};
Object.keys(tableChanges).forEach(function (change) { tableMeddlings[change] = tableChanges[change]; });
var tableCallbacks = {size: "a row's size", cell: "a row's cell", exit: "a cell's exit", enter: "a cell's enter",
                      recycle: "the delegate's recycle"};

cases.push({name: "a table's removal, insertion and update, each callback changing the table", make: function (root) {
    return function () {
        [2, 7].forEach(function (rows) {
            Object.keys(tableChanges).forEach(function (change) {
                Object.keys(tableCallbacks).forEach(function (at) {
                    Object.keys(tableMeddlings).forEach(function (meddling) {
                        var source = itemSource(rows);
                        var table = cc.TableView.create(source, size(100, 100));
                        table.setVerticalFillOrder(0); // top down
                        table.reloadData();
                        table.setDelegate({tableCellWillRecycle: function (t) { source.fire("recycle", t); }});
                        root.addChild(table);
                        source.meddling = {at: at, run: tableMeddlings[meddling]};
                        tableChanges[change](table, source);
                        checkRows(rows + " rows, " + change + ", " + tableCallbacks[at] + " " + meddling, table, source,
                                  /update/.test(change + meddling));
                        source.meddling = null;
                        table.removeFromParent();
                    });
                });
            });
        });
    };
}});

// ---- a scroll view's container taken out and given again as it enters ----

// What the new container's callback does to the view, and the container
// that the view ends with: the one asked for ("new"), or the one it had.
var containerMeddlings = [
    {what: "takes it out and gives it again", want: "new",
     run: function (view, c) { view.removeChild(c, false); view.setContainer(c); }},
    {what: "gives another", want: "new", run: function (view, c, old, other) { view.setContainer(other); }},
    {what: "removes the old one", want: "new", run: function (view, c, old) { view.removeChild(old); }},
    {what: "takes it out", want: "old", run: function (view, c) { view.removeChild(c, false); }},
];
var laterChecks = [];

["onEnter", "onEnterTransitionDidFinish"].forEach(function (hook) {
    containerMeddlings.forEach(function (meddling) {
        var name = "setContainer, the container's " + hook + " " + meddling.what;
        cases.push({name: name, make: function (root) {
            var old = new cc.Layer();
            var view = cc.ScrollView.create(size(100, 100), old);
            root.addChild(view);
            return function () {
                var c = new cc.Layer(), other = new cc.Layer();
                c.ticks = 0;
                c.schedule(function () { c.ticks++; }, 0);
                c.runAction(cc.RotateBy.create(100, 360));
                once(c, hook, function () { meddling.run(view, c, old, other); });
                view.setContainer(c);
                var want = meddling.want === "new" ? c : old;
                check(name + ": the container", view.getContainer(), want);
                check(name + ": the view's one child", same(view.getChildren(), [want]), true);
                check(name + ": the container runs", want.isRunning(), true);
                if (want !== c) return;
                check(name + ": its action goes on", c.getNumberOfRunningActions(), 1);
                var ticks = c.ticks;
                laterChecks.push(function () { check(name + ": its timer goes on", c.ticks > ticks, true); });
            };
        }});
    });
});

attackInTurn(scene, cases.map(function (row) { return {name: row.name, make: row.make}; }));
var last = 3 * cases.length + 4;
var steps = {};
steps[last] = function () {
    laterChecks.forEach(function (later) { later(); });
    summary("holders");
    director.end();
};
atFrames(steps);
