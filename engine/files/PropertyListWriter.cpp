// The writing half of the property lists: XML text that the reader takes
// back exactly, or nothing.
#include "files/PropertyList.h"

#include "base/Log.h"
#include "base/UTF8.h"
#include "base/Utf8Validator.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <new>
#include <tinyxml2.h>
#include <vector>

namespace cocos2d {
namespace PropertyList {

namespace {

std::string codePointName(unsigned codePoint) {
    char name[16];
    std::snprintf(name, sizeof(name), "U+%04X", codePoint);
    return name;
}

bool isUtf8(const std::string& text) {
    Utf8Validator validator;
    return validator.feed(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()) &&
           validator.atCharacterEnd();
}

// What stands at `at`, where the text stops being UTF-8.
std::string badBytesName(const std::string& text, size_t at) {
    const char16_t surrogate = surrogateAt(text.data(), text.size(), at);
    return surrogate ? "the lone surrogate " + codePointName(surrogate) : "bytes that are not UTF-8";
}

// The first character of the text that an XML 1.0 document cannot hold,
// named for a log line; empty when there is none. Such are the controls
// below U+0020 but tab, line feed and carriage return (U+0000 among them),
// U+FFFE, U+FFFF, and lone surrogates or other bytes that are not UTF-8.
std::string unwritableCharacter(const std::string& text) {
    Utf8Validator validator;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    size_t start = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        if (validator.atCharacterEnd()) start = at;
        if (!validator.feed(bytes + at, 1)) return badBytesName(text, start);
        const std::uint8_t byte = bytes[at];
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') return codePointName(byte);
        if (text.compare(at, 3, "\xEF\xBF\xBE") == 0 || text.compare(at, 3, "\xEF\xBF\xBF") == 0) {
            return codePointName(bytes[at + 2] == 0xBE ? 0xFFFE : 0xFFFF);
        }
    }
    return validator.atCharacterEnd() ? std::string() : badBytesName(text, start);
}

// A key as a log line shows it: quoted, controls, quotes and backslashes
// escaped, and every byte from 0x80 too when the key is not UTF-8.
std::string printableKey(const std::string& key) {
    const bool utf8 = isUtf8(key);
    std::string shown = "\"";
    for (const char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '"' || c == '\\' || (byte >= 0x80 && !utf8)) {
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\x%02X", byte);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return shown + "\"";
}

// How a character of text goes out when it cannot go as it is: markup as
// entities; a carriage return (which XML reads as a line feed), and the
// first character of text that is all white space (which the reader drops),
// as character references. Null for a character written as it is.
const char* referenceFor(char c, bool firstOfBlankText) {
    switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '\r': return "&#13;";
    case '\t': return firstOfBlankText ? "&#9;" : nullptr;
    case '\n': return firstOfBlankText ? "&#10;" : nullptr;
    case ' ': return firstOfBlankText ? "&#32;" : nullptr;
    default: return nullptr;
    }
}

// Prints a list's XML. Text that the reader could not take back exactly
// fails the whole list, with a log line naming where it stands.
class ListWriter : private tinyxml2::XMLPrinter {
public:
    template <class PrintTop>
    bool write(std::string* text, PrintTop printTop) {
        PushDeclaration("xml version=\"1.0\" encoding=\"UTF-8\"");
        PushUnknown("DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
        OpenElement("plist");
        PushAttribute("version", "1.0");
        if (!printTop(*this)) return false;
        CloseElement();
        text->assign(CStr(), CStrSize() - 1);
        return true;
    }

    bool printMap(const ValueMap& map, int depth) {
        if (depth > maxDepth) return tooDeep();
        std::vector<const ValueMap::value_type*> entries;
        for (const auto& entry : map) {
            if (!entry.second.isNull()) entries.push_back(&entry);
        }
        std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
        OpenElement("dict");
        for (const auto* entry : entries) {
            path_.push_back(printableKey(entry->first));
            const bool printed = printText("key", entry->first, "the key") && printValue(entry->second, depth);
            path_.pop_back();
            if (!printed) return false;
        }
        CloseElement();
        return true;
    }

    bool printVector(const ValueVector& vector, int depth) {
        if (depth > maxDepth) return tooDeep();
        OpenElement("array");
        for (size_t i = 0; i < vector.size(); ++i) {
            if (vector[i].isNull()) continue;
            path_.push_back("[" + std::to_string(i) + "]");
            const bool printed = printValue(vector[i], depth);
            path_.pop_back();
            if (!printed) return false;
        }
        CloseElement();
        return true;
    }

private:
    bool tooDeep() {
        log("PropertyList: the value at %s nests deeper than the limit of %d levels; the list is not written",
            pathText().c_str(), maxDepth);
        return false;
    }

    bool printIntKeyMap(const ValueMapIntKey& intKeyMap, int depth) {
        ValueMap map;
        for (const auto& entry : intKeyMap) map.emplace(std::to_string(entry.first), entry.second);
        return printMap(map, depth);
    }

    bool printValue(const Value& value, int depth) {
        switch (value.getType()) {
        case Value::Type::MAP: return printMap(value.asValueMap(), depth + 1);
        case Value::Type::INT_KEY_MAP: return printIntKeyMap(value.asIntKeyMap(), depth + 1);
        case Value::Type::VECTOR: return printVector(value.asValueVector(), depth + 1);
        case Value::Type::BYTE:
        case Value::Type::INTEGER: printInteger(value.asInt()); break;
        case Value::Type::UNSIGNED: printInteger(value.asUnsignedInt()); break;
        case Value::Type::FLOAT:
        case Value::Type::DOUBLE: return printText("real", realText(value.asDouble()), "the number");
        case Value::Type::BOOLEAN:
            OpenElement(value.asBool() ? "true" : "false", true);
            CloseElement(true);
            break;
        case Value::Type::STRING: return printText("string", value.asString(), "the string");
        case Value::Type::NONE: break;
        }
        return true;
    }

    void printInteger(long long number) {
        OpenElement("integer", true);
        PushText(static_cast<int64_t>(number));
        CloseElement(true);
    }

    static std::string realText(double number) {
        char buffer[32];
        std::snprintf(buffer, sizeof(buffer), "%.17g", number);
        return buffer;
    }

    // One element of text; `what` names the text in the log line.
    bool printText(const char* element, const std::string& text, const char* what) {
        const std::string unwritable = unwritableCharacter(text);
        if (!unwritable.empty()) {
            log("PropertyList: %s at %s holds %s, which XML cannot carry; the list is not written", what,
                pathText().c_str(), unwritable.c_str());
            return false;
        }
        OpenElement(element, true);
        printExactText(text);
        CloseElement(true);
        return true;
    }

    // Text as the reader takes it back (see referenceFor).
    void printExactText(const std::string& text) {
        SealElementIfJustOpened();
        const bool blank = text.find_first_not_of(" \t\n\r") == std::string::npos;
        size_t written = 0;
        for (size_t at = 0; at < text.size(); ++at) {
            const char c = text[at];
            const char* reference = referenceFor(c, blank && at == 0);
            if (!reference) continue;
            Write(text.data() + written, at - written);
            Write(reference);
            written = at + 1;
        }
        Write(text.data() + written, text.size() - written);
    }

    std::string pathText() const {
        std::string text;
        for (const std::string& step : path_) text += (text.empty() ? "" : " > ") + step;
        return text.empty() ? "the top" : text;
    }

    // The keys and indexes from the top down to the text being printed.
    std::vector<std::string> path_;
};

template <class PrintTop>
bool writeTop(std::string* text, PrintTop printTop) try {
    ListWriter writer;
    return writer.write(text, printTop);
} catch (const std::bad_alloc&) {
    return false;
}

} // namespace

bool writeMap(const ValueMap& map, std::string* text) {
    return writeTop(text, [&](ListWriter& writer) { return writer.printMap(map, 1); });
}

bool writeVector(const ValueVector& vector, std::string* text) {
    return writeTop(text, [&](ListWriter& writer) { return writer.printVector(vector, 1); });
}

} // namespace PropertyList
} // namespace cocos2d
