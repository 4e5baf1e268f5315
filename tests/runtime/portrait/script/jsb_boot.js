log("boot ran");
