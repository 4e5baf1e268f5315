/*
 * Implements a tagged variant: the type tag says which union member is live, and strings and
 * containers sit behind owned heap pointers. Constructors and the mutable container accessors set
 * tag and member together, and clear() frees by tag and returns the value to null. The scalar
 * readers convert between kinds without changing the value, falling back to zero or an empty
 * string for kinds that have no such reading. The mutable container accessors, by contrast,
 * replace a value of another kind with an empty container.
 */
#include "base/Value.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace cocos2d {

const Value Value::Null;

namespace {

// Number to int without the undefined behaviour of an out-of-range cast.
template <class Int>
Int clampedInteger(double number) {
    // NaN is handled first because it fails both comparisons below and would reach the cast.
    if (std::isnan(number)) return 0;
    // Out-of-range numbers stick at the nearest limit: as int, 3e9 becomes 2147483647; as
    // unsigned, -1.0 becomes 0.
    if (number <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    if (number >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    return static_cast<Int>(number);
}

// Precision counts significant digits in the stream's default notation, so large numbers switch to
// exponents: 100000000 at precision 7 prints as 1e+08.
std::string numberText(double number, int precision) {
    std::ostringstream out;
    out.precision(precision);
    out << number;
    return out.str();
}

// Shared results for the const container accessors when the value is of another kind, which lets
// them return a reference without allocating.
const ValueVector emptyVector;
const ValueMap emptyMap;
const ValueMapIntKey emptyIntKeyMap;

void indent(std::string& out, int depth) { out.append(static_cast<size_t>(depth) * 4, ' '); }

// Declared ahead because describe and describeChildren call each other, once per nesting level.
void describe(const Value& value, int depth, std::string& out);

void describeChildren(const Value& value, int depth, std::string& out) {
    switch (value.getType()) {
    case Value::Type::VECTOR:
        out += "[\n";
        for (const Value& item : value.asValueVector()) {
            // The parent writes the indentation of each child line, and describe ends it with a
            // newline. The opening bracket therefore follows a key on the same line, while the
            // closing one needs its own indent at the parent's depth.
            indent(out, depth + 1);
            describe(item, depth + 1, out);
        }
        indent(out, depth);
        out += "]\n";
        break;
    case Value::Type::MAP:
        out += "{\n";
        // The map is unordered, so the order of entries in the dump is unspecified and shouldn't
        // be relied on.
        for (const auto& entry : value.asValueMap()) {
            indent(out, depth + 1);
            out += entry.first + ": ";
            describe(entry.second, depth + 1, out);
        }
        indent(out, depth);
        out += "}\n";
        break;
    case Value::Type::INT_KEY_MAP:
        out += "{\n";
        for (const auto& entry : value.asIntKeyMap()) {
            indent(out, depth + 1);
            out += std::to_string(entry.first) + ": ";
            describe(entry.second, depth + 1, out);
        }
        indent(out, depth);
        out += "}\n";
        break;
    default:
        break;
    }
}

void describe(const Value& value, int depth, std::string& out) {
    switch (value.getType()) {
    case Value::Type::NONE:
        out += "null\n";
        break;
    case Value::Type::VECTOR:
    case Value::Type::MAP:
    case Value::Type::INT_KEY_MAP:
        describeChildren(value, depth, out);
        break;
    default:
        out += value.asString() + "\n";
        break;
    }
}

} // namespace

Value::Value(unsigned char v) : type_(Type::BYTE) { field_.byteValue = v; }
Value::Value(int v) : type_(Type::INTEGER) { field_.intValue = v; }
Value::Value(unsigned int v) : type_(Type::UNSIGNED) { field_.unsignedValue = v; }
Value::Value(float v) : type_(Type::FLOAT) { field_.floatValue = v; }
Value::Value(double v) : type_(Type::DOUBLE) { field_.doubleValue = v; }
Value::Value(bool v) : type_(Type::BOOLEAN) { field_.boolValue = v; }
// A null pointer makes an empty string, not a null value: the type is STRING either way.
Value::Value(const char* v) : type_(Type::STRING) { field_.stringValue = new std::string(v ? v : ""); }
Value::Value(const std::string& v) : type_(Type::STRING) { field_.stringValue = new std::string(v); }
Value::Value(const ValueVector& v) : type_(Type::VECTOR) { field_.vectorValue = new ValueVector(v); }
Value::Value(ValueVector&& v) : type_(Type::VECTOR) { field_.vectorValue = new ValueVector(std::move(v)); }
Value::Value(const ValueMap& v) : type_(Type::MAP) { field_.mapValue = new ValueMap(v); }
Value::Value(ValueMap&& v) : type_(Type::MAP) { field_.mapValue = new ValueMap(std::move(v)); }
Value::Value(const ValueMapIntKey& v) : type_(Type::INT_KEY_MAP) { field_.intKeyMapValue = new ValueMapIntKey(v); }
Value::Value(ValueMapIntKey&& v) : type_(Type::INT_KEY_MAP) { field_.intKeyMapValue = new ValueMapIntKey(std::move(v)); }
Value::Value(const Value& other) { copyFrom(other); }
// The members' default initialisers have already made this value null, so moveFrom has nothing to
// free.
Value::Value(Value&& other) noexcept { moveFrom(std::move(other)); }
Value::~Value() { clear(); }

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // The copy is made before clearing because `other` may live inside the container this
        // value owns, as when a vector value is assigned one of its own items. It also leaves this
        // value unchanged if the copy throws.
        Value copy(other);
        clear();
        moveFrom(std::move(copy));
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        clear();
        moveFrom(std::move(other));
    }
    return *this;
}

bool Value::operator==(const Value& other) const {
    // No conversion between kinds: an INTEGER 1 and a DOUBLE 1.0 are unequal, though asInt gives 1
    // for both.
    if (type_ != other.type_) return false;
    switch (type_) {
    case Type::NONE: return true;
    case Type::BYTE: return field_.byteValue == other.field_.byteValue;
    case Type::INTEGER: return field_.intValue == other.field_.intValue;
    case Type::UNSIGNED: return field_.unsignedValue == other.field_.unsignedValue;
    case Type::FLOAT: return field_.floatValue == other.field_.floatValue;
    case Type::DOUBLE: return field_.doubleValue == other.field_.doubleValue;
    case Type::BOOLEAN: return field_.boolValue == other.field_.boolValue;
    case Type::STRING: return *field_.stringValue == *other.field_.stringValue;
    // Containers compare by content, calling this operator again for nested values.
    case Type::VECTOR: return *field_.vectorValue == *other.field_.vectorValue;
    case Type::MAP: return *field_.mapValue == *other.field_.mapValue;
    case Type::INT_KEY_MAP: return *field_.intKeyMapValue == *other.field_.intKeyMapValue;
    }
    return false;
}

// Goes through int and keeps the low eight bits, so 300 gives 44; it doesn't clamp.
unsigned char Value::asByte() const { return static_cast<unsigned char>(asInt()); }

int Value::asInt() const {
    switch (type_) {
    case Type::BYTE: return field_.byteValue;
    case Type::INTEGER: return field_.intValue;
    // Not clamped, unlike the floating kinds: 4294967295 comes out as -1.
    case Type::UNSIGNED: return static_cast<int>(field_.unsignedValue);
    case Type::FLOAT: return clampedInteger<int>(field_.floatValue);
    case Type::DOUBLE: return clampedInteger<int>(field_.doubleValue);
    case Type::BOOLEAN: return field_.boolValue ? 1 : 0;
    // Reads the leading decimal number and ignores what follows: "12px" gives 12, and "abc" gives
    // 0.
    case Type::STRING: return static_cast<int>(std::strtol(field_.stringValue->c_str(), nullptr, 10));
    default: return 0;
    }
}

unsigned int Value::asUnsignedInt() const {
    switch (type_) {
    case Type::UNSIGNED: return field_.unsignedValue;
    case Type::FLOAT: return clampedInteger<unsigned int>(field_.floatValue);
    case Type::DOUBLE: return clampedInteger<unsigned int>(field_.doubleValue);
    case Type::STRING: return static_cast<unsigned int>(std::strtoul(field_.stringValue->c_str(), nullptr, 10));
    // Bytes, integers and booleans go through asInt, so an INTEGER of -1 wraps to 4294967295,
    // whereas a DOUBLE of -1.0 clamps to 0.
    default: return static_cast<unsigned int>(asInt());
    }
}

float Value::asFloat() const { return static_cast<float>(asDouble()); }

double Value::asDouble() const {
    switch (type_) {
    case Type::BYTE: return field_.byteValue;
    case Type::INTEGER: return field_.intValue;
    case Type::UNSIGNED: return field_.unsignedValue;
    case Type::FLOAT: return field_.floatValue;
    case Type::DOUBLE: return field_.doubleValue;
    case Type::BOOLEAN: return field_.boolValue ? 1.0 : 0.0;
    case Type::STRING: return std::strtod(field_.stringValue->c_str(), nullptr);
    default: return 0.0;
    }
}

bool Value::asBool() const {
    switch (type_) {
    case Type::BOOLEAN: return field_.boolValue;
    // Only these exact spellings and the empty string are false; "False" and "0.0" are true.
    case Type::STRING: return *field_.stringValue != "0" && *field_.stringValue != "false" && !field_.stringValue->empty();
    // Tested directly, because going through asInt would truncate 0.5 to 0 and make it false.
    case Type::FLOAT: return field_.floatValue != 0.0f;
    case Type::DOUBLE: return field_.doubleValue != 0.0;
    default: return asInt() != 0;
    }
}

std::string Value::asString() const {
    switch (type_) {
    case Type::BYTE: return std::to_string(field_.byteValue);
    case Type::INTEGER: return std::to_string(field_.intValue);
    case Type::UNSIGNED: return std::to_string(field_.unsignedValue);
    // Seven significant digits hide the noise of widening a float to double: 0.1f prints as 0.1.
    case Type::FLOAT: return numberText(field_.floatValue, 7);
    case Type::DOUBLE: return numberText(field_.doubleValue, 16);
    case Type::BOOLEAN: return field_.boolValue ? "true" : "false";
    case Type::STRING: return *field_.stringValue;
    // Null and the containers give an empty string; getDescription is the one that writes them
    // out.
    default: return std::string();
    }
}

// Calling this on a value of another kind discards its contents. The reference lasts until the
// value is cleared, reassigned or turned into another kind.
ValueVector& Value::asValueVector() {
    becomeVector();
    return *field_.vectorValue;
}
// The const overload leaves the value alone and returns the shared empty vector on a mismatch, so
// which overload is picked decides whether data is replaced.
const ValueVector& Value::asValueVector() const { return type_ == Type::VECTOR ? *field_.vectorValue : emptyVector; }

ValueMap& Value::asValueMap() {
    becomeMap();
    return *field_.mapValue;
}
const ValueMap& Value::asValueMap() const { return type_ == Type::MAP ? *field_.mapValue : emptyMap; }

ValueMapIntKey& Value::asIntKeyMap() {
    becomeIntKeyMap();
    return *field_.intKeyMapValue;
}
const ValueMapIntKey& Value::asIntKeyMap() const {
    return type_ == Type::INT_KEY_MAP ? *field_.intKeyMapValue : emptyIntKeyMap;
}

std::string Value::getDescription() const {
    // The dump starts on a fresh line: a vector holding 1 gives a newline, "[", an indented "1"
    // and "]", each on its own line.
    std::string out("\n");
    describe(*this, 0, out);
    return out;
}

// Deletes through the member that the tag names, so tag and pointer must agree whenever this runs.
// Deleting a container destroys its nested values in turn.
void Value::clear() {
    switch (type_) {
    case Type::STRING: delete field_.stringValue; break;
    case Type::VECTOR: delete field_.vectorValue; break;
    case Type::MAP: delete field_.mapValue; break;
    case Type::INT_KEY_MAP: delete field_.intKeyMapValue; break;
    default: break;
    }
    // Resetting the tag makes a second clear() harmless and keeps the destructor from deleting the
    // same pointer again.
    type_ = Type::NONE;
    field_.doubleValue = 0.0;
}

// Overwrites the tag and member without freeing anything, so it must run on a value that owns
// nothing. Containers are copied deeply, since copying one copies each Value in it.
void Value::copyFrom(const Value& other) {
    type_ = other.type_;
    switch (type_) {
    case Type::STRING: field_.stringValue = new std::string(*other.field_.stringValue); break;
    case Type::VECTOR: field_.vectorValue = new ValueVector(*other.field_.vectorValue); break;
    case Type::MAP: field_.mapValue = new ValueMap(*other.field_.mapValue); break;
    case Type::INT_KEY_MAP: field_.intKeyMapValue = new ValueMapIntKey(*other.field_.intKeyMapValue); break;
    // The remaining kinds own no memory, so copying the whole union is enough.
    default: field_ = other.field_; break;
    }
}

void Value::moveFrom(Value&& other) {
    type_ = other.type_;
    field_ = other.field_;
    // The source must give up its pointer, or both destructors would delete it. A moved-from value
    // is null and can be used again.
    other.type_ = Type::NONE;
    other.field_.doubleValue = 0.0;
}

// Does nothing when the value is already a vector, so repeated calls to asValueVector keep the
// items.
void Value::becomeVector() {
    if (type_ != Type::VECTOR) {
        clear();
        field_.vectorValue = new ValueVector();
        // The tag is set last: if the allocation throws, the value stays null and its destructor
        // frees nothing.
        type_ = Type::VECTOR;
    }
}

void Value::becomeMap() {
    if (type_ != Type::MAP) {
        clear();
        field_.mapValue = new ValueMap();
        type_ = Type::MAP;
    }
}

void Value::becomeIntKeyMap() {
    if (type_ != Type::INT_KEY_MAP) {
        clear();
        field_.intKeyMapValue = new ValueMapIntKey();
        type_ = Type::INT_KEY_MAP;
    }
}

} // namespace cocos2d
