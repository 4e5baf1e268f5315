/*
 * Declares a variant that holds nothing, a scalar, a string or a container of further variants, so
 * nested data forms a tree in which each value owns its children. Copying duplicates the whole
 * subtree, while moving hands over the pointer and leaves the source null. Callers can check
 * getType() before reading, since the accessors convert or fall back instead of reporting a
 * mismatch.
 */
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace cocos2d {

// Declared first because the container aliases name Value and the class then uses those aliases.
class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;
using ValueMapIntKey = std::unordered_map<int, Value>;

// A variant of the plain data kinds that engine files and scripts exchange.
class Value {
public:
    // A new kind that owns memory needs a case in clear, copyFrom and operator==, and one in the
    // dump.
    enum class Type { NONE = 0, BYTE, INTEGER, UNSIGNED, FLOAT, DOUBLE, BOOLEAN, STRING, VECTOR, MAP, INT_KEY_MAP };

    static const Value Null;

    Value() = default;
    explicit Value(unsigned char v);
    explicit Value(int v);
    explicit Value(unsigned int v);
    explicit Value(float v);
    explicit Value(double v);
    explicit Value(bool v);
    explicit Value(const char* v);
    explicit Value(const std::string& v);
    explicit Value(const ValueVector& v);
    explicit Value(ValueVector&& v);
    explicit Value(const ValueMap& v);
    explicit Value(ValueMap&& v);
    explicit Value(const ValueMapIntKey& v);
    explicit Value(ValueMapIntKey&& v);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    ~Value();

    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    bool operator==(const Value& other) const;
    // Defined through operator==, so the two can't disagree.
    bool operator!=(const Value& other) const { return !(*this == other); }

    unsigned char asByte() const;
    int asInt() const;
    unsigned int asUnsignedInt() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;
    std::string asString() const;

    ValueVector& asValueVector();
    // Call this through a const reference to look without converting the value.
    const ValueVector& asValueVector() const;
    ValueMap& asValueMap();
    const ValueMap& asValueMap() const;
    ValueMapIntKey& asIntKeyMap();
    const ValueMapIntKey& asIntKeyMap() const;

    bool isNull() const { return type_ == Type::NONE; }
    Type getType() const { return type_; }
    // A readable dump of the value, nested containers indented.
    std::string getDescription() const;

    void clear();

private:
    void copyFrom(const Value& other);
    void moveFrom(Value&& other);
    void becomeVector();
    void becomeMap();
    void becomeIntKeyMap();

    Type type_ = Type::NONE;
    // Strings and containers are held by pointer, which keeps the union trivially copyable, as
    // moveFrom relies on.
    union {
        unsigned char byteValue;
        int intValue;
        unsigned int unsignedValue;
        float floatValue;
        double doubleValue;
        bool boolValue;
        std::string* stringValue;
        ValueVector* vectorValue;
        ValueMap* mapValue;
        ValueMapIntKey* intKeyMapValue;
    } field_{};
};

} // namespace cocos2d
