// Feeds arbitrary text to ComAttribute as an attribute file: a text it takes
// is one JSON object; a text it refuses stores nothing.
#include "FuzzCheck.h"

#include "base/AutoreleasePool.h"
#include "studio/ComAttribute.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto* attributes = cocostudio::ComAttribute::create();
    attributes->setString("kept", "yes");
    const bool parsed = attributes->parseText(text, "fuzz.json");
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    FUZZ_CHECK(parsed == (!document.HasParseError() && document.IsObject()));
    if (!parsed) FUZZ_CHECK(attributes->getString("kept") == "yes");
    cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
