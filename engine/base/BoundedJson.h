#pragma once

#include <rapidjson/document.h>

#include <cstddef>

namespace cocos2d {

// Reads JSON text into the document without recursion, refusing text whose
// arrays and objects nest more than `maxDepth` deep ("[]" nests one deep,
// "[{}]" two). Whatever walks the document afterwards (a writer, a copy, a
// conversion) recurses once per level, so the bound is what keeps those walks
// within the stack. The result is rapidjson's; text nested too deep gives
// kParseErrorTermination at the offset of the container past the bound. On
// any error the document is left null.
rapidjson::ParseResult parseBoundedJson(const char* text, std::size_t size, std::size_t maxDepth,
                                        rapidjson::Document* document);

} // namespace cocos2d
