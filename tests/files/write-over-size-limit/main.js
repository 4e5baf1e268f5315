require("../../script-support/check.js");

// Run under a file-size limit of less than 1 MiB: writes past it fail and
// keep the old file, and the client goes on.
var fu = cc.FileUtils.getInstance();
var folder = fu.getWritablePath() + "saves/";
fu.createDirectory(folder);
var text = folder + "big.txt";
var list = folder + "big.plist";
check("a small text is written", fu.writeStringToFile("old text", text), true);
check("a small list is written", fu.writeToFile({ old: "list" }, list), true);
var big = "x".repeat(1 << 20);
check("a 1 MiB text is refused", fu.writeStringToFile(big, text), false);
check("the old text is kept", fu.getStringFromFile(text), "old text");
check("a 1 MiB list is refused", fu.writeToFile({ big: big }, list), false);
check("the old list is kept", fu.getValueMapFromFile(list).old, "list");
summary("write-over-size-limit");
