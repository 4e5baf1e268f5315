log("entry starts");
var value = undefined;
value.property = 1;
