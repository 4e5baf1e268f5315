log("boot starts");
throw new Error("boot failed");
