#include "files/PropertyList.h"

#include "base/Log.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <tinyxml2.h>

namespace cocos2d {
namespace PropertyList {

namespace {

using tinyxml2::XMLElement;

const char binaryMagic[] = "bplist";

bool isNamed(const XMLElement* element, const char* name) { return std::strcmp(element->Name(), name) == 0; }

const char* textOf(const XMLElement* element) {
    const char* text = element->GetText();
    return text ? text : "";
}

// A whole decimal integer: an int when it fits, else a double.
bool readInteger(const char* text, Value* out) {
    errno = 0;
    char* end = nullptr;
    const long long number = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0') return false;
    if (errno == 0 && number >= INT_MIN && number <= INT_MAX) {
        *out = Value(static_cast<int>(number));
    } else {
        *out = Value(std::strtod(text, nullptr));
    }
    return true;
}

bool readReal(const char* text, Value* out) {
    char* end = nullptr;
    const double number = std::strtod(text, &end);
    if (end == text || *end != '\0') return false;
    *out = Value(number);
    return true;
}

bool readValue(const XMLElement* element, int depth, Value* out);

bool readDict(const XMLElement* element, int depth, ValueMap* out) {
    if (depth > maxDepth) return false;
    for (const XMLElement* key = element->FirstChildElement(); key; key = key->NextSiblingElement()) {
        const XMLElement* value = key->NextSiblingElement();
        if (!isNamed(key, "key") || !value) return false;
        Value read;
        if (!readValue(value, depth, &read)) return false;
        (*out)[textOf(key)] = std::move(read);
        key = value;
    }
    return true;
}

bool readArray(const XMLElement* element, int depth, ValueVector* out) {
    if (depth > maxDepth) return false;
    for (const XMLElement* item = element->FirstChildElement(); item; item = item->NextSiblingElement()) {
        Value read;
        if (!readValue(item, depth, &read)) return false;
        out->push_back(std::move(read));
    }
    return true;
}

bool readValue(const XMLElement* element, int depth, Value* out) {
    if (isNamed(element, "dict")) {
        ValueMap map;
        if (!readDict(element, depth + 1, &map)) return false;
        *out = Value(std::move(map));
    } else if (isNamed(element, "array")) {
        ValueVector vector;
        if (!readArray(element, depth + 1, &vector)) return false;
        *out = Value(std::move(vector));
    } else if (isNamed(element, "string") || isNamed(element, "date") || isNamed(element, "data")) {
        *out = Value(std::string(textOf(element)));
    } else if (isNamed(element, "integer")) {
        return readInteger(textOf(element), out);
    } else if (isNamed(element, "real")) {
        return readReal(textOf(element), out);
    } else if (isNamed(element, "true") || isNamed(element, "false")) {
        *out = Value(isNamed(element, "true"));
    } else {
        return false;
    }
    return true;
}

// The element under <plist>, when it has the name wanted.
const XMLElement* topElement(const tinyxml2::XMLDocument& document, const char* name) {
    const XMLElement* root = document.RootElement();
    if (!root || !isNamed(root, "plist")) return nullptr;
    const XMLElement* top = root->FirstChildElement();
    return top && isNamed(top, name) ? top : nullptr;
}

template <class Container, class Reader>
Container readTop(const char* bytes, size_t size, const char* name, Reader reader) {
    Container result;
    if (!bytes || size == 0) return result;
    if (size >= sizeof(binaryMagic) - 1 && std::memcmp(bytes, binaryMagic, sizeof(binaryMagic) - 1) == 0) {
        log("PropertyList: binary property lists are not read");
        return result;
    }
    bool ok = false;
    try {
        tinyxml2::XMLDocument document;
        const XMLElement* top = nullptr;
        if (document.Parse(bytes, size) == tinyxml2::XML_SUCCESS) top = topElement(document, name);
        ok = top && reader(top, 1, &result);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    if (!ok) {
        log("PropertyList: not a property list holding a %s", name);
        result.clear();
    }
    return result;
}

} // namespace

ValueMap readMap(const char* bytes, size_t size) {
    return readTop<ValueMap>(bytes, size, "dict", readDict);
}

ValueVector readVector(const char* bytes, size_t size) {
    return readTop<ValueVector>(bytes, size, "array", readArray);
}

} // namespace PropertyList
} // namespace cocos2d
