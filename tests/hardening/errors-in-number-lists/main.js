// The number list converter (armature indexes, the card lists of the card
// modules): an element whose getter throws throws to the caller, which
// changes nothing and answers nothing. (A Proxy is no array to it: it is
// refused before any trap runs.)
require("../../script-support/check.js");
require("../conversion-errors.js");

ccs.ArmatureDataManager.getInstance().addArmatureFileInfo("../../studio/armature/hero.ExportJson");
var animation = ccs.Armature.create("hero").getAnimation();
animation.play("wave");
var util = new XJutil();
util.ddz_SetUserCard(0, [0x03, 0x13, 0x04]);
var guandan = new JSBUtil4GuanDan();

// Lists whose reading throws: at the first and at the last element.
var lists = [
    ["a first element", function () { return throwing.element([, 1], 0); }],
    ["a last element", function () { return throwing.element([1, ], 1); }]
];

// What the card functions that keep state could change.
function dealt() {
    return [util.ddz_SearchOutCardEx([0x03, 0x13, 0x04], [], 0, 1), util.ddz_SearchOutCardEx([0x05], [0x04], 1, 0)];
}

// Each native with its arguments; "list" marks the places of card lists.
var natives = [
    ["ArmatureAnimation.playWithIndexes", function (a) { animation.playWithIndexes(a[0]); }, ["list"],
     function () { return animation.getCurrentMovementID(); }],
    ["JSBUtil4GuanDan.PlayCardActive", function (a) { guandan.PlayCardActive.apply(guandan, a); },
     ["list", 2, 10, 10, 10]],
    ["JSBUtil4GuanDan.PlayCardInActive", function (a) { guandan.PlayCardInActive.apply(guandan, a); },
     ["list", 2, 0, "list", 1, 1, 10, 10, 10]]
];
[["ddz_CompareCard", ["list", "list"]],
 ["ddz_GetAllLineCard", ["list"]],
 ["ddz_GetCardType", ["list"]],
 ["ddz_RemoveCard", ["list", "list"]],
 ["ddz_RemoveUserCardData", [0, "list"], dealt],
 ["ddz_SearchOutCard", ["list", "list"]],
 ["ddz_SearchOutCardEx", ["list", "list", 0, 1]],
 ["ddz_SetBackCard", [0, "list"], dealt],
 ["ddz_SetLandScoreCardData", ["list"], dealt],
 ["ddz_SetUserCard", [0, "list"], dealt],
 ["ddz_SortCardList", ["list", 0]],
 ["lzddz_ChangeCard", [0, "list"]],
 ["lzddz_CompareCard", ["list", "list"]],
 ["lzddz_GetAllLineCard", ["list"]],
 ["lzddz_GetCardType", ["list"]],
 ["lzddz_SearchOutCard", ["list", "list"]],
 ["lzddz_SortCardListEx", ["list", 0]]].forEach(function (f) {
    natives.push(["XJutil." + f[0], function (a) { util[f[0]].apply(util, a); }, f[1], f[2]]);
});

var rows = [];
natives.forEach(function (n) {
    n[2].forEach(function (argument, place) {
        if (argument !== "list") return;
        lists.forEach(function (l) {
            rows.push({name: n[0] + " with " + l[0] + " in argument " + place, read: n[3], call: function () {
                n[1](n[2].map(function (a, i) { return i === place ? l[1]() : a === "list" ? [0x03] : a; }));
            }});
        });
    });
});
checkConversionErrors(rows);

// Plain lists still convert as before.
check("a plain card list", util.ddz_GetCardType([0x03, 0x13]), 2);
checkThrows("an element that is no number", function () { util.ddz_GetCardType([0x03, "x"]); },
            "not supported type in array");
summary("errors-in-number-lists");
