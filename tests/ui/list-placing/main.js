require("../../script-support/check.js");

// Two identical vertical list views of 200 x 200, ten 100 x 40 layouts
// each (anchor 0.5, 0.5, item 9 blue, the others alternating red and
// green), get no margin at a frame; two frames later list A alone reads
// item 9's position, then in both item 9 becomes 100 x 80 and the list
// jumps to its bottom. A size change counts at the list's next placing:
// in this one item 9 stands where its 40 points placed it in both lists,
// read before or not, and both draw it alike (pixels.txt, of a frame after:
// frame y = 640 - world y).
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);

function list(x) {
    var made = new ccui.ListView();
    made.setDirection(1);
    made.setContentSize(200, 200);
    made.setPosition(x, 200);
    for (var i = 0; i < 10; i++) {
        var item = new ccui.Layout();
        item.setContentSize(100, 40);
        item.setAnchorPoint(0.5, 0.5);
        item.setBackGroundColorType(1); // solid
        item.setBackGroundColor(i === 9 ? {r: 0, g: 0, b: 255} : i % 2 ? {r: 0, g: 255, b: 0} : {r: 255, g: 0, b: 0});
        made.pushBackCustomItem(item);
    }
    scene.addChild(made);
    return made;
}
var a = list(100);
var b = list(500);

var frame = 0;
director.getScheduler().scheduleCallbackForTarget(scene, function () {
    frame++;
    if (frame === 1) {
        a.setItemsMargin(0);
        b.setItemsMargin(0);
    } else if (frame === 3) {
        log("A read item 9 at y " + a.getItem(9).getPosition().y);
        [a, b].forEach(function (made) {
            made.getItem(9).setContentSize(100, 80);
            made.jumpToBottom();
        });
    } else if (frame === 5) {
        check("A's item 9", a.getItem(9).getPosition().y, 20);
        check("B's item 9", b.getItem(9).getPosition().y, 20);
        check("A's item 8", a.getItem(8).getPosition().y, 60);
        check("B's item 8", b.getItem(8).getPosition().y, 60);
        a.refreshView();
        b.refreshView();
        check("A's item 9 at the next placing", a.getItem(9).getPosition().y, 40);
        check("B's item 9 at the next placing", b.getItem(9).getPosition().y, 40);
        log("done");
    }
}, 0, 4294967294, 0, false);
