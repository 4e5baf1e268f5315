require("../../script-support/check.js");

var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);

function picture(name) {
    var sprite = cc.Sprite.create(name + ".png");
    sprite.getTexture().setAliasTexParameters();
    return sprite;
}

var heard = [];
var owner = {name: "owner"};

// ---- the create forms ----
var tapped = cc.MenuItemSprite.create(picture("red"), picture("green"), picture("blue"), function (sender) {
    heard.push("sprite item: this " + (this === owner) + ", sender " + (sender === tapped));
}, owner);
check("MenuItemSprite.create with a disabled image", tapped.getDisabledImage() instanceof cc.Sprite, true);
var disabled = cc.MenuItemSprite.create(picture("red"), picture("green"), picture("blue"),
                                        function () { heard.push("disabled item"); });
disabled.setEnabled(false);
var shortForm = cc.MenuItemSprite.create(picture("red"), picture("green"), function () {});
check("MenuItemSprite.create with a function third takes it as the callback", shortForm.getDisabledImage(), null);
var movedOff = cc.MenuItem.create(function () { heard.push("moved off"); });
movedOff.setContentSize(40, 40);
var first = cc.MenuItemSprite.create(picture("white"), picture("white"));
var second = cc.MenuItemSprite.create(picture("blue"), picture("blue"));
var toggle = cc.MenuItemToggle._create(first, second);
check("a toggle selects its first item", toggle.getSelectedIndex() + " " + (toggle.getSelectedItem() === first), "0 true");
toggle.setCallback(function (sender) { heard.push("toggle " + toggle.getSelectedIndex() + " " + (this === toggle)); }, 7);
toggle.setSelectedIndex(9);
check("setSelectedIndex past the items changes nothing", toggle.getSelectedIndex(), 0);
var label = cc.MenuItemLabel.create(picture("white"), function () {}, owner);
check("getLabel gives the node by its class", label.getLabel() instanceof cc.Sprite, true);
label.setDisabledColor({r: 0, g: 0, b: 255});
label.setEnabled(false);
check("a disabled label item shows its disabled colour", JSON.stringify(label.getLabel().getColor()),
      '{"r":0,"g":0,"b":255}');
var bare = cc.MenuItem.create(function () { heard.push("bare"); }, owner, 3);
bare.activate();
check("MenuItem.create with three arguments leaves this unset", heard.pop(), "bare");

checkThrows("MenuItem.create without arguments", function () { cc.MenuItem.create(); }, "wrong number of arguments");
checkThrows("MenuItemLabel.create with four", function () { cc.MenuItemLabel.create(picture("red"), 1, 2, 3); },
            "wrong number of arguments: 4, was expecting 1 or 2 or 3");
checkThrows("MenuItemLabel.create with a plain object", function () { cc.MenuItemLabel.create({}); },
            "Invalid Native Object");
checkThrows("MenuItemSprite.create with one", function () { cc.MenuItemSprite.create(picture("red")); },
            "Invalid number of arguments. Expecting: 2 <= args <= 5");
checkThrows("MenuItemSprite.create with a plain object", function () { cc.MenuItemSprite.create({}, {}); },
            "Invalid Native Object");
checkThrows("MenuItemToggle._create without items", function () { cc.MenuItemToggle._create(); },
            "wrong number of arguments");
checkThrows("Menu._create with a number", function () { cc.Menu._create(1); }, "Invalid Native Object");
check("Menu._create without items makes an empty menu", cc.Menu._create().getChildrenCount(), 0);
checkThrows("setCallback with three", function () { tapped.setCallback(1, 2, 3); },
            "js_cocos2dx_MenuItem_setCallback : wrong number of arguments: 3, was expecting 1");
checkThrows("setCallback on a plain object", function () { cc.MenuItem.prototype.setCallback.call({}, 1); },
            "js_cocos2dx_MenuItem_setCallback : Invalid Native Object");
var cleared = cc.MenuItem.create(function () {});
cleared.setCallback(function () { heard.push("cleared"); });
cleared.setCallback(5);
cleared.activate();
check("setCallback with a non-function clears the callback", heard.length, 0);
checkThrows("initWithArray with a string", function () { new cc.Menu().initWithArray("no"); },
            "js_cocos2dx_Menu_initWithArray : Error processing arguments");
checkThrows("alignItemsHorizontallyWithPadding with NaN",
            function () { cc.Menu._create().alignItemsHorizontallyWithPadding(NaN); },
            "js_cocos2dx_Menu_alignItemsHorizontallyWithPadding : Error processing arguments");
checkThrows("initWithNormalSprite with a null disabled image",
            function () { new cc.MenuItemSprite().initWithNormalSprite(picture("red"), picture("red"), null, null); },
            "js_cocos2dx_MenuItemSprite_initWithNormalSprite : Error processing arguments");
var plain = new cc.MenuItem();
check("initWithCallback with null", plain.initWithCallback(null), true);

// ---- font items ----
check("the class-wide font", cc.MenuItemFont.getFontName() + " " + cc.MenuItemFont.getFontSize(), "Arial 32");
var play = cc.MenuItemFont.create("Play", function () {}, owner);
check("a font item shows a label", play.getLabel() instanceof cc.Label, true);
cc.MenuItemFont.setFontName("DejaVu Sans");
cc.MenuItemFont.setFontSize(20);
check("an item keeps its own font", play.getFontName() + " " + play.getFontSize(), "Arial 32");
var later = cc.MenuItemFont.create("Later");
check("a new item takes the class-wide font", later.getFontName() + " " + later.getFontSize(), "DejaVu Sans 20");
later.setFontSize(12);
check("and changing its own leaves the class's", cc.MenuItemFont.getFontSize(), 20);
cc.MenuItemFont.setFontName("Arial");
cc.MenuItemFont.setFontSize(32);
checkThrows("MenuItemFont.create with four", function () { cc.MenuItemFont.create("a", 1, 2, 3); },
            "wrong number of arguments: 4, was expecting 1 or 2 or 3");
var digits = cc.MenuItemAtlasFont.create("AB", "white.png", 1, 1, 321);
check("an atlas font item", digits.getLabel() instanceof cc.LabelAtlas, true);
checkThrows("MenuItemAtlasFont.create with four", function () { cc.MenuItemAtlasFont.create("a", "b", 1, 1); },
            "wrong number of arguments");
checkThrows("MenuItemAtlasFont.create with a size that is no number",
            function () { cc.MenuItemAtlasFont.create("a", "white.png", {}, 1, 65); }, "Error processing arguments");

// ---- layouts ----
var row = cc.Menu._create(cc.MenuItem.create(function () {}), cc.MenuItem.create(function () {}),
                          cc.MenuItem.create(function () {}));
row.getChildren().forEach(function (item) { item.setContentSize(10, 10); });
row.alignItemsHorizontallyWithPadding(10);
check("a row of three", row.getChildren().map(function (item) { return item.getPositionX(); }).join(), "-20,0,20");
row.alignItemsInColumns(2, 1);
var columns = row.getChildren().map(function (item) { return Math.round(item.getPositionY()); }).join();
check("two rows of columns", columns, "8,8,-7");
row.alignItemsInColumns(2, 2);
check("counts that do not match the items change nothing",
      row.getChildren().map(function (item) { return Math.round(item.getPositionY()); }).join(), columns);
checkThrows("alignItemsInRows on a plain object", function () { cc.Menu.prototype.alignItemsInRows.call({}, 1); },
            "Invalid Native Object");

// ---- the menu under touches ----
tapped.setScale(40);
tapped.setPosition(-200, 0);
disabled.setScale(40);
disabled.setPosition(-100, 0);
movedOff.setPosition(0, 0);
toggle.setScale(40);
toggle.setPosition(100, 0);
label.setScale(40);
label.setPosition(200, 0);
var menu = cc.Menu._create(tapped, disabled, movedOff, toggle, label);
scene.addChild(menu);
var doomed = cc.MenuItem.create(function (sender) {
    doomedMenu.removeFromParent();
    doomedMenu = null;
    garbageCollect();
    heard.push("doomed " + sender.isEnabled());
});
doomed.setContentSize(40, 40);
doomed.setPosition(300, -150);
var doomedMenu = cc.Menu._create(doomed);
doomed = null;
scene.addChild(doomedMenu);

// ---- a function action keeps its extra object ----
var runner = new cc.Node();
scene.addChild(runner);
runner.runAction(cc.Sequence.create(cc.DelayTime.create(0.05), cc.CallFunc.create(function (node, extra) {
    heard.push("call func: " + (node === runner) + " " + extra.kept + " " + (this === owner));
}, owner, {kept: "kept"})));
garbageCollect();

var frames = 0;
scene.schedule(function () {
    frames++;
    if (frames === 14) {
        garbageCollect();
        check("what the touches and the action did", heard.sort().join("; "),
              "call func: true kept true; doomed true; sprite item: this true, sender true; toggle 1 true");
        check("the toggle stepped", toggle.getSelectedItem() === second, true);
        check("the held item is selected", tapped.isSelected(), true);
        summary("menus");
    }
}, 0);
