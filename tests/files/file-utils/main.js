require("../../script-support/check.js");

var fu = cc.FileUtils.getInstance();
check("getInstance answers the same object", cc.FileUtils.getInstance(), fu);
var paths = fu.getSearchPaths();
var root = paths[paths.length - 1];
function names(list) { return list.map(function (p) { return p.indexOf(root) === 0 ? "<root>" + p.substr(root.length) : p; }).join(","); }

// ---- search paths and resolution orders ----
fu.setSearchPaths(["res", 5, "", "other"]);
check("setSearchPaths skips what is not a string", names(fu.getSearchPaths()), "<root>res/,<root>,<root>other/");
var before = names(fu.getSearchPaths());
checkThrows("setSearchPaths with a string", function () { fu.setSearchPaths("res"); }, "Object must be an array");
checkThrows("setSearchPaths with null", function () { fu.setSearchPaths(null); }, "Object must be an array");
check("a failed call leaves the list", names(fu.getSearchPaths()), before);
checkThrows("setSearchPaths with two arguments", function () { fu.setSearchPaths([], 1); },
            "wrong number of arguments: 2, was expecting 1");
checkThrows("getSearchPaths with an argument", function () { fu.getSearchPaths(1); },
            "wrong number of arguments: 1, was expecting 0");
checkThrows("getSearchPaths of a plain object", function () { fu.getSearchPaths.call({}); }, "Invalid Native Object");
fu.setSearchResolutionsOrder(["hd", 1]);
check("resolution orders", fu.getSearchResolutionsOrder().join(","), "hd/,");
fu.setSearchResolutionsOrder([]);
check("the empty order stays", fu.getSearchResolutionsOrder().join(","), "");
fu.setSearchPaths([]);
fu.addSearchPath("data", true);
check("addSearchPath in front", names(fu.getSearchPaths()), "<root>data/,<root>");
fu.addSearchPath("other", 1);
check("addSearchPath with a truthy flag", names(fu.getSearchPaths()), "<root>other/,<root>data/,<root>");
checkThrows("addSearchPath with three arguments", function () { fu.addSearchPath("a", true, 1); },
            "js_cocos2dx_FileUtils_addSearchPath : wrong number of arguments: 3, was expecting 1");
fu.setSearchPaths([]);

// ---- lookups and reads ----
check("fullPathForFilename", fu.fullPathForFilename("data/three.bin"), root + "data/three.bin");
check("a backslash reads as a slash", fu.fullPathForFilename("data\\three.bin"), root + "data/three.bin");
check("a missing file", fu.fullPathForFilename("data/none.bin"), "");
checkThrows("fullPathForFilename with null", function () { fu.fullPathForFilename(null); },
            "js_cocos2dx_FileUtils_fullPathForFilename : Error processing arguments");
check("getFileSize", fu.getFileSize("data/three.bin"), 3);
check("getStringFromFile", fu.getStringFromFile("data/three.bin"), "abc");
// A text that is not UTF-8 reads as null, as it always has; the log names
// the file and the offset of its first bad byte (see expected.txt).
[
    ["Latin-1", "latin1.txt"],
    ["UTF-16 with a byte-order mark", "utf16.txt"],
    ["a lone 0xff", "lone-ff.txt"],
    ["an encoded surrogate", "surrogate.txt"]
].forEach(function (c) {
    check("getStringFromFile of a text in " + c[0] + " is null", fu.getStringFromFile("data/not-utf8/" + c[1]), null);
});
var bytes = fu.getDataFromFile("data/three.bin");
check("getDataFromFile gives bytes", bytes instanceof Uint8Array && bytes.length + ":" + bytes[0], "3:97");
checkThrows("getDataFromFile of a missing file", function () { fu.getDataFromFile("none.bin"); },
            "none.bin is not found");
var dict = fu.getValueMapFromFile("data/dict.plist");
check("a dictionary file", [dict.name, dict.count, dict.scale, dict.on, dict.list.join("|")].join(), "card,3,1.5,true,a|2");
check("createDictionaryWithContentsOfFile", fu.createDictionaryWithContentsOfFile("data/dict.plist").count, 3);
check("an absent dictionary is empty", Object.keys(fu.createDictionaryWithContentsOfFile("none.plist")).length, 0);
check("getValueVectorFromFile of a dict", fu.getValueVectorFromFile("data/dict.plist").length, 0);

// ---- property lists as other tools write them ----
// Each file's reading is Python plistlib's, which wrote or read them (but for
// the empty key, which is read and which a script's object has never held).
check("keys and strings of white space, as plistlib writes them",
      sortedJson(fu.getValueMapFromFile("data/plistlib-white-space.plist")),
      sortedJson({ " ": 1, "\t": 2, spaces: "   ", line: "\n" }));
check("a list in UTF-16", sortedJson(fu.getValueMapFromFile("data/utf16.plist")),
      sortedJson({ "caf\u00e9": "\u4e2d \ud83d\ude00" }));
check("a list in ISO-8859-1", sortedJson(fu.getValueMapFromFile("data/latin1.plist")),
      sortedJson({ "caf\u00e9": "cr\u00e8me" }));
check("text split by CDATA, comments and instructions; numbers with white space",
      sortedJson(fu.getValueMapFromFile("data/split-text.plist")),
      sortedJson({ cdata: "a<b>c", comment: "ab", instruction: "ab", integer: 12, real: 1.5 }));
check("a reference to U+0000 refuses the whole list",
      Object.keys(fu.getValueMapFromFile("data/nul-reference.plist")).length, 0);
// Every key is an own property, whatever its name; "length" and the empty
// key, which the array form cannot carry, are left out (logged).
var keys = fu.getValueMapFromFile("data/keys.plist");
check("a key __proto__ is an own property", [Object.getPrototypeOf(keys) === Array.prototype,
      keys.hasOwnProperty("__proto__"), keys.__proto__.x].join(), "true,true,1");
check("a key length is left out", [keys.length, keys[0], Object.keys(keys).sort().join("|"),
      keys.nested[0].length].join(), "1,zero,0|__proto__|nested,0");
// A script's text is characters already: its declared encoding is not applied again.
var parser = cc.PlistParser.getInstance();
[
    ["CDATA", "<string>a<![CDATA[<b>]]>c</string>", "a<b>c"],
    ["a comment", "<string>a<!-- note -->b</string>", "ab"],
    ["an instruction", "<string>a<?pi x?>b</string>", "ab"],
    ["white space", "<string>   </string>", "   "],
    ["a declared encoding", "<string>caf\u00e9</string>", "caf\u00e9", "ISO-8859-1"],
].forEach(function (row) {
    var text = "<?xml version=\"1.0\" encoding=\"" + (row[3] || "UTF-8") + "\"?><plist version=\"1.0\">" +
               "<dict><key> </key>" + row[1] + "</dict></plist>";
    check("PlistParser.parse of " + row[0], sortedJson(parser.parse(text)), sortedJson({ " ": row[2] }));
});
check("PlistParser.parse of a reference to U+0000",
      parser.parse("<plist><dict><key>a</key><string>a&#x0;b</string></dict></plist>"), undefined);
// A lone surrogate, raw or as a reference, is a character XML does not
// allow, as U+0000 and U+FFFE are: the list is refused, never changed, by
// every function that reads a script's text as a list.
var refusedCharacters = [
    ["a lone high surrogate in a string", "<key>k</key><string>a\ud800b</string>"],
    ["a lone low surrogate in a key", "<key>a\udc00</key><string>v</string>"],
    ["a high surrogate at the end of a key", "<key>a\udbff</key><string>v</string>"],
    ["a reference to a surrogate", "<key>k</key><string>&#xD800;</string>"],
    ["U+FFFE", "<key>k</key><string>\ufffe</string>"],
].map(function (row) { return [row[0], "<plist><dict>" + row[1] + "</dict></plist>"]; });
refusedCharacters.forEach(function (row) {
    check("PlistParser.parse of " + row[0], parser.parse(row[1]), undefined);
});
// The bytes of a script's text as the reader gets them: a lone surrogate
// takes the three bytes of its value.
function textBytes(text) {
    var bytes = 0;
    for (var i = 0; i < text.length; i++) {
        var unit = text.charCodeAt(i);
        var paired = unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.length &&
                     text.charCodeAt(i + 1) >= 0xDC00 && text.charCodeAt(i + 1) < 0xE000;
        bytes += unit < 0x80 ? 1 : unit < 0x800 ? 2 : paired ? 4 : 3;
        if (paired) i++;
    }
    return bytes;
}
refusedCharacters.forEach(function (row) {
    check("getValueMapFromData of " + row[0],
          Object.keys(fu.getValueMapFromData(row[1], textBytes(row[1]))).length, 0);
});
var frames = cc.SpriteFrameCache.getInstance();
var sheetTexture = cc.RenderTexture.create(2, 2).getSprite().getTexture();
function sheetOf(frameName) {
    return "<plist><dict><key>frames</key><dict><key>" + frameName + "</key><dict><key>textureRect</key>" +
           "<string>{{0,0},{1,1}}</string><key>spriteOffset</key><string>{0,0}</string><key>spriteSize</key>" +
           "<string>{1,1}</string><key>spriteSourceSize</key><string>{1,1}</string></dict></dict>" +
           "<key>metadata</key><dict><key>format</key><integer>3</integer></dict></dict></plist>";
}
frames.addSpriteFramesWithFileContent(sheetOf("a\ud800.png"), sheetTexture);
check("a sheet given as text whose frame name holds a lone surrogate adds no frame",
      frames.getSpriteFrame("a\ufffd.png"), null);
frames.addSpriteFramesWithFileContent(sheetOf("b\ufffd.png"), sheetTexture);
frames.removeSpriteFramesFromFileContent(sheetOf("b\ud800.png"));
check("a sheet given as text whose frame name holds a lone surrogate removes no frame",
      frames.getSpriteFrame("b\ufffd.png") instanceof cc.SpriteFrame, true);
check("PlistParser.parse of a surrogate pair",
      parser.parse("<plist><dict><key>\ud83d\ude00</key><string>\ud83d\ude00</string></dict></plist>")
          ["\ud83d\ude00"], "\ud83d\ude00");
// parse gives what the reader gives (as JSON would show it), or undefined
// where the reader refuses the list.
function canonical(value) {
    return JSON.stringify(value, function (key, x) {
        if (!x || typeof x !== "object" || Array.isArray(x)) return x;
        var sorted = {};
        Object.keys(x).sort().forEach(function (k) {
            Object.defineProperty(sorted, k, { value: x[k], enumerable: true });
        });
        return sorted;
    });
}
function nested(levels) {
    return new Array(levels + 1).join("<array>") + "<true/>" + new Array(levels + 1).join("</array>");
}
[
    ["a line feed in a string", "<dict><key>s</key><string>a\nb</string></dict>", { s: "a\nb" }],
    ["a list of digits in an integer", "<dict><key>i</key><integer>1,2,3</integer></dict>", undefined],
    ["JSON in an integer", "<dict><key>i</key><integer>{\"x\":[1]}</integer></dict>", undefined],
    ["JSON in a real", "<array><real>[1]</real></array>", undefined],
    ["a sign and underscores", "<array><integer>+1_000</integer><integer>0x1F</integer></array>", [1000, 31]],
    ["data in a dictionary", "<dict><key>d</key><data>\n AAEC\n</data><key>n</key><integer>1</integer></dict>",
     { d: "\n AAEC\n", n: 1 }],
    ["a date", "<dict><key>t</key><date>2020-01-01T00:00:00Z</date></dict>", { t: "2020-01-01T00:00:00Z" }],
    ["a string at the top", "<string>top</string>", "top"],
    ["keys that arrays and objects have", "<dict><key>length</key><integer>2</integer><key>__proto__</key>" +
     "<dict><key>0</key><true/></dict></dict>", { length: 2, ["__proto__"]: { 0: true } }],
    ["64 levels", nested(64), JSON.parse(new Array(65).join("[") + "true" + new Array(65).join("]"))],
    ["65 levels", nested(65), undefined],
].forEach(function (row) {
    var got = parser.parse("<?xml version=\"1.0\"?><plist version=\"1.0\">" + row[1] + "</plist>");
    check("PlistParser.parse of " + row[0], canonical(got), canonical(row[2]));
});
var listed = "<plist><dict><key>__proto__</key><dict><key>x</key><integer>1</integer></dict></dict></plist>";
check("PlistParser.parse sets no prototype", Object.getPrototypeOf(parser.parse(listed)) === Object.prototype,
      true);
var attributes = "";
for (var i = 0; i < 65; i++) attributes += " a" + i + "=\"\"";
check("PlistParser.parse of an element with more attributes than are read",
      parser.parse("<plist" + attributes + "><dict><key>a</key><true/></dict></plist>"), undefined);

// ---- the size given with data ----
var text = fu.getStringFromFile("data/dict.plist");
check("getValueMapFromData", fu.getValueMapFromData(text, text.length).name, "card");
check("getValueMapFromData of a cut text", Object.keys(fu.getValueMapFromData(text, 20)).length, 0);
[-1, text.length + 1, 1e9].forEach(function (size) {
    checkThrows("getValueMapFromData with size " + size, function () { fu.getValueMapFromData(text, size); },
                "js_cocos2dx_FileUtils_getValueMapFromData : Error processing arguments");
});

// ---- writes ----
var out = fu.getWritablePath();
check("writeStringToFile", fu.writeStringToFile("saved", out + "s.txt"), true);
check("the text is there", fu.getStringFromFile(out + "s.txt"), "saved");
check("writeToFile with null writes an empty dictionary", fu.writeToFile(null, out + "empty.plist"), true);
check("the empty dictionary", Object.keys(fu.getValueMapFromFile(out + "empty.plist")).length, 0);
check("writeToFile", fu.writeToFile({ a: 1, b: "x", c: [true, 2.5], d: { e: "f" } }, out + "m.plist"), true);
var back = fu.getValueMapFromFile(out + "m.plist");
check("a written dictionary reads back", [back.a, back.b, back.c.join("|"), back.d.e].join(), "1,x,true|2.5,f");
checkThrows("writeToFile with a number", function () { fu.writeToFile(5, out + "n.plist"); },
            "js_cocos2dx_FileUtils_writeToFile : Error processing arguments");
check("a write into a missing folder fails", fu.writeStringToFile("x", out + "no/such/f.txt"), false);
// Keys that look like numbers are keys like any other.
check("writeToFile of keys that look like numbers", fu.writeToFile({ "0": "zero", "7": [7], b: 1 }, out + "k.plist"),
      true);
var numbered = fu.getValueMapFromFile(out + "k.plist");
check("they read back", [numbered[0], numbered[7][0], numbered.b].join(), "zero,7,1");

// Every key and string is written exactly or the write refused, the old file kept.
var exact = { cr: "a\r\nb\r", blank: "  ", tab: "\t", fffd: "x\ufffdy", astral: "\ud83d\ude00",
              "key \r ": [" ", "<&>"] };
check("writeToFile of texts XML carries", fu.writeToFile(exact, out + "exact.plist"), true);
// The keys in order with their values (a dictionary read back is an array
// object holding them as properties).
function sortedJson(o) {
    var copy = {};
    Object.keys(o).sort().forEach(function (key) { copy[key] = o[key]; });
    return JSON.stringify(copy);
}
check("they read back exactly", sortedJson(fu.getValueMapFromFile(out + "exact.plist")), sortedJson(exact));
[
    ["a NUL", { b: "x\u0000y" }],
    ["a lone high surrogate", { b: "x\ud800y" }],
    ["a lone low surrogate", { b: ["x\udc00"] }],
    ["U+FFFF", { b: { c: "\uffff" } }],
    ["a control character", { b: "\u0001" }],
    ["a key with a NUL", { "k\u0000": 1 }],
    ["a key with a lone surrogate", { "k\ud800": 1 }],
    ["a function", { b: 1, f: function () {} }],
    ["null", { b: { c: null } }],
    ["a hole", { b: [1, , 2] }],
].forEach(function (row) {
    check("writeToFile refuses " + row[0], fu.writeToFile(row[1], out + "exact.plist"), false);
    check("the old file is kept after " + row[0],
          sortedJson(fu.getValueMapFromFile(out + "exact.plist")), sortedJson(exact));
});

// ---- files and folders ----
check("createDirectory", fu.createDirectory(out + "d/e"), true);
check("isDirectoryExist", fu.isDirectoryExist(out + "d/e"), true);
check("renameFile", fu.renameFile(out, "s.txt", "t.txt"), true);
check("the renamed file", fu.isFileExist(out + "t.txt") + "," + fu.isFileExist(out + "s.txt"), "true,false");
fu.writeStringToFile("x", out + "d/e/f.txt");
check("removeDirectory", fu.removeDirectory(out + "d/"), true);
check("the folder is gone", fu.isDirectoryExist(out + "d"), false);
check("removeFile", fu.removeFile(out + "t.txt"), true);
check("isAbsolutePath", fu.isAbsolutePath("/a") + "," + fu.isAbsolutePath("a"), "true,false");

// ---- the delegate ----
checkThrows("setDelegate with null", function () { cc.FileUtils.setDelegate(null); },
            "js_cocos2dx_FileUtils_setDelegate : Error processing arguments");
checkThrows("setDelegate with a plain object", function () { cc.FileUtils.setDelegate({}); }, "Invalid Native Object");
cc.FileUtils.setDelegate(fu);
check("setDelegate with the instance changes nothing", cc.FileUtils.getInstance(), fu);
check("the instance still works", fu.getFileSize("data/three.bin"), 3);

summary("file-utils");
