require("../../frames.js");
require("../cells.js");

// The scissor cells (cells.js) with a design of 600 x 320 shown whole on the
// 960 x 640 window: 1.6 pixels a point, in a band 64 pixels from the top and
// the bottom. The last frame is captured (pixels.txt).
var director = cc.Director.getInstance();
director.getOpenGLView().setDesignResolutionSize(600, 320, 2);
director.runWithScene(scissorCellsScene());
atFrames({2: function () { log("drawn"); }});
