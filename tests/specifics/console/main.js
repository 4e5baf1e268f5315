require("../../script-support/check.js");
console.log("100%");
console.log("%s%n");
console.log(3.5);
checkThrows("two arguments", function () { console.log("a", "b"); }, "js_console_log : wrong number of arguments");
checkThrows("an object", function () { console.log({}); }, "js_console_log : Error processing arguments");
var descriptor = Object.getOwnPropertyDescriptor(console, "log");
check("console.log is read-only and permanent", [descriptor.writable, descriptor.configurable].join(), "false,false");
summary("console");
