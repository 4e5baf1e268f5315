require("../../script-support/check.js");

// Names and patterns of any size match in linear time; a pattern that does
// not compile matches nothing.
var parent = new cc.Node();
["child", "card_1", "card_2", "a".repeat(200000), "a".repeat(40)].forEach(function (name) {
    var child = new cc.Node();
    child.setName(name);
    parent.addChild(child);
});
function count(pattern) {
    var n = 0;
    parent.enumerateChildren(pattern, function () { n++; return false; });
    return n;
}
check("a plain name", count("child"), 1);
check("a pattern", count("card_[0-9]"), 2);
check("alternatives repeated over a long name", count("(a|b)*"), 2);
check("nested repetition that never matches", count("(a*)*b"), 0);
check("a pattern of a million characters", count("a".repeat(1000000)), 0);
check("a pattern that does not compile", count("card_("), 0);
summary("patterns");
log("after the attack");
