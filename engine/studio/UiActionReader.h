#pragma once

#include "base/Vector.h"
#include "studio/ActionObject.h"

#include <rapidjson/document.h>

#include <string>

namespace cocos2d {
class Node;
}

namespace cocostudio {

// Reads the UI actions of a scene-editor file, the "actionlist" of its
// root object:
//
//   {"actionlist": [
//     {"name": "Fly", "loop": false, "unittime": 0.1,
//      "actionnodelist": [
//        {"ActionTag": 12,
//         "actionframelist": [
//           {"frameid": 0, "positionx": 0, "positiony": 0, "scalex": 1, "scaley": 1,
//            "rotation": 0, "opacity": 255, "colorr": 255, "colorg": 255, "colorb": 255,
//            "visible": true, "tweenType": 0, "tweenParameter": [0.1, 0.9, 0.2, 1]},
//           ...]}]}]}
//
// Every key but "frameid" may be missing: a frame gives only the values it
// holds (a position needs both coordinates, a colour all three channels).
// "tweenType" is the editor's tween type, "tweenParameter" its easing
// parameters. Other keys are skipped. A root without "actionlist" holds no
// actions. The nodes are found under the root by action tag (ActionTags.h).
//
// A list of another shape (a value of the wrong type, a negative or
// fractional frame, an opacity or colour outside 0..255, a unit time that is
// no positive number) is malformed: nothing is read and the reason is given.
bool readUiActions(const rapidjson::Value& document, cocos2d::Node* root, cocos2d::Vector<ActionObject*>* actions,
                   std::string* error);

} // namespace cocostudio
