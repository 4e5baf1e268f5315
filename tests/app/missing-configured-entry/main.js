log("FAIL: main.js ran in place of the configured entry script");
