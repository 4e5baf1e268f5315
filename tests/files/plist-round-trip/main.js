require("../../script-support/check.js");

// Each list that plistlib wrote is read and written back as it is; the test's
// driver then reads what was written with plistlib.
var fu = cc.FileUtils.getInstance();
var folder = fu.getWritablePath() + "lists/";
fu.getStringFromFile(folder + "index.txt").split("\n").forEach(function (name) {
    var list = fu.getValueMapFromFile(folder + name + ".plist");
    check("writeToFile of the list " + name, fu.writeToFile(list, folder + name + ".back.plist"), true);
});
summary("plist-round-trip");
