// Files that are there but cannot be read, as run-unreadable-files.sh lays
// them out beside this script (run as an ordinary user): getStringFromFile
// throws an error that names the file and the cause, which the script can
// catch, and reads a missing file as ""; the property-list readers give an
// empty list and log why.
require("../../script-support/check.js");

var fu = cc.FileUtils.getInstance();
var paths = fu.getSearchPaths();
var root = paths[paths.length - 1];
function named(text) { return text.split(root).join("<game>/"); }

var unreadable = [
    ["no permission", "locked.txt", "can't read <game>/locked.txt: Permission denied"],
    ["a folder that cannot be searched", "closed/inner.txt",
     "can't read <game>/closed/inner.txt: Permission denied"],
    ["a read that fails", "/proc/self/mem", "can't read /proc/self/mem: Input/output error"],
    ["a FIFO", "pipe.txt", "can't read <game>/pipe.txt: it is a FIFO, not a regular file"],
    ["a socket", "socket.txt", "can't read <game>/socket.txt: it is a socket, not a regular file"],
    ["a device", "device.txt", "can't read <game>/device.txt: it is a device, not a regular file"],
    ["a folder", "folder.txt", "can't read <game>/folder.txt: it is a folder, not a regular file"]
];
unreadable.forEach(function (c) {
    check("getStringFromFile of " + c[0] + " throws", named(thrown(function () { fu.getStringFromFile(c[1]); })), c[2]);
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

// Each logs its line (see expected.txt).
["locked.txt", "/proc/self/mem", "pipe.txt", "folder.txt", "missing.txt", "empty.txt"].forEach(function (name) {
    log("list file " + name);
    check("getValueMapFromFile of " + name + " is empty", Object.keys(fu.getValueMapFromFile(name)).length, 0);
    check("getValueVectorFromFile of " + name + " is empty", fu.getValueVectorFromFile(name).length, 0);
});
summary("unreadable files");
