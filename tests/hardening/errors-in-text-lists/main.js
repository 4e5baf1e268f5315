// The text list converters, the one that takes strings only and the one
// that skips what is no string: an element whose getter throws throws to
// the caller, and the list stays as it was. (A Proxy is no array to them:
// it is refused before any trap runs.)
require("../../script-support/check.js");
require("../conversion-errors.js");

ccs.ArmatureDataManager.getInstance().addArmatureFileInfo("../../studio/armature/hero.ExportJson");
var armature = ccs.Armature.create("hero");
var animation = armature.getAnimation();
animation.play("wave");
var data = new ccs.AnimationData();
data.movementNames = ["old"];
var files = cc.FileUtils.getInstance();
files.setSearchResolutionsOrder(["old/"]);

// Lists whose reading throws.
var lists = [
    ["a first element", function () { return throwing.element([, "rise"], 0); }],
    ["a last element", function () { return throwing.element(["rise", ], 1); }]
];

var natives = [
    ["fileUtils.setSearchResolutionsOrder", function (list) { files.setSearchResolutionsOrder(list); },
     function () { return files.getSearchResolutionsOrder(); }],
    ["fileUtils.setSearchPaths", function (list) { files.setSearchPaths(list); },
     function () { return files.getSearchPaths(); }],
    ["ArmatureAnimation.playWithNames", function (list) { animation.playWithNames(list); },
     function () { return animation.getCurrentMovementID(); }],
    ["AnimationData.movementNames", function (list) { data.movementNames = list; },
     function () { return data.movementNames; }]
];

var rows = [];
natives.forEach(function (n) {
    lists.forEach(function (l) {
        rows.push({name: n[0] + " with " + l[0], call: function () { n[1](l[1]()); }, read: n[2]});
    });
});
checkConversionErrors(rows);

// Plain lists still convert as before: the lenient list skips what is no string.
files.setSearchResolutionsOrder([1, "hd/", null]);
check("a lenient list", show(files.getSearchResolutionsOrder()), '["hd/",""]');
checkThrows("a strict list", function () { data.movementNames = ["a", 1]; }, "not supported type in array");
summary("errors-in-text-lists");
