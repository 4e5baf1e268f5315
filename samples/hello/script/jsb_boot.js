// Runs before the entry script: shared set-up for the game's scripts.
log("boot: the script host is up");
