// Rewrites a 1 MiB file over and over, one whole letter at a time, until the
// test kills the client; the first write is done before the line that tells
// the test to aim.
var fu = cc.FileUtils.getInstance();
var folder = fu.getWritablePath() + "saves/";
fu.createDirectory(folder);
var path = folder + "big.txt";
var letters = ["A", "B"];
var texts = letters.map(function (letter) { return letter.repeat(1 << 20); });
if (!fu.writeStringToFile(texts[0], path)) log("FAIL the first write failed");
log("writing " + path);
for (var i = 1; ; i = 1 - i) {
    if (!fu.writeStringToFile(texts[i], path)) log("FAIL the write of " + letters[i] + " failed");
}
