// Files that are there but cannot be read, as run-unreadable-files.sh lays
// them out beside this script (run as an ordinary user): getStringFromFile
// and getDataFromFile of a text file, and require of a script, throw an
// error that names the file and the cause, which the script can catch;
// getStringFromFile reads a missing file as "", getDataFromFile and require
// say "not found" of it alone, and an empty file's data is an empty array;
// the property-list readers give an empty list and log why.
require("../../script-support/check.js");

var fu = cc.FileUtils.getInstance();
var paths = fu.getSearchPaths();
var root = paths[paths.length - 1];
function named(text) { return text.split(root).join("<game>/"); }

// Each kind, by the names that stand for it, and the cause.
var unreadable = [
    ["no permission", ["locked.txt", "locked.js"], "Permission denied"],
    ["a folder that cannot be searched", ["closed/inner.txt", "closed/inner.js"], "Permission denied"],
    ["a read that fails", ["/proc/self/mem"], "Input/output error"],
    ["a FIFO", ["pipe.txt", "pipe.js"], "it is a FIFO, not a regular file"],
    ["a socket", ["socket.txt", "socket.js"], "it is a socket, not a regular file"],
    ["a device", ["device.txt", "device.js"], "it is a device, not a regular file"],
    ["a folder", ["folder.txt", "folder.js"], "it is a folder, not a regular file"],
    ["a link that leads to itself", ["loop.js"], "Too many levels of symbolic links"]
];
function readersOf(file) {
    if (/\.js$/.test(file)) return [["require", function () { require(file); }]];
    return [["getStringFromFile", function () { fu.getStringFromFile(file); }],
            ["getDataFromFile", function () { fu.getDataFromFile(file); }]];
}
unreadable.forEach(function (c) {
    c[1].forEach(function (file) {
        readersOf(file).forEach(function (reader) {
            var path = file.charAt(0) === "/" ? file : "<game>/" + file;
            check(reader[0] + " of " + c[0] + " throws", named(thrown(reader[1])), "can't read " + path + ": " + c[2]);
        });
    });
});
check("what follows a caught error runs", fu.getStringFromFile("text.txt"), "text");

var readable = [
    ["a missing file", "missing.txt", ""],
    ["a link to nothing", "dangling.txt", ""],
    ["an empty file", "empty.txt", ""],
    ["a file", "text.txt", "text"]
];
readable.forEach(function (c) {
    check("getStringFromFile of " + c[0], fu.getStringFromFile(c[1]), c[2]);
});
// The bytes, or what the call throws.
function dataOf(file) {
    try {
        return Array.prototype.join.call(fu.getDataFromFile(file), " ");
    } catch (e) {
        return e.message;
    }
}
[
    ["a missing file", "missing.txt", "missing.txt is not found"],
    ["a link to nothing", "dangling.txt", "dangling.txt is not found"],
    ["an empty file", "empty.txt", ""],
    ["a file", "text.txt", "116 101 120 116"]
].forEach(function (c) {
    check("getDataFromFile of " + c[0], dataOf(c[1]), c[2]);
});
check("require of a missing script throws", thrown(function () { require("missing.js"); }),
      "require : the script file \"missing.js\" is not found");

// The armature loader names the cause too (see expected.txt).
ccs.ArmatureDataManager.getInstance().addArmatureFileInfo("locked.txt");

// Each logs its line (see expected.txt).
["locked.txt", "/proc/self/mem", "pipe.txt", "folder.txt", "missing.txt", "empty.txt"].forEach(function (name) {
    log("list file " + name);
    check("getValueMapFromFile of " + name + " is empty", Object.keys(fu.getValueMapFromFile(name)).length, 0);
    check("getValueVectorFromFile of " + name + " is empty", fu.getValueVectorFromFile(name).length, 0);
});
summary("unreadable files");
