#include "files/PropertyList.h"

#include "base/Log.h"
#include "files/XmlText.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <tinyxml2.h>
#include <utility>
#include <vector>

namespace cocos2d {
namespace PropertyList {

namespace {

using tinyxml2::XMLElement;

const char binaryMagic[] = "bplist";
const char spaceAround[] = " \t\n\r\v\f";
const char tooLargeToRead[] = "too large to read";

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

// Reads a list's elements into a builder, keeping the reason of a refusal.
class Reader {
public:
    explicit Reader(ListBuilder& builder) : builder_(builder) {}

    // The values under <plist>: each is read, and the last is the list's,
    // as plistlib reads them.
    bool readTop(const XMLElement* plist) {
        for (const XMLElement* value = plist->FirstChildElement(); value; value = value->NextSiblingElement()) {
            if (!readValue(value, 0)) return false;
        }
        return true;
    }

    bool tooDeep() {
        return fail("containers nest deeper than the reader's limit of " + std::to_string(maxDepth) + " levels");
    }

    const std::string& failure() const { return failure_; }

private:
    bool readDict(const XMLElement* element, int depth) {
        if (depth > maxDepth) return tooDeep();
        if (!builder_.openDict()) return tooLarge();
        for (const XMLElement* key = element->FirstChildElement(); key; key = key->NextSiblingElement()) {
            if (!isNamed(key, "key")) return fail(std::string("a <") + key->Name() + "> stands where a <key> should");
            std::string name;
            if (!readText(key, &name)) return false;
            const XMLElement* value = key->NextSiblingElement();
            if (!value) return fail("the key \"" + name.substr(0, 64) + "\" has no value");
            if (!builder_.key(name)) return tooLarge();
            if (!readValue(value, depth)) return false;
            key = value;
        }
        return builder_.close() || tooLarge();
    }

    bool readArray(const XMLElement* element, int depth) {
        if (depth > maxDepth) return tooDeep();
        if (!builder_.openArray()) return tooLarge();
        for (const XMLElement* item = element->FirstChildElement(); item; item = item->NextSiblingElement()) {
            if (!readValue(item, depth)) return false;
        }
        return builder_.close() || tooLarge();
    }

    bool readValue(const XMLElement* element, int depth) {
        if (isNamed(element, "dict")) return readDict(element, depth + 1);
        if (isNamed(element, "array")) return readArray(element, depth + 1);
        Value value;
        if (!readScalar(element, &value)) return false;
        return builder_.scalar(std::move(value)) || tooLarge();
    }

    bool readScalar(const XMLElement* element, Value* out) {
        std::string text;
        if (isNamed(element, "string") || isNamed(element, "date") || isNamed(element, "data")) {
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

    bool tooLarge() { return fail(tooLargeToRead); }

    bool fail(const std::string& what) {
        failure_ = what;
        return false;
    }

    ListBuilder& builder_;
    std::string failure_;
};

// Builds the list's value: each container is made in its place (the top, or
// under its key, or at the end of its array) when it opens.
class ValueBuilder : public ListBuilder {
public:
    Value& list() { return top_; }

    bool openDict() override { return open(Value(ValueMap())); }
    bool openArray() override { return open(Value(ValueVector())); }
    bool close() override {
        open_.pop_back();
        return true;
    }
    bool key(const std::string& name) override {
        key_ = name;
        return true;
    }
    bool scalar(Value&& value) override {
        place(std::move(value));
        return true;
    }

private:
    // The containers open, innermost last; a parent is not changed while a
    // container in it is open, so the pointers stay valid.
    bool open(Value&& container) {
        open_.push_back(place(std::move(container)));
        return true;
    }

    Value* place(Value&& value) {
        if (open_.empty()) {
            top_ = std::move(value);
            return &top_;
        }
        Value& container = *open_.back();
        if (container.getType() == Value::Type::MAP) {
            Value& entry = container.asValueMap()[key_];
            entry = std::move(value);
            return &entry;
        }
        ValueVector& items = container.asValueVector();
        items.push_back(std::move(value));
        return &items.back();
    }

    Value top_;
    std::vector<Value*> open_;
    std::string key_;
};

// Why the bytes give no list, or empty when the builder got it.
std::string readList(const char* bytes, size_t size, const std::string& encoding, ListBuilder& builder) {
    if (size == 0) return "empty";
    if (size >= sizeof(binaryMagic) - 1 && std::memcmp(bytes, binaryMagic, sizeof(binaryMagic) - 1) == 0) {
        return "binary property lists are not read";
    }
    // The list's element, its containers, and a leaf inside the deepest.
    const int elementDepthLimit = maxDepth + 2;
    PreparedXml prepared;
    std::string failure;
    Reader reader(builder);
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
    return reader.readTop(root) ? std::string() : reader.failure();
}

// Why the bytes give no list, or empty when the builder got it.
std::string readAnyList(const char* bytes, size_t size, const std::string& encoding, ListBuilder& builder) {
    try {
        return readList(bytes, size, encoding, builder);
    } catch (const std::bad_alloc&) {
        return tooLargeToRead;
    }
}

// The container of the type wanted at the top of the list, or an empty one
// and a log line naming the source.
template <class Container>
Container readContainer(const char* bytes, size_t size, const std::string& source, Value::Type type,
                        const char* name, Container& (Value::*container)()) {
    ValueBuilder builder;
    std::string failure = readAnyList(bytes, size, std::string(), builder);
    Value& list = builder.list();
    if (failure.empty() && list.getType() != type) failure = std::string("no <plist> holding a <") + name + ">";
    if (!failure.empty()) {
        logRefusal(source, failure);
        return Container();
    }
    return std::move((list.*container)());
}

} // namespace

void logRefusal(const std::string& source, const std::string& failure) {
    log("PropertyList: %s: %s; nothing is read", source.c_str(), failure.c_str());
}

ValueMap readMap(const char* bytes, size_t size, const std::string& source) {
    return readContainer<ValueMap>(bytes, size, source, Value::Type::MAP, "dict", &Value::asValueMap);
}

ValueVector readVector(const char* bytes, size_t size, const std::string& source) {
    return readContainer<ValueVector>(bytes, size, source, Value::Type::VECTOR, "array", &Value::asValueVector);
}

Value readValue(const char* bytes, size_t size, const std::string& source, const std::string& encoding) {
    ValueBuilder builder;
    return read(bytes, size, source, encoding, builder) ? std::move(builder.list()) : Value();
}

bool read(const char* bytes, size_t size, const std::string& source, const std::string& encoding,
          ListBuilder& builder) {
    const std::string failure = readAnyList(bytes, size, encoding, builder);
    if (!failure.empty()) logRefusal(source, failure);
    return failure.empty();
}

} // namespace PropertyList
} // namespace cocos2d
