require("../../frames.js");
require("../cells.js");

// The scissor cells (cells.js) with a design of 480 x 320 shown whole on the
// 960 x 640 window: two pixels a point. The last frame is captured
// (pixels.txt).
var director = cc.Director.getInstance();
director.getOpenGLView().setDesignResolutionSize(480, 320, 2);
director.runWithScene(scissorCellsScene());
atFrames({2: function () { log("drawn"); }});
