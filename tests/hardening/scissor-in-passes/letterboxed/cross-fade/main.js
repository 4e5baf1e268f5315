require("../../../frames.js");
require("../../cells.js");

// The scissor cells of the folder above, seen through a cross fade between
// two cells scenes, as it begins: the scene left shows as a render
// texture's picture of it (the frame's alpha stays whole only while that
// picture is nearly opaque).
var director = cc.Director.getInstance();
director.getOpenGLView().setDesignResolutionSize(600, 320, 2);
cellsThroughTransition(function (scene) { return cc.TransitionCrossFade.create(100, scene); });
