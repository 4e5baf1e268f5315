log("main.js ran from " + (typeof fromByteCode === "undefined" ? "source" : "byte code"));
