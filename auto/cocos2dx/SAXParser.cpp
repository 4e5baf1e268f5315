// "PlistParser": the engine's XML parser object; scripts get it from the
// hand-written natives, as the class refuses construction.
#include "auto/cocos2dx/CoreUnit.h"

#include "files/SAXParser.h"

namespace {

using cocos2d::SAXParser;
using namespace jsb;

} // namespace

#define JSB_SAXPARSER_FUNCTIONS(F) F("init", js_cocos2dx_SAXParser_init, (Method<&SAXParser::init>))

JSB_DEFINE_CLASS(js_cocos2dx, SAXParser, "PlistParser", SAXParser, "cocos2d::SAXParser", jsb::noParent,
                 refusingConstructor, JSB_SAXPARSER_FUNCTIONS, JSB_NO_FUNCTIONS)
