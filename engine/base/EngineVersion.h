#pragma once

namespace cocos2d {

// The engine layer's version text, as scripts read it through the host.
const char* cocos2dVersion();

} // namespace cocos2d
