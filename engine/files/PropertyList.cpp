#include "files/PropertyList.h"

#include "base/Log.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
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

void printInteger(tinyxml2::XMLPrinter& printer, long long number) {
    printer.OpenElement("integer", true);
    printer.PushText(static_cast<int64_t>(number));
    printer.CloseElement(true);
}

void printText(tinyxml2::XMLPrinter& printer, const char* name, const std::string& text) {
    printer.OpenElement(name, true);
    printer.PushText(text.c_str());
    printer.CloseElement(true);
}

bool printValue(tinyxml2::XMLPrinter& printer, const Value& value, int depth);

bool printMap(tinyxml2::XMLPrinter& printer, const ValueMap& map, int depth) {
    if (depth > maxDepth) return false;
    std::vector<const ValueMap::value_type*> entries;
    for (const auto& entry : map) {
        if (!entry.second.isNull()) entries.push_back(&entry);
    }
    std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
    printer.OpenElement("dict");
    for (const auto* entry : entries) {
        printText(printer, "key", entry->first);
        if (!printValue(printer, entry->second, depth)) return false;
    }
    printer.CloseElement();
    return true;
}

bool printIntKeyMap(tinyxml2::XMLPrinter& printer, const ValueMapIntKey& intKeyMap, int depth) {
    ValueMap map;
    for (const auto& entry : intKeyMap) map.emplace(std::to_string(entry.first), entry.second);
    return printMap(printer, map, depth);
}

bool printVector(tinyxml2::XMLPrinter& printer, const ValueVector& vector, int depth) {
    if (depth > maxDepth) return false;
    printer.OpenElement("array");
    for (const Value& item : vector) {
        if (!item.isNull() && !printValue(printer, item, depth)) return false;
    }
    printer.CloseElement();
    return true;
}

std::string realText(double number) {
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%.17g", number);
    return buffer;
}

bool printValue(tinyxml2::XMLPrinter& printer, const Value& value, int depth) {
    switch (value.getType()) {
    case Value::Type::MAP: return printMap(printer, value.asValueMap(), depth + 1);
    case Value::Type::INT_KEY_MAP: return printIntKeyMap(printer, value.asIntKeyMap(), depth + 1);
    case Value::Type::VECTOR: return printVector(printer, value.asValueVector(), depth + 1);
    case Value::Type::BYTE:
    case Value::Type::INTEGER: printInteger(printer, value.asInt()); break;
    case Value::Type::UNSIGNED: printInteger(printer, value.asUnsignedInt()); break;
    case Value::Type::FLOAT:
    case Value::Type::DOUBLE: printText(printer, "real", realText(value.asDouble())); break;
    case Value::Type::BOOLEAN:
        printer.OpenElement(value.asBool() ? "true" : "false", true);
        printer.CloseElement(true);
        break;
    case Value::Type::STRING: printText(printer, "string", value.asString()); break;
    case Value::Type::NONE: break;
    }
    return true;
}

template <class Printer>
bool writeTop(std::string* text, Printer printTop) try {
    tinyxml2::XMLPrinter printer;
    printer.PushDeclaration("xml version=\"1.0\" encoding=\"UTF-8\"");
    printer.PushUnknown("DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    printer.OpenElement("plist");
    printer.PushAttribute("version", "1.0");
    if (!printTop(printer)) return false;
    printer.CloseElement();
    text->assign(printer.CStr(), printer.CStrSize() - 1);
    return true;
} catch (const std::bad_alloc&) {
    return false;
}

} // namespace

ValueMap readMap(const char* bytes, size_t size) {
    return readTop<ValueMap>(bytes, size, "dict", readDict);
}

ValueVector readVector(const char* bytes, size_t size) {
    return readTop<ValueVector>(bytes, size, "array", readArray);
}

bool writeMap(const ValueMap& map, std::string* text) {
    return writeTop(text, [&](tinyxml2::XMLPrinter& printer) { return printMap(printer, map, 1); });
}

bool writeVector(const ValueVector& vector, std::string* text) {
    return writeTop(text, [&](tinyxml2::XMLPrinter& printer) { return printVector(printer, vector, 1); });
}

} // namespace PropertyList
} // namespace cocos2d
