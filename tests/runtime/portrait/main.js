// Only the touch that begins and ends on the button (frames 20 to 22) may
// run the entry script.
var frame = cc.Director.getInstance().getTotalFrames();
log(frame >= 20 ? "the entry script ran after the touch on the button"
                : "FAIL: a touch that missed the button ran the entry script at frame " + frame);
