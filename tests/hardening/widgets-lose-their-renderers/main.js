require("../frames.js");

// A script takes a widget's own renderers (pictures, labels, containers) away
// from it with removeAllProtectedChildren and goes on using the widget while
// it is drawn: its state, pictures, text and size change, and it is cloned.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);

var picture = "white.png";
var makers = {
    Button: function () { return ccui.Button.create(picture); },
    CheckBox: function () { return ccui.CheckBox.create(picture, picture, picture, picture, picture); },
    Slider: function () {
        var slider = ccui.Slider.create();
        slider.loadBarTexture(picture);
        slider.loadSlidBallTextures(picture, picture, picture);
        slider.loadProgressBarTexture(picture);
        return slider;
    },
    LoadingBar: function () { return ccui.LoadingBar.create(picture, 50); },
    ImageView: function () { return ccui.ImageView.create(picture); },
    Text: function () { return ccui.Text.create("hello", "Arial", 20); },
    TextField: function () { return ccui.TextField.create("place", "Arial", 20); },
    TextBMFont: function () { return ccui.TextBMFont.create(); },
    TextAtlas: function () { return ccui.TextAtlas.create(); },
    Layout: function () { var layout = ccui.Layout.create(); layout.setBackGroundImage(picture); return layout; },
    ScrollView: function () { var view = ccui.ScrollView.create(); view.setBackGroundImage(picture); return view; },
    ListView: function () { return ccui.ListView.create(); },
    PageView: function () { return ccui.PageView.create(); },
    RichText: function () { return ccui.RichText.create(); },
    EditBox: function () { return ccui.EditBox.create({width: 50, height: 20}, picture); },
};

// Each call with arguments that it takes.
var size = {width: 40, height: 30};
var calls = [
    ["setBright", false], ["setBright", true], ["setEnabled", false], ["setEnabled", true],
    ["setHighlighted", true], ["setScale9Enabled", true], ["setSelected", true], ["setPercent", 30],
    ["setString", "x"], ["setText", "x"], ["setTitleText", "x"], ["setPlaceHolder", "x"],
    ["setCapInsets", {x: 1, y: 1, width: 1, height: 1}], ["setContentSize", size],
    ["setInnerContainerSize", size], ["loadTexture", picture],
    ["loadTextures", picture, picture, picture, picture, picture], ["setBackGroundImage", picture],
    ["setBackGroundImageScale9Enabled", true], ["setBackGroundColorType", 1],
    ["setBackGroundColorType", 2], ["removeBackGroundImage"], ["setFlippedX", true],
    ["setColor", {r: 1, g: 2, b: 3}], ["setOpacity", 100], ["ignoreContentAdaptWithSize", false],
    ["setDirection", 1], ["jumpToBottom"], ["refreshView"], ["formatText"], ["requestDoLayout"],
];

var made = {};
atFrames({
    2: function () {
        Object.keys(makers).forEach(function (name) {
            made[name] = makers[name]();
            scene.addChild(made[name]);
        });
        log("widgets made");
    },
    3: function () {
        Object.keys(made).forEach(function (name) { made[name].removeAllProtectedChildren(); });
        log("renderers taken away");
    },
    4: function () {
        Object.keys(made).forEach(function (name) {
            var widget = made[name];
            calls.forEach(function (call) {
                if (typeof widget[call[0]] !== "function") return;
                // A call whose arguments the class reads otherwise only raises.
                try { widget[call[0]].apply(widget, call.slice(1)); } catch (e) {}
            });
            scene.addChild(widget.clone());
        });
        log("widgets used without their renderers");
    },
    6: function () {
        log("after the attack");
    },
});
