#include "files/SAXParser.h"

namespace cocos2d {

bool SAXParser::init(const char* encoding) {
    if (!encoding) return false;
    encoding_ = encoding;
    return true;
}

} // namespace cocos2d
