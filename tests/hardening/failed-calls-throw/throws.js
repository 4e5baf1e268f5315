// Required by main.js: a file that throws while it runs.
throw new Error("thrown by the required file");
