require("../../../frames.js");
require("../../cells.js");

// The scissor cells of the folder above, seen through tiles fading towards
// the top right between two cells scenes: the scene left draws through the
// transition's node grid (all but its bottom-left tile, gone at once).
var director = cc.Director.getInstance();
director.getOpenGLView().setDesignResolutionSize(600, 320, 2);
cellsThroughTransition(function (scene) { return cc.TransitionFadeTR.create(100, scene); });
