#include "files/PropertyList.h"

#include "base/Log.h"
#include "files/XmlText.h"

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
const char spaceAround[] = " \t\n\r\v\f";

bool isNamed(const XMLElement* element, const char* name) { return std::strcmp(element->Name(), name) == 0; }

bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(spaceAround);
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(spaceAround) - first + 1);
}

// The digits without the single underscores that may stand between two of
// them; empty when an underscore stands elsewhere.
std::string withoutUnderscores(const std::string& text, bool (*isDigit)(char)) {
    std::string digits;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '_') {
            digits += text[i];
        } else if (i == 0 || i + 1 == text.size() || !isDigit(text[i - 1]) || !isDigit(text[i + 1])) {
            return std::string();
        }
    }
    return digits;
}

bool allOf(const std::string& text, size_t from, bool (*isDigit)(char)) {
    if (from >= text.size()) return false;
    for (size_t i = from; i < text.size(); ++i) {
        if (!isDigit(text[i])) return false;
    }
    return true;
}

// An integer as Python's plistlib reads one: white space around it, a sign,
// underscores between digits, or "0x" and hexadecimal digits. An int when it
// fits, else a double.
bool readInteger(const std::string& raw, Value* out) {
    const std::string text = trimmed(raw);
    const bool hexadecimal = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string digits =
        hexadecimal ? withoutUnderscores(text.substr(2), isHexDigit) : withoutUnderscores(text, isDecimalDigit);
    const size_t first = !hexadecimal && !digits.empty() && (digits[0] == '+' || digits[0] == '-') ? 1 : 0;
    if (!allOf(digits, first, hexadecimal ? isHexDigit : isDecimalDigit)) return false;
    errno = 0;
    const long long number = std::strtoll(digits.c_str(), nullptr, hexadecimal ? 16 : 10);
    if (errno == 0 && number >= INT_MIN && number <= INT_MAX) {
        *out = Value(static_cast<int>(number));
    } else {
        *out = Value(std::strtod((hexadecimal ? "0x" + digits : digits).c_str(), nullptr));
    }
    return true;
}

// A real as Python's float reads one: white space around it and underscores
// between digits; never the C library's hexadecimal form or "nan(...)".
bool readReal(const std::string& raw, Value* out) {
    const std::string digits = withoutUnderscores(trimmed(raw), isDecimalDigit);
    if (digits.empty() || digits.find_first_of("xX(") != std::string::npos) return false;
    char* end = nullptr;
    const double number = std::strtod(digits.c_str(), &end);
    if (*end != '\0') return false;
    *out = Value(number);
    return true;
}

// Reads a list's elements into values, keeping the reason of a refusal.
class Reader {
public:
    // The values under <plist>: each is read, and the last is the list's,
    // as plistlib reads them.
    bool readTop(const XMLElement* plist, Value* out) {
        for (const XMLElement* value = plist->FirstChildElement(); value; value = value->NextSiblingElement()) {
            if (!readValue(value, 0, out)) return false;
        }
        return true;
    }

    bool tooDeep() {
        return fail("containers nest deeper than the reader's limit of " + std::to_string(maxDepth) + " levels");
    }

    const std::string& failure() const { return failure_; }

private:
    bool readDict(const XMLElement* element, int depth, ValueMap* out) {
        if (depth > maxDepth) return tooDeep();
        for (const XMLElement* key = element->FirstChildElement(); key; key = key->NextSiblingElement()) {
            if (!isNamed(key, "key")) return fail(std::string("a <") + key->Name() + "> stands where a <key> should");
            std::string name;
            if (!readText(key, &name)) return false;
            const XMLElement* value = key->NextSiblingElement();
            if (!value) return fail("the key \"" + name.substr(0, 64) + "\" has no value");
            Value read;
            if (!readValue(value, depth, &read)) return false;
            (*out)[name] = std::move(read);
            key = value;
        }
        return true;
    }

    bool readArray(const XMLElement* element, int depth, ValueVector* out) {
        if (depth > maxDepth) return tooDeep();
        for (const XMLElement* item = element->FirstChildElement(); item; item = item->NextSiblingElement()) {
            Value read;
            if (!readValue(item, depth, &read)) return false;
            out->push_back(std::move(read));
        }
        return true;
    }

    bool readValue(const XMLElement* element, int depth, Value* out) {
        std::string text;
        if (isNamed(element, "dict")) {
            ValueMap map;
            if (!readDict(element, depth + 1, &map)) return false;
            *out = Value(std::move(map));
        } else if (isNamed(element, "array")) {
            ValueVector vector;
            if (!readArray(element, depth + 1, &vector)) return false;
            *out = Value(std::move(vector));
        } else if (isNamed(element, "string") || isNamed(element, "date") || isNamed(element, "data")) {
            if (!readText(element, &text)) return false;
            *out = Value(std::move(text));
        } else if (isNamed(element, "integer")) {
            return (readText(element, &text) && readInteger(text, out)) || failNumber(element, text);
        } else if (isNamed(element, "real")) {
            return (readText(element, &text) && readReal(text, out)) || failNumber(element, text);
        } else if (isNamed(element, "true") || isNamed(element, "false")) {
            if (element->FirstChildElement()) return fail(std::string("a <") + element->Name() + "> holds an element");
            *out = Value(isNamed(element, "true"));
        } else {
            return fail(std::string("an element <") + element->Name() + "> that a list does not have");
        }
        return true;
    }

    // The whole text of an element that holds text only.
    bool readText(const XMLElement* element, std::string* text) {
        if (element->FirstChildElement()) return fail(std::string("a <") + element->Name() + "> holds an element");
        const char* value = element->GetText();
        text->assign(value ? value : "");
        return true;
    }

    bool failNumber(const XMLElement* element, const std::string& text) {
        return failure_.empty() ? fail(std::string("<") + element->Name() + ">" + text.substr(0, 64) + "</" +
                                       element->Name() + "> is not a number")
                                : false;
    }

    bool fail(const std::string& what) {
        failure_ = what;
        return false;
    }

    std::string failure_;
};

// Why the bytes give no list, or empty when they give one.
std::string readList(const char* bytes, size_t size, const std::string& encoding, Value* list) {
    if (size == 0) return "empty or not found";
    if (size >= sizeof(binaryMagic) - 1 && std::memcmp(bytes, binaryMagic, sizeof(binaryMagic) - 1) == 0) {
        return "binary property lists are not read";
    }
    // The list's element, its containers, and a leaf inside the deepest.
    const int elementDepthLimit = maxDepth + 2;
    PreparedXml prepared;
    std::string failure;
    Reader reader;
    if (!prepareXml(bytes, size, encoding, elementDepthLimit, &prepared, &failure)) {
        if (!prepared.overLimit) return "not well-formed XML: " + failure;
        if (prepared.depth <= elementDepthLimit) return failure;
        reader.tooDeep();
        return reader.failure();
    }
    tinyxml2::XMLDocument document;
    if (document.Parse(prepared.text.data(), prepared.text.size()) != tinyxml2::XML_SUCCESS) {
        return std::string("not well-formed XML: ") + document.ErrorStr();
    }
    const XMLElement* root = document.RootElement();
    if (!root || !isNamed(root, "plist")) return "no <plist> element at the top";
    return reader.readTop(root, list) ? std::string() : reader.failure();
}

// Why the bytes give no list, or empty when `list` holds the value at its top.
std::string readAnyList(const char* bytes, size_t size, const std::string& encoding, Value* list) {
    try {
        return readList(bytes, size, encoding, list);
    } catch (const std::bad_alloc&) {
        return "too large to read";
    }
}

void logRefusal(const std::string& source, const std::string& failure) {
    log("PropertyList: %s: %s; nothing is read", source.c_str(), failure.c_str());
}

// The container of the type wanted at the top of the list, or an empty one
// and a log line naming the source.
template <class Container>
Container readContainer(const char* bytes, size_t size, const std::string& source, Value::Type type,
                        const char* name, Container& (Value::*container)()) {
    Value list;
    std::string failure = readAnyList(bytes, size, std::string(), &list);
    if (failure.empty() && list.getType() != type) failure = std::string("no <plist> holding a <") + name + ">";
    if (!failure.empty()) {
        logRefusal(source, failure);
        return Container();
    }
    return std::move((list.*container)());
}

} // namespace

ValueMap readMap(const char* bytes, size_t size, const std::string& source) {
    return readContainer<ValueMap>(bytes, size, source, Value::Type::MAP, "dict", &Value::asValueMap);
}

ValueVector readVector(const char* bytes, size_t size, const std::string& source) {
    return readContainer<ValueVector>(bytes, size, source, Value::Type::VECTOR, "array", &Value::asValueVector);
}

Value readValue(const char* bytes, size_t size, const std::string& source, const std::string& encoding) {
    Value list;
    const std::string failure = readAnyList(bytes, size, encoding, &list);
    if (failure.empty()) return list;
    logRefusal(source, failure);
    return Value();
}

} // namespace PropertyList
} // namespace cocos2d
