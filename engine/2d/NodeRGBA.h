#pragma once

#include "2d/Node.h"

namespace cocos2d {

// The legacy node with colour and opacity: a node (they are every node's).
class __NodeRGBA : public Node {};

} // namespace cocos2d
