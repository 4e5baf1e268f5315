// The converter of what a property list can hold (fileUtils.writeToFile):
// a getter or Proxy trap that throws anywhere in the dictionary throws to
// the caller, and the file keeps what it held.
require("../../script-support/check.js");
require("../conversion-errors.js");

var files = cc.FileUtils.getInstance();
var path = files.getWritablePath() + "kept.plist";
check("the list to keep is written", files.writeToFile({old: 1}, path), true);

var dictionaries = [
    ["a getter", function () { return throwing.getter("lost", {keep: 1}); }],
    ["a nested getter", function () { return {keep: 1, inner: throwing.getter("lost", {keep: 2})}; }],
    ["an array's element", function () { return {keep: 1, list: throwing.element([1, 2], 0)}; }],
    ["a Proxy", function () { return throwing.proxy({keep: 1}); }],
    ["a nested Proxy", function () { return {keep: 1, inner: throwing.proxy({keep: 2})}; }],
    ["a Proxy array", function () { return {keep: 1, list: throwing.proxy([1])}; }]
];
checkConversionErrors(dictionaries.map(function (d) {
    return {name: "fileUtils.writeToFile with " + d[0], call: function () { files.writeToFile(d[1](), path); },
            read: function () { return files.getValueMapFromFile(path); }};
}));

// Plain values still convert as before: a value no list holds is refused.
check("a list with null", files.writeToFile({keep: null}, path), false);
check("the file kept", show(plain(files.getValueMapFromFile(path))), '{"old":1}');
summary("errors-in-property-lists");
