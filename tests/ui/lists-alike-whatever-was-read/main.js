require("../../script-support/check.js");

// Two pairs of list views, each pair alike but for a read of list A's item
// between a change of the lists and the next frame (frames of 0.05 s):
// - 200 x 200, ten 100 x 40 layouts (anchor 0.5, 0.5; item 7 blue, the
//   others red and green), shown at their bottom; at frame 2 both get a
//   margin of 1, A alone reads item 7's position, then both set item 7's
//   anchor to (0, 0): the anchor counts in the placing, item 7 stands at
//   (50, 82) in both;
// - 80 x 80, ten 80 x 40 layouts 20 apart: at frame 2 both jump to their
//   bottom and scroll to their top in 0.3 s; at frame 3 both lose their
//   margin and C alone reads item 0's position: the scroll ends at the top
//   of the new content (container y -320, in range) in both.
// pixels.txt checks a frame after (frame y = 640 - world y).
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);

function list(x, y, size, itemWidth, margin) {
    var made = new ccui.ListView();
    made.setDirection(1);
    made.setContentSize(size, size);
    made.setPosition(x, y);
    for (var i = 0; i < 10; i++) {
        var item = new ccui.Layout();
        item.setContentSize(itemWidth, 40);
        item.setAnchorPoint(0.5, 0.5);
        item.setBackGroundColorType(1); // solid
        item.setBackGroundColor(i === 7 ? {r: 0, g: 0, b: 255} : i % 2 ? {r: 0, g: 255, b: 0} : {r: 255, g: 0, b: 0});
        made.pushBackCustomItem(item);
    }
    made.setItemsMargin(margin);
    scene.addChild(made);
    return made;
}
var a = list(100, 200, 200, 100, 0), b = list(500, 200, 200, 100, 0);
var c = list(100, 450, 80, 80, 20), d = list(500, 450, 80, 80, 20);

function place(node) {
    var at = node.getPosition();
    return at.x + ", " + at.y;
}

var frame = 0;
director.getScheduler().scheduleCallbackForTarget(scene, function () {
    frame++;
    if (frame === 1) {
        a.jumpToBottom();
        b.jumpToBottom();
    } else if (frame === 2) {
        a.setItemsMargin(1);
        b.setItemsMargin(1);
        log("A read item 7 at " + place(a.getItem(7)));
        a.getItem(7).setAnchorPoint(0, 0);
        b.getItem(7).setAnchorPoint(0, 0);
        [c, d].forEach(function (made) {
            made.jumpToBottom();
            made.scrollToTop(0.3, false);
        });
    } else if (frame === 3) {
        c.setItemsMargin(0);
        d.setItemsMargin(0);
        log("C read item 0 at " + place(c.getItem(0)));
    } else if (frame === 12) {
        check("A's item 7", place(a.getItem(7)), "50, 82");
        check("B's item 7", place(b.getItem(7)), "50, 82");
        check("A's container", place(a.getInnerContainer()), place(b.getInnerContainer()));
        check("C's container at the top", place(c.getInnerContainer()), "0, -320");
        check("D's container at the top", place(d.getInnerContainer()), "0, -320");
        log("done");
    }
}, 0, 4294967294, 0, false);
