require("../../script-support/check.js");

// Each list's text is parsed and the value written as JSON, whose keys keep
// the order of the value's own keys; the test's driver compares it with what
// plistlib reads.
var fu = cc.FileUtils.getInstance();
var parser = cc.PlistParser.getInstance();
var folder = fu.getWritablePath() + "lists/";
fu.getStringFromFile(folder + "index.txt").split("\n").forEach(function (name) {
    var value = parser.parse(fu.getStringFromFile(folder + name + ".plist"));
    check("the list " + name + " written as JSON",
          fu.writeStringToFile(JSON.stringify(value), folder + name + ".json"), true);
});
summary("plist-parse-order");
