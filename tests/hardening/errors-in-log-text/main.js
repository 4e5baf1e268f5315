// The host's log: a value whose string conversion throws throws to the
// caller, and nothing is printed.
require("../../script-support/check.js");
require("../conversion-errors.js");

checkConversionErrors([
    {name: "log of a toString that throws", call: function () { log(throwing.text()); }},
    {name: "log of a Proxy whose traps throw", call: function () { log(throwing.proxy({})); }}
]);
checkThrows("log of a symbol", function () { log(Symbol("s")); }, "can't convert symbol to string");
log("a plain line");
summary("errors-in-log-text");
