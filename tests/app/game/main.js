log("first instance running");
