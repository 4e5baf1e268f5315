// The font definition converter: a getter, valueOf, toString or Proxy trap
// that throws while any property of a definition is read throws to the
// caller, and the label or texture keeps the definition it had.
require("../../script-support/check.js");
require("../conversion-errors.js");

function definition(extra) {
    var d = {fontName: "Arial", fontSize: 20, fillStyle: {r: 1, g: 2, b: 3}, shadowEnabled: true,
             strokeEnabled: true, strokeStyle: {r: 4, g: 5, b: 6}};
    Object.keys(extra).forEach(function (key) { d[key] = extra[key]; });
    return d;
}

// Definitions whose reading throws, one per property and kind of thrower.
var definitions = [
    ["a Proxy", function () { return throwing.proxy(definition({})); }],
    ["a fontName getter", function () { return throwing.getter("fontName", definition({})); }],
    ["a fontName toString", function () { return definition({fontName: throwing.text()}); }],
    ["a fontSize getter", function () { return throwing.getter("fontSize", definition({})); }],
    ["a fontSize valueOf", function () { return definition({fontSize: throwing.number()}); }],
    ["a textAlign valueOf", function () { return definition({textAlign: throwing.number()}); }],
    ["a verticalAlign getter", function () { return throwing.getter("verticalAlign", definition({})); }],
    ["a fillStyle getter", function () { return throwing.getter("fillStyle", definition({})); }],
    ["a fillStyle's r getter", function () { return definition({fillStyle: throwing.getter("r", {})}); }],
    ["a fillStyle's b valueOf", function () { return definition({fillStyle: {r: 1, g: 2, b: throwing.number()}}); }],
    ["a boundingWidth valueOf", function () {
        return definition({boundingWidth: throwing.number(), boundingHeight: 5});
    }],
    ["a boundingHeight getter", function () {
        return throwing.getter("boundingHeight", definition({boundingWidth: 5}));
    }],
    ["a shadowEnabled getter", function () { return throwing.getter("shadowEnabled", definition({})); }],
    ["a shadowOffsetY valueOf", function () {
        return definition({shadowOffsetX: 1, shadowOffsetY: throwing.number()});
    }],
    ["a shadowBlur getter", function () { return throwing.getter("shadowBlur", definition({})); }],
    ["a shadowOpacity valueOf", function () { return definition({shadowOpacity: throwing.number()}); }],
    ["a strokeEnabled getter", function () { return throwing.getter("strokeEnabled", definition({})); }],
    ["a strokeStyle's g getter", function () { return definition({strokeStyle: throwing.getter("g", {})}); }],
    ["a lineWidth valueOf", function () { return definition({lineWidth: throwing.number()}); }],
    ["a Proxy fillStyle", function () { return definition({fillStyle: throwing.proxy({r: 1, g: 2, b: 3})}); }]
];

var label = cc.LabelTTF.create("label", "Arial", 24);
var texture = new cc.Texture2D();
texture.initWithString("texture", {fontName: "Arial", fontSize: 24});
function labelState() {
    return [label.getTextDefinition(), label.getString(), label.getContentSize()];
}
function textureState() {
    return [texture.getPixelsWide(), texture.getPixelsHigh()];
}

var rows = [];
definitions.forEach(function (d) {
    rows.push({name: "LabelTTF.setTextDefinition with " + d[0],
               call: function () { label.setTextDefinition(d[1]()); }, read: labelState});
    rows.push({name: "LabelTTF.initWithStringAndTextDefinition with " + d[0],
               call: function () { label.initWithStringAndTextDefinition("changed", d[1]()); }, read: labelState});
    rows.push({name: "LabelTTF.createWithFontDefinition with " + d[0],
               call: function () { cc.LabelTTF.createWithFontDefinition("made", d[1]()); }});
    rows.push({name: "Texture2D.initWithString with " + d[0],
               call: function () { texture.initWithString("a longer text", d[1]()); }, read: textureState});
});
checkConversionErrors(rows);

// Plain definitions still convert as before.
label.setTextDefinition({fontSize: "big"});
check("a size that is no number", label.getFontSize(), -2147483648);
label.setTextDefinition({fontName: 12, fontSize: 18, shadowEnabled: true, shadowOffsetX: 2});
var plainDefinition = label.getTextDefinition();
check("a plain definition", [plainDefinition.fontName, plainDefinition.fontSize, plainDefinition.shadowOffsetX].join(),
      "12,18,5");
// Numbers no int holds, as a blur and as bounds, are drawn without
// arithmetic that overflows (the sanitizers report any).
[NaN, 1e30].forEach(function (number) {
    ["shadowBlur", "boundingWidth"].forEach(function (name) {
        var d = definition({boundingWidth: 40, boundingHeight: 40});
        d[name] = number;
        label.setTextDefinition(d);
        texture.initWithString("text", d);
        check("a " + name + " of " + number + " is taken", label.getContentSize().height > 0, true);
    });
});
summary("errors-in-font-definitions");
