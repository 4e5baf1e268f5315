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
ls.removeItem("k");
check("removeItem", ls.getItem("k"), null);
ls.clear();
check("clear", ls.getItem(hostile[0]), null);
var descriptor = Object.getOwnPropertyDescriptor(ls, "setItem");
check("setItem is read-only, permanent and enumerable",
      [descriptor.writable, descriptor.configurable, descriptor.enumerable].join(), "false,false,true");
check("setItem declares two arguments", ls.setItem.length, 2);
summary("local-storage");
