require("../../script-support/check.js");
require("../later.js");

// Custom elements of a rich text whose node is the rich text itself or one
// of its ancestors: they are refused (or dropped when the text is laid
// out), the rich text keeps its place, and nothing of them is kept: the
// leak check at exit sees every one of them go.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);
var white = {r: 255, g: 255, b: 255};
function custom(tag, node) { return ccui.RichElementCustomNode.create(tag, white, 255, node); }

var rich = new ccui.RichText();
scene.addChild(rich);
rich.pushBackElement(custom(1, rich));
rich.insertElement(custom(2, scene), 0);
rich.pushBackElement(ccui.RichElementText.create(3, white, 255, "text", "Arial", 20));
rich.formatText();
check("a rich text that refused itself stays in its scene", rich.getParent() === scene, true);

// A node that becomes an ancestor after its element came in.
var box = new cc.Node();
var boxed = new ccui.RichText();
boxed.pushBackElement(custom(4, box));
box.addChild(boxed);
scene.addChild(box);
boxed.formatText();
check("a rich text under its element's node stays there", boxed.getParent() === box, true);

// An element given the rich text after it came in.
var late = new ccui.RichText();
scene.addChild(late);
var element = custom(5, new cc.Node());
late.pushBackElement(element);
element.init(5, white, 255, late);

later(function () {
    check("a rich text whose element took it in stays in its scene", late.getParent() === scene, true);
    summary("rich text holding itself");
    log("after the attack");
});
