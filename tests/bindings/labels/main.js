require("../../script-support/check.js");

var layer = new cc.Node();
cc.Director.getInstance().setNotificationNode(layer);

// ---- Label ----
var label = cc.Label.createWithSystemFont("Hello world", "Arial", 24);
check("createWithSystemFont makes a Label", label instanceof cc.Label, true);
check("a Label is a SpriteBatchNode", label instanceof cc.SpriteBatchNode, true);
check("default dimensions", JSON.stringify(label.getDimensions()), '{"width":0,"height":0}');
check("default horizontal alignment", label.getHorizontalAlignment(), 0);
check("default vertical alignment", label.getVerticalAlignment(), 0);
check("font name", label.getSystemFontName(), "Arial");
check("font size", label.getSystemFontSize(), 24);
check("the text box as content size", label.getContentSize().width > 50, true);
check("length", label.getStringLength(), 11);
check("one line", label.getStringNumLines(), 1);
checkThrows("createWithSystemFont with a NaN size",
            function () { cc.Label.createWithSystemFont("a", "Arial", NaN); },
            "js_cocos2dx_Label_createWithSystemFont : Error processing arguments");
checkThrows("createWithSystemFont with two",
            function () { cc.Label.createWithSystemFont("a", "Arial"); },
            "js_cocos2dx_Label_createWithSystemFont : wrong number of arguments");
check("create makes an empty Label", cc.Label.create() instanceof cc.Label, true);
checkThrows("create with one", function () { cc.Label.create(1); }, "js_cocos2dx_Label_create : wrong number of arguments");

label.enableShadow();
checkThrows("enableShadow with four", function () { label.enableShadow({r: 0, g: 0, b: 0, a: 255}, {width: 1, height: 1}, 0, 1); },
            "js_cocos2dx_Label_enableShadow : wrong number of arguments: 4, was expecting 0");
label.enableOutline({r: 0, g: 0, b: 255, a: 255});
checkThrows("enableOutline with none", function () { label.enableOutline(); },
            "js_cocos2dx_Label_enableOutline : wrong number of arguments: 0, was expecting 1");
checkThrows("disableEffect with a word", function () { label.disableEffect("abc"); },
            "js_cocos2dx_Label_disableEffect : wrong number of arguments");
checkThrows("disableEffect with two", function () { label.disableEffect(1, 2); },
            "js_cocos2dx_Label_disableEffect : wrong number of arguments");
label.disableEffect();
label.disableEffect(2);

label.setVerticalAlignment(2);
label.setAlignment(1);
check("setAlignment with one sets the horizontal", label.getHorizontalAlignment(), 1);
check("... and keeps the vertical", label.getVerticalAlignment(), 2);
label.setAlignment(2, 1);
check("getTextAlignment", label.getTextAlignment(), 2);
checkThrows("setAlignment with a word", function () { label.setAlignment("left"); },
            "js_cocos2dx_Label_setAlignment : wrong number of arguments");
label.setDimensions(300, 100);
label.setWidth(200);
check("setWidth keeps the height", JSON.stringify(label.getDimensions()), '{"width":200,"height":100}');
check("content size is the dimensions", label.getContentSize().height, 100);
check("getTTFConfig", label.getTTFConfig(), null);
check("getLetter out of range", label.getLetter(40), null);
check("getLetter gives a Sprite", label.getLetter(0) instanceof cc.Sprite, true);
label.setTextColor({r: 10, g: 20, b: 30, a: 40});
check("text colour", JSON.stringify(label.getTextColor()), '{"r":10,"g":20,"b":30,"a":40}');
label.setString("a\nb");
check("lines at newlines", label.getStringNumLines(), 2);
layer.addChild(label);

// ---- LabelTTF ----
var ttf = cc.LabelTTF.create("Hi", "Arial", 20);
check("LabelTTF.create centres", ttf.getHorizontalAlignment(), 1);
check("LabelTTF.create tops", ttf.getVerticalAlignment(), 0);
check("LabelTTF.create without dimensions", JSON.stringify(ttf.getDimensions()), '{"width":0,"height":0}');
check("LabelTTF is a Node", ttf instanceof cc.Node, true);
check("LabelTTF font size", ttf.getFontSize(), 20);
var own = new cc.LabelTTF();
check("initWithString", own.initWithString("Hi", "Arial", 20), true);
check("initWithString aligns left", own.getHorizontalAlignment(), 0);
checkThrows("create with a size that is no number", function () { cc.LabelTTF.create("Hi", "Arial", "big"); },
            "js_cocos2dx_LabelTTF_create : wrong number of arguments");
checkThrows("initWithString with a size that is no number", function () { own.initWithString("Hi", "Arial", "big"); },
            "js_cocos2dx_LabelTTF_initWithString : Error processing arguments");
checkThrows("initWithString with two", function () { own.initWithString("Hi", "Arial"); },
            "js_cocos2dx_LabelTTF_initWithString : wrong number of arguments: 2, was expecting 3");
checkThrows("enableStroke with a colour alone", function () { ttf.enableStroke({r: 1, g: 2, b: 3}); },
            "js_cocos2dx_LabelTTF_enableStroke : wrong number of arguments: 1, was expecting 2");
ttf.enableStroke({r: 1, g: 2, b: 3}, 2);
check("enableStroke sets the stroke", ttf.getTextDefinition().strokeEnabled, true);
ttf.disableShadow();
ttf.disableStroke(false);
check("disableStroke takes the stroke away", ttf.getTextDefinition().strokeEnabled, false);
checkThrows("setTextDefinition with null", function () { ttf.setTextDefinition(null); }, "Not a valid JS object");
var first = ttf.getTextDefinition();
check("a fresh definition each call", first === ttf.getTextDefinition(), false);
first.fontSize = 99;
check("changing it changes nothing", ttf.getFontSize(), 20);
ttf.setTextDefinition(first);
check("until it is given back", ttf.getFontSize(), 99);
ttf.setTextDefinition({});
check("an empty definition takes the defaults", ttf.getFontName() + " " + ttf.getFontSize(), "Arial 32");
var made = cc.LabelTTF.createWithFontDefinition("x", {fontName: "Arial", fontSize: 12});
check("createWithFontDefinition", made.getFontSize(), 12);
checkThrows("createWithFontDefinition with one", function () { cc.LabelTTF.createWithFontDefinition("x"); },
            "js_cocos2dx_LabelTTF_createWithFontDefinition : wrong number of arguments");
ttf.setString("drawn");
check("LabelTTF string", ttf.getString(), "drawn");
check("LabelTTF content size follows its text", ttf.getContentSize().width > 20, true);
layer.addChild(ttf);

summary("label bindings");
