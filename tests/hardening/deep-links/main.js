require("../../script-support/check.js");
require("../frames.js");

// Nodes linked to one another other than by addChild (protected children,
// stencils, grid targets, render textures' sprites, render components,
// transitions' scenes) count in the tree's depth: a chain grown far past the
// limit stops there (each refusal logged), and the part that fits, just
// under the limit, enters the running scene, draws, is walked, leaves and
// is freed. Links that make no drawing
// (a component's node before its owner runs, a list's model, a rich text's
// elements before its layout) make chains of any length, freed without
// recursion.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);
var LIMIT = 1000;
// Past the limit each attempt is refused after a walk of the limit's levels,
// which the sanitized build takes its time over: some hundreds of attempts
// show the refusals. The loose chains are as long as freeing them with
// recursion would take several megabytes of stack (a link takes several
// frames of it).
var ATTEMPTS = 1500;
var GRID_ATTEMPTS = 3000;
var LOOSE_LINKS = 3000;
var LOOSE_WIDGET_LINKS = 1500;

function colourLayer() { return cc.LayerColor.create({r: 200, g: 0, b: 0, a: 255}, 4, 4); }
function clipping() {
    var made = cc.ClippingNode.create();
    made.addChild(colourLayer());
    return made;
}
function textureHolding(next) {
    var sprite = new cc.Sprite();
    if (next) sprite.addChild(next);
    return sprite;
}
function renderComponent(node) { return ccs.ComRender.create(node, "render"); }

// Each kind links `next` below `tip` and tells whether it did; a link puts
// `height` levels below the tip and moves the tip `levels` down. A render
// component's node counts once its owner runs and it becomes its child, so
// a chain of them built apart is no chain yet. A render texture's sprite is
// drawn, never entered.
var kinds = [
    {name: "protected child", height: 1, levels: 1, make: function () { return new cc.ProtectedNode(); },
     link: function (tip, next) { tip.addProtectedChild(next); return next.getParent() === tip; }},
    {name: "stencil", height: 2, levels: 1, make: clipping,
     link: function (tip, next) { tip.setStencil(next); return tip.getStencil() === next; }},
    {name: "render texture's sprite", height: 3, levels: 2, drawnOnly: true, make: function () { return cc.RenderTexture.create(4, 4); },
     link: function (tip, next) {
         var sprite = textureHolding(next);
         tip.setSprite(sprite);
         return tip.getSprite() === sprite && next.getParent() === sprite;
     }},
    {name: "render component", height: 1, levels: 1, linksWhenRunning: true, make: function () { return new cc.Node(); },
     link: function (tip, next) {
         tip.addComponent(renderComponent(next));
         return next.getParent() === tip;
     }},
];

// A grid's target shows to scripts only through its drawing: a chain of
// grids, each the target of the one before, is grown from a head in the
// running scene the whole count long; past the limit each new grid heads a
// chain of its own (the one link that would go too deep refused, logged).
function growGrids(count) {
    var head = cc.NodeGrid.create();
    scene.addChild(head);
    var tip = head;
    for (var i = 0; i < count; i++) {
        var next = cc.NodeGrid.create();
        tip.setTarget(next);
        tip = next;
    }
    return head;
}

// Grows a chain from a head in the running scene, `attempts` links long as far
// as the links are taken; answers the head and the links taken.
function grow(kind, attempts) {
    var head = kind.make();
    scene.addChild(head);
    var tip = head;
    var taken = 0;
    for (var i = 0; i < attempts; i++) {
        var next = kind.make();
        if (!kind.link(tip, next)) continue;
        tip = next;
        taken++;
    }
    return {head: head, tip: tip, taken: taken};
}

// The scene is the first level, the head the second.
var chains, grids;
function growInScene() {
    chains = kinds.map(function (kind) {
        var chain = grow(kind, ATTEMPTS);
        check(kind.name + ": the chain stops at the limit", chain.taken,
              Math.floor((LIMIT - 2 - kind.height) / kind.levels) + 1);
        check(kind.name + ": the tip runs", chain.tip.isRunning(), !kind.drawnOnly);
        return chain;
    });
    grids = growGrids(GRID_ATTEMPTS);
}

// Built apart and then added whole: refused when it would reach too deep.
function addApart() {
    kinds.filter(function (kind) { return !kind.linksWhenRunning; }).forEach(function (kind) {
        var apart = kind.make();
        var tip = apart;
        for (var i = 0; i < (LIMIT - 1) / kind.levels; i++) {
            var next = kind.make();
            if (kind.link(tip, next)) tip = next;
        }
        scene.addChild(apart);
        check(kind.name + ": a whole chain too deep for the scene is refused", apart.getParent(), null);
    });
}

// Lifetime links that draw nothing yet: chains of any length.
var loose = [
    {name: "render components of nodes not running", count: LOOSE_LINKS, grow: function (count) {
        var head = new cc.Node();
        for (var i = 0; i < count; i++) {
            var holder = new cc.Node();
            holder.addComponent(renderComponent(head));
            head = holder;
        }
        return head;
    }},
    {name: "list views' models", count: LOOSE_WIDGET_LINKS, grow: function (count) {
        var head = new ccui.ListView();
        for (var i = 0; i < count; i++) {
            var holder = new ccui.ListView();
            holder.setItemModel(head);
            head = holder;
        }
        return head;
    }},
    {name: "rich texts' custom elements", count: LOOSE_WIDGET_LINKS, grow: function (count) {
        var head = new ccui.RichText();
        for (var i = 0; i < count; i++) {
            var holder = new ccui.RichText();
            holder.pushBackElement(ccui.RichElementCustomNode.create(i, {r: 255, g: 255, b: 255, a: 255}, 255, head));
            head = holder;
        }
        return head;
    }},
];
loose.forEach(function (row) {
    row.grow(row.count);
    log("grown: " + row.name);
});

// Transitions each over the one before: refused past the limit.
var transition = new cc.Scene();
var transitions = 0;
for (var t = 0; t < ATTEMPTS; t++) {
    var over = cc.TransitionFade.create(1, transition);
    if (!over) continue;
    transition = over;
    transitions++;
}
check("a chain of transitions stops at the limit", transitions, LIMIT - 1);

// The scene runs from the second frame.
atFrames({
    2: function () {
        growInScene();
        addApart();
    },
    4: function () {
        chains.forEach(function (chain, index) {
            chain.head.setCameraMask(2);
            check(kinds[index].name + ": the mask reaches the tip", chain.tip.getCameraMask(), 2);
            scene.removeChild(chain.head); // the chain goes with it
        });
        grids.setCameraMask(2);
        scene.removeChild(grids);
        chains = null;
        grids = null;
        loose = null;
        transition = null;
        forceGC();
    },
    6: function () {
        summary("deep links");
        log("after the attack");
    },
});
