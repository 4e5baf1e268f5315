// The integer arguments of the GuanDan script class: a valueOf that throws
// throws to the caller, with no default taken in its place, and the level
// stays what it was.
require("../../script-support/check.js");
require("../conversion-errors.js");

var guandan = new JSBUtil4GuanDan();
// At level 2 the robot leads its 3 before its 2; at another level, the 2.
function level() { return guandan.PlayCardActive([0x03, 0x02], 2, 5, 5, 5).cbResultCard.join(); }

// Each function with its arguments; "int" marks the integer arguments.
var natives = [
    ["SetMainValue", ["int"]],
    ["GetCardList", ["int", "int", "int", "int", "int"]],
    ["PlayCardActive", [[0x03], "int", "int", "int", "int"]],
    ["PlayCardInActive", [[0x03], "int", "int", [0x04], "int", "int", "int", "int", "int"]]
];
var plainInteger = {SetMainValue: 2, GetCardList: 0, PlayCardActive: 1, PlayCardInActive: 1};

var rows = [];
natives.forEach(function (n) {
    n[1].forEach(function (argument, place) {
        if (argument !== "int") return;
        rows.push({name: n[0] + " with a valueOf in argument " + place, read: level, call: function () {
            guandan[n[0]].apply(guandan, n[1].map(function (a, i) {
                return i === place ? throwing.number() : a === "int" ? plainInteger[n[0]] : a;
            }));
        }});
    });
});
checkConversionErrors(rows);

// Plain values still convert as before.
guandan.SetMainValue(258);
check("the low byte of a plain level", level(), "3");
guandan.SetMainValue("x");
check("a level that is no number", level(), "2");
summary("errors-in-guandan-integers");
