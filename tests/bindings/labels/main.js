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

// ---- bitmap fonts and character maps ----
var bm = cc.Label.createWithBMFont("font.fnt", "AB");
check("createWithBMFont", bm instanceof cc.Label, true);
check("its font path", bm.getBMFontFilePath(), "font.fnt");
check("a missing font gives null", cc.Label.createWithBMFont("missing.fnt", "AB"), null);
checkThrows("createWithBMFont with one", function () { cc.Label.createWithBMFont("font.fnt"); },
            "js_cocos2dx_Label_createWithBMFont : wrong number of arguments");
check("createWithCharMap with a file name", cc.Label.createWithCharMap("quarters.png", 1, 1, 48) instanceof cc.Label, true);
check("createWithCharMap with a description", cc.Label.createWithCharMap("digits.plist") instanceof cc.Label, true);
checkThrows("createWithCharMap with a plain object", function () { cc.Label.createWithCharMap({}, 1, 1, 48); },
            "Invalid Native Object");
checkThrows("createWithCharMap with two", function () { cc.Label.createWithCharMap("quarters.png", 1); },
            "js_cocos2dx_Label_createWithCharMap : wrong number of arguments");
var texture = cc.Director.getInstance().getTextureCache().addImage("quarters.png");
check("createWithCharMap with a texture", cc.Label.createWithCharMap(texture, 1, 1, 48) instanceof cc.Label, true);
check("a zero item size gives null", cc.Label.createWithCharMap(texture, 0, 1, 48), null);
check("setCharMap", bm.setCharMap("digits.plist"), true);
checkThrows("setCharMap with two", function () { bm.setCharMap("digits.plist", 1); },
            "js_cocos2dx_Label_setCharMap : wrong number of arguments");

var legacy = cc.LabelBMFont.create("AB", "font.fnt");
check("LabelBMFont.create", legacy instanceof cc.LabelBMFont, true);
check("LabelBMFont font file", legacy.getFntFile(), "font.fnt");
check("LabelBMFont text", legacy.getString(), "AB");
check("LabelBMFont letter", legacy.getLetter(0) instanceof cc.Sprite, true);
checkThrows("LabelBMFont.create with one", function () { cc.LabelBMFont.create("AB"); },
            "js_cocos2dx_LabelBMFont_create : wrong number of arguments");
checkThrows("LabelBMFont initWithString with one", function () { legacy.initWithString("AB"); },
            "js_cocos2dx_LabelBMFont_initWithString : wrong number of arguments: 1, was expecting 2");
check("an empty LabelBMFont", cc.LabelBMFont.create() instanceof cc.LabelBMFont, true);

var atlas = cc.LabelAtlas._create("0123", "quarters.png", 1, 1, 48);
check("LabelAtlas._create", atlas instanceof cc.LabelAtlas, true);
check("LabelAtlas is an AtlasNode", atlas instanceof cc.AtlasNode, true);
check("its content size", atlas.getContentSize().width, 4);
check("from a description", cc.LabelAtlas._create("01", "digits.plist") instanceof cc.LabelAtlas, true);
check("no generated create", cc.LabelAtlas.hasOwnProperty("create"), false);
checkThrows("LabelAtlas._create with three", function () { cc.LabelAtlas._create("0", "digits.plist", 1); },
            "js_cocos2dx_LabelAtlas_create : wrong number of arguments");
var blank = new cc.LabelAtlas();
check("initWithString with a texture", blank.initWithString("01", texture, 1, 1, 48), true);
checkThrows("initWithString with a plain object", function () { blank.initWithString("01", {}, 1, 1, 48); },
            "Invalid Native Object");
checkThrows("initWithString with three", function () { blank.initWithString("01", "quarters.png", 1); },
            "js_cocos2dx_LabelAtlas_initWithString : wrong number of arguments");
blank.setString("10");
check("LabelAtlas string", blank.getString(), "10");

// ---- text fields ----
var field = cc.TextFieldTTF.create("name", "Arial", 20);
check("TextFieldTTF.create", field instanceof cc.TextFieldTTF, true);
check("a TextFieldTTF is a Label", field instanceof cc.Label, true);
check("placeholder", field.getPlaceHolder(), "name");
check("placeholder colour", JSON.stringify(field.getColorSpaceHolder()), '{"r":166,"g":166,"b":166,"a":255}');
checkThrows("TextFieldTTF.create with four", function () { cc.TextFieldTTF.create("name", {width: 1, height: 1}, 0, "Arial"); },
            "js_cocos2dx_TextFieldTTF_textFieldWithPlaceHolder : wrong number of arguments");
check("TextFieldTTF.create with five",
      cc.TextFieldTTF.create("name", {width: 100, height: 30}, 1, "Arial", 20) instanceof cc.TextFieldTTF, true);
checkThrows("initWithPlaceHolder without a size", function () { field.initWithPlaceHolder("n", 5, 0, "Arial", 20); },
            "js_cocos2dx_TextFieldTTF_initWithPlaceHolder : wrong number of arguments");
field.setColorSpaceHolder({r: 1, g: 2, b: 3});
check("three components are read as four", JSON.stringify(field.getColorSpaceHolder()), '{"r":1,"g":2,"b":3,"a":0}');
checkThrows("setColorSpaceHolder with a number", function () { field.setColorSpaceHolder(5); },
            "js_cocos2dx_TextFieldTTF_setColorSpaceHolder : wrong number of arguments");
checkThrows("setColorSpaceHolder with two", function () { field.setColorSpaceHolder({r: 1, g: 2, b: 3}, 1); },
            "js_cocos2dx_TextFieldTTF_setColorSpaceHolder : wrong number of arguments");
field.setSecureTextEntry("");
check("an empty string is no", field.isSecureTextEntry(), false);
field.setSecureTextEntry({});
check("an object is yes", field.isSecureTextEntry(), true);
field.setSecureTextEntry(0);
check("zero is no", field.isSecureTextEntry(), false);
field.setString("ab斗");
check("characters counted", field.getCharCount(), 3);
check("attach", field.attachWithIME(), true);
check("detach", field.detachWithIME(), true);
check("detach again", field.detachWithIME(), false);

// ---- TrueType configurations ----
var config = {fontFilePath: "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", fontSize: 24.9, outlineSize: 0,
              glyphs: 0, customGlyphs: "", distanceFieldEnable: false};
var ttfLabel = cc.Label.createWithTTF(config, "TTF", 1, 200);
check("createWithTTF", ttfLabel instanceof cc.Label, true);
check("its TTF config stays hidden", ttfLabel.getTTFConfig(), null);
check("createWithTTF with two", cc.Label.createWithTTF(config, "TTF") instanceof cc.Label, true);
check("a missing font file gives null", cc.Label.createWithTTF({fontFilePath: "none.ttf", fontSize: 10, outlineSize: 0,
      glyphs: 0, customGlyphs: "", distanceFieldEnable: false}, "x"), null);
checkThrows("createWithTTF with five", function () { cc.Label.createWithTTF(config, "a", 0, 0, 1); },
            "js_cocos2dx_Label_createWithTTF : wrong number of arguments");
checkThrows("a configuration without customGlyphs",
            function () { cc.Label.createWithTTF({fontFilePath: "a.ttf", fontSize: 1, outlineSize: 0, glyphs: 0}, "a"); },
            "js_cocos2dx_Label_createWithTTF : Error processing arguments");
check("setTTFConfig", ttfLabel.setTTFConfig(config), undefined);
checkThrows("setTTFConfig with a number", function () { ttfLabel.setTTFConfig(5); },
            "js_cocos2dx_Label_setTTFConfig : Error processing arguments");
checkThrows("setTTFConfig with none", function () { ttfLabel.setTTFConfig(); },
            "js_cocos2dx_Label_setTTFConfig : wrong number of arguments");

// ---- text textures ----
var textTexture = new cc.Texture2D();
check("initWithString", textTexture.initWithString("Hi", "Arial", 24), true);
check("a texture of the text", textTexture.getPixelsWide() > 10, true);
check("initWithString with a definition", textTexture.initWithString(12, {fontName: "Arial", fontSize: 20}), true);
checkThrows("initWithString with seven", function () { textTexture.initWithString("a", "Arial", 2, {width: 1, height: 1}, 0, 0, 1); },
            "js_cocos2dx_Texture2D_initWithString : wrong number of arguments");

summary("label bindings");

// createWithTTF with one argument is refused with an error the script catches.
try { cc.Label.createWithTTF(config); } catch (e) { log("caught " + e); }
log("after");
