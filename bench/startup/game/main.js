log("started");
