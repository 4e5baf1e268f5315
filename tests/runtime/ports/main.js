log("the entry script ran");
