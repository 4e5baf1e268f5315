require("../../script-support/check.js");

// The host global as a game sees it: the standard classes with
// SpiderMonkey's Reflect.parse.
check("Reflect.parse is a function", typeof Reflect.parse, "function");
var program = Reflect.parse("var answer = 6 * 7;");
check("a program parses to its tree", program.type, "Program");
var declaration = program.body[0];
check("the statement is a declaration", declaration.type + " " + declaration.kind, "VariableDeclaration var");
check("its initial value is the product", declaration.declarations[0].init.operator, "*");
checkThrows("a broken program is a syntax error", function () { Reflect.parse("var = ;"); },
            "missing variable name");
summary("host global");
