#pragma once

#include <jsapi.h>

// The hand-written natives of the drawing nodes: "drawPoly" of "DrawNode"
// (a polygon from a script array of points), "init" of "ClippingNode" and
// "saveToFile" of "RenderTexture".
bool js_cocos2dx_CCDrawNode_drawPolygon(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_RenderTexture_saveToFile(JSContext* cx, unsigned argc, JS::Value* vp);
