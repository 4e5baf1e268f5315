#pragma once

#include <string>

namespace cocos2d {
class Node;
}

namespace cocostudio {
namespace timeline {

class ActionTimeline;

// Reads a scene of the editor's JSON export: a node tree and the timeline
// action that animates it.
//
//   {"nodeTree": {"classname": "Node",
//                 "options": {"name": "root", "tag": 1, "actionTag": 10, "x": 0, "y": 0,
//                             "scaleX": 1, "scaleY": 1, "rotation": 0, "visible": true,
//                             "opacity": 255, "ZOrder": 0},
//                 "children": [ ...nodes of the same form... ]},
//    "action": {"duration": 100, "speed": 1,
//               "timelines": [
//                 {"frameType": "PositionFrame", "actionTag": 10,
//                  "frames": [{"frameIndex": 0, "tween": true, "tweenType": 0, "x": 0, "y": 0}, ...]}]}}
//
// "classname" "Sprite" makes a sprite of the option "fileName" (a frame of
// the sprite-frame cache, else an image file); every other class a node.
// Each node with an "actionTag" carries it as an ActionTimelineData. The
// frame types and the keys of their values: "PositionFrame", "ScaleFrame",
// "SkewFrame", "RotationSkewFrame", "AnchorPointFrame" ("x", "y");
// "RotationFrame" ("rotation"); "ColorFrame" ("red", "green", "blue");
// "AlphaFrame" ("alpha"); "VisibleFrame", "ZOrderFrame", "TextureFrame",
// "EventFrame" ("value"); "InnerActionFrame" ("innerActionType",
// "startFrame", "endFrame", "singleFrameIndex"). A frame may also give
// "tween" and "tweenType". Missing values keep the defaults; other keys are
// skipped; timelines of other frame types are skipped.
//
// A text that is no JSON object, or whose keys hold values of the wrong type,
// gives false with the reason, and nothing is made. On success both results
// are autoreleased; the action is not yet run on the tree.
bool readTimelineFile(const std::string& text, cocos2d::Node** tree, ActionTimeline** action, std::string* error);

} // namespace timeline
} // namespace cocostudio
