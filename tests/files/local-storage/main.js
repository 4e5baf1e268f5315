require("../../script-support/check.js");

var ls = sys.localStorage;
check("getItem of a key never set", ls.getItem("never"), null);
ls.setItem("k", 5);
check("a number is stored as text", ls.getItem("k"), "5");
ls.setItem("k", "last");
check("the last value stays", ls.getItem("k"), "last");
checkThrows("setItem with a boolean", function () { ls.setItem("b", true); }, "Error processing arguments");
check("nothing stored by a failed call", ls.getItem("b"), null);
checkThrows("clear with an argument", function () { ls.clear(1); }, "Invalid number of arguments");
check("the storage is untouched", ls.getItem("k"), "last");
checkThrows("getItem without a key", function () { ls.getItem(); }, "Invalid number of arguments");
checkThrows("setItem with one argument", function () { ls.setItem("k"); }, "Invalid number of arguments");
var hostile = ["'; DROP TABLE data; --", "a' OR '1'='1", "\"q\"", "nul\u0000inside", "\ud83d\ude00"];
hostile.forEach(function (key, i) { ls.setItem(key, key + i); });
hostile.forEach(function (key, i) { check("the key " + JSON.stringify(key), ls.getItem(key), key + i); });
check("a key cut at its NUL is another key", ls.getItem("nul"), null);
// Keys and values keep every code unit: keys that differ only in a lone
// surrogate (or in what UTF-8 would put in its place) are different keys.
var exactKeys = ["k\ud800", "k\udc00", "k\ufffd", "k\ud800\udc00", "k\udc00\ud800", "k\uffff", "k\u0000", "k"];
var exactValues = ["\ud800", "x\udc00y", "\ufffd", "\ud83d\ude00", "\ude00\ud83d", "\uffff", "a\u0000b", ""];
exactKeys.forEach(function (key, i) { ls.setItem(key, exactValues[i]); });
exactKeys.forEach(function (key, i) {
    check("the key " + JSON.stringify(key) + " keeps its own value", ls.getItem(key), exactValues[i]);
});
ls.removeItem("k\udc00");
check("removing one of them leaves the others", [ls.getItem("k\udc00"), ls.getItem("k\ud800")].join(), ",\ud800");
ls.removeItem("k");
check("removeItem", ls.getItem("k"), null);
ls.clear();
check("clear", ls.getItem(hostile[0]), null);
var descriptor = Object.getOwnPropertyDescriptor(ls, "setItem");
check("setItem is read-only, permanent and enumerable",
      [descriptor.writable, descriptor.configurable, descriptor.enumerable].join(), "false,false,true");
check("setItem declares two arguments", ls.setItem.length, 2);
summary("local-storage");
