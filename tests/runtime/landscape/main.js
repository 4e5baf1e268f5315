// Run by the waiting screen's play button, touched at frames 5 to 7.
log("the entry script ran at frame " + cc.Director.getInstance().getTotalFrames());
