/*
 * Checks what the native-to-script converters produce by examining each result from a script. A
 * test converts a C++ value and hands the result to made(), which stores it in a global and
 * returns the text a small script computes from it; that text is compared with the expected one.
 * Tables pair a converted result or a source value with its text, so a new case is often just one
 * more row. Where JSON would hide a difference, such as undefined against null or the named
 * properties of an array, the test passes its own describing expression.
 */
#include "ConversionFixture.h"
#include "base/LegacyString.h"
#include "base/LegacyValueBoxes.h"
#include "js_manual_conversions.h"

#include <climits>
#include <string>

namespace {

using cocos2d::Value;
using cocos2d::ValueMap;
using cocos2d::ValueVector;

// The native-to-script converters, looked at from a script: each result is
// put in the global "made" and described there.
class ScriptValueConversions : public BoundConversions {
protected:
    // Each call replaces the global, so the description and later eval calls see the latest
    // result. The default description suits results that JSON can show in full.
    std::string made(JS::Value result, const std::string& description = "JSON.stringify(made)") {
        JS::RootedValue rooted(cx, result);
        setGlobal("made", rooted);
        return eval(description);
    }
};

// 2147483647 is the greatest int32; 2147483648 no longer fits and must arrive as a double instead
// of wrapping to a negative number. The 64-bit values arrive as decimal strings whatever their
// size, 42 included; a script number holds every integer exactly only up to 2^53.
TEST_F(ScriptValueConversions, NumbersKeepTheirExactValue) {
    const struct {
        JS::Value result;
        const char* expected;
    } cases[] = {
        {jsval_from_int32_t(cx, -5), "number -5"},
        {jsval_from_ssize_t(cx, 12), "number 12"},
        {jsval_from_uint32_t(cx, 2147483647u), "number 2147483647"},
        {jsval_from_uint32_t(cx, 2147483648u), "number 2147483648"},
        {jsval_from_uint32_t(cx, 4294967295u), "number 4294967295"},
        {jsval_from_unsigned_short(cx, 65535), "number 65535"},
        {jsval_from_long_long(cx, LLONG_MIN), "string -9223372036854775808"},
        {jsval_from_long_long(cx, 42), "string 42"},
    };
    for (const auto& c : cases) {
        // The type is part of the text because the number 42 and the string "42" would otherwise
        // read alike.
        EXPECT_EQ(made(c.result, "typeof made + ' ' + made"), c.expected);
    }
    // The text cannot tell an int from a double with the same value, so the representation is
    // checked on the value itself.
    JS::Value small = jsval_from_uint32_t(cx, 7);
    EXPECT_TRUE(small.isInt32()) << "values that fit an int are ints";
}

TEST_F(ScriptValueConversions, TextIsDecodedFromUtf8OrGivesNull) {
    // The explicit length keeps all three bytes; without it the constructor would stop at the NUL
    // and hold just "a".
    const std::string withNul("a\0b", 3);
    // An explicit length cuts the text: "abc" with 2 gives "ab", with 0 the empty string.
    // jsval_from_charptr ends at a NUL, jsval_from_string carries it along. The last three rows
    // are invalid UTF-8: an overlong form, an encoded surrogate after good text and a sequence cut
    // short. The whole result is then null, not just the bad part.
    const struct {
        JS::Value result;
        const char* expected;
    } cases[] = {
        {jsval_from_c_string(cx, nullptr, -1), "null"},
        {jsval_from_c_string(cx, "abc", 0), "\"\""},
        {jsval_from_c_string(cx, "abc", 2), "\"ab\""},
        {jsval_from_charptr(cx, "tail\0cut"), "\"tail\""},
        {jsval_from_string(cx, withNul), "\"a\\u0000b\""},
        {jsval_from_string(cx, "\xE4\xB8\xAD\xE6\x96\x87\xF0\x9F\x98\x80"), "\"\\u4e2d\\u6587\\ud83d\\ude00\""},
        {jsval_from_string(cx, "\xC0\xAF"), "null"},
        {jsval_from_string(cx, "ok\xED\xA0\x80"), "null"},
        {jsval_from_charptr(cx, "\xE4\xB8"), "null"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(made(c.result, "made === null ? 'null' : JSON.stringify(made).replace(/[^\\x20-\\x7e]/g, "
                                 "function (ch) { return '\\\\u' + ch.charCodeAt(0).toString(16).padStart(4, '0'); })"),
                  c.expected);
    }
}

// JSON.stringify lists such named properties in the order they were created, so the texts fix the
// order of the members as well as their values.
TEST_F(ScriptValueConversions, RecordsBecomePlainObjectsInTheirReadersOrder) {
    cocos2d::Acceleration sample{0.5, -1, 9.75, 100};
    cocos2d::MeshVertexAttrib attrib{3, 0x1406, 1, 12};
    // Floats are widened to double without rounding, so 0.1f reads 0.10000000149011612. Color4F
    // channels are multiplied by 255 and cut toward zero without clamping: 0.5 gives 127.5 and so
    // 127, 2.0 gives 510, -0.1 gives -25.
    const struct {
        JS::Value result;
        const char* expected;
    } cases[] = {
        {jsval_from_Vec2(cx, {1.5f, -2}), R"({"x":1.5,"y":-2})"},
        {jsval_from_Point(cx, {0.1f, 0}), R"({"x":0.10000000149011612,"y":0})"},
        {jsval_from_Size(cx, {3, 4}), R"({"width":3,"height":4})"},
        {jsval_from_Rect(cx, {1, 2, 3, 4}), R"({"x":1,"y":2,"width":3,"height":4})"},
        {jsval_from_Vec3(cx, {1, 2, 3}), R"({"x":1,"y":2,"z":3})"},
        {jsval_from_Quaternion(cx, {0, 0, 0, 1}), R"({"x":0,"y":0,"z":0,"w":1})"},
        {jsval_from_AffineTransform(cx, cocos2d::AffineTransformMake(1, 2, 3, 4, 5, 6)),
         R"({"a":1,"b":2,"c":3,"d":4,"tx":5,"ty":6})"},
        {jsval_from_Acceleration(cx, sample), R"({"x":0.5,"y":-1,"z":9.75,"timestamp":100})"},
        {jsval_from_BlendFunc(cx, {4294967295u, 771}), R"({"src":4294967295,"dst":771})"},
        {jsval_from_Color3B(cx, {255, 128, 0}), R"({"r":255,"g":128,"b":0})"},
        {jsval_from_Color4B(cx, {1, 2, 3, 4}), R"({"r":1,"g":2,"b":3,"a":4})"},
        {jsval_from_Color4F(cx, {0.5f, 1.0f, 2.0f, -0.1f}), R"({"r":127,"g":255,"b":510,"a":-25})"},
        {jsval_from_MeshVertexAttrib(cx, attrib), R"({"size":3,"type":5126,"vertexAttrib":1,"attribSizeBytes":12})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(made(c.result), c.expected);
    }
}

TEST_F(ScriptValueConversions, RecordPropertiesCanBeAssignedButNotDeleted) {
    // Deleting a non-configurable property returns false in sloppy code but throws in strict code,
    // so this script must stay sloppy. Afterwards width is still 3, while x has taken the assigned
    // 9.
    EXPECT_EQ(made(jsval_from_Rect(cx, {1, 2, 3, 4}), R"(
        (function () {
            var d = Object.getOwnPropertyDescriptor(made, 'width');
            var deleted = delete made.width;
            made.x = 9;
            return [Object.getPrototypeOf(made) === Object.prototype, d.enumerable, d.writable, d.configurable,
                    !!d.get, deleted, made.width, made.x].join();
        })())"),
              "true,true,true,false,false,false,3,9");
}

TEST_F(ScriptValueConversions, ArraysOfNumbersAndTexts) {
    cocos2d::Mat4 matrix;
    for (int i = 0; i < 16; ++i) matrix.m[i] = i + 0.5f;
    EXPECT_EQ(made(jsval_from_Mat4(cx, matrix), "made.length + ':' + made[0] + ',' + made[15]"), "16:0.5,15.5");
    EXPECT_EQ(made(jsval_from_int_vector(cx, {1, -2, 3})), "[1,-2,3]");
    // The fraction is cut off, not rounded down: -1.9 gives -1, not -2.
    EXPECT_EQ(made(jsval_from_float_vector(cx, {1.9f, -1.9f, 3.0f, 1e10f})), "[1,-1,3,-2147483648]");
    EXPECT_EQ(made(jsval_from_string_vector(cx, {"a", "", "\xC3\xA9"})), "[\"a\",\"\",\"\xC3\xA9\"]");
    // A text that cannot be decoded becomes null in its own place and leaves its neighbours alone.
    EXPECT_EQ(made(jsval_from_string_vector(cx, {"a", "\xFF"})), "[\"a\",null]");
}

TEST_F(ScriptValueConversions, ValuesByTheirType) {
    const struct {
        Value value;
        const char* expected;
    } cases[] = {
        {Value(), "null"},
        {Value(static_cast<unsigned char>(7)), "null"},
        {Value(-3), "-3"},
        {Value(4000000000u), "4000000000"},
        {Value(0.5f), "0.5"},
        {Value(2.25), "2.25"},
        {Value(true), "true"},
        {Value("text"), "\"text\""},
        {Value(ValueVector{Value(1), Value(), Value("b")}), "[1,null,\"b\"]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(made(jsval_from_Value(cx, c.value)), c.expected);
    }
    // JSON writes an undefined element as null, so the vector row above cannot tell the two apart.
    // An empty Value leaves its element undefined yet still counts towards the length.
    EXPECT_EQ(made(jsval_from_ValueVector(cx, {Value(), Value(1)}), "made.length + ':' + (made[0] === undefined)"),
              "2:true");
}

TEST_F(ScriptValueConversions, MapsBecomeArraysCarryingNamedProperties) {
    // The entry with the empty key is absent from the expected keys. The one with an empty Value
    // is present, but join() shows it as an empty text.
    const ValueMap map{{"a", Value(1)}, {"", Value(2)}, {"empty", Value()}, {"\xE5\x90\x8D", Value("n")}};
    EXPECT_EQ(made(jsval_from_ValueMap(cx, map),
                   "[Array.isArray(made), made.length, Object.keys(made).sort().join('|'), made.a, "
                   "'empty' in made, made.empty, made['\\u540d']].join()"),
              "true,0,a|empty|\xE5\x90\x8D,1,true,,n");
    // "12" is an array index, so setting it raises the length to 13.
    EXPECT_EQ(made(jsval_from_Value(cx, Value(ValueMap{{"12", Value(true)}})), "made.length + ':' + made[12]"),
              "13:true");
    // Key 3 raises the length to 4; -1 is no array index and becomes a named property that leaves
    // the length alone.
    EXPECT_EQ(made(jsval_from_IntKeyMap(cx, {{3, Value("three")}, {-1, Value(-1)}}),
                   "[Array.isArray(made), made.length, made[3], made['-1']].join()"),
              "true,4,three,-1");
}

// Every key becomes an own property, never set through the prototype: a key
// "__proto__" leaves the prototype alone, and "length" (which the array
// form cannot carry) is left out, not made the array's length.
TEST_F(ScriptValueConversions, MapKeysBecomeOwnPropertiesWhateverTheirNames) {
    const std::string description =
        "[Object.getPrototypeOf(made) === Array.prototype, made.length, Object.keys(made).sort().join('|'),"
        " made.hasOwnProperty('__proto__') && made.__proto__.x].join()";
    // The value has to convert to an object: the __proto__ setter ignores primitives, while an
    // object would replace the prototype and turn the first result false.
    const ValueMap proto{{"x", Value(1)}};
    EXPECT_EQ(made(jsval_from_ValueMap(cx, {{"__proto__", Value(proto)}, {"length", Value(5)}, {"0", Value("a")}}),
                   description),
              "true,1,0|__proto__,1");
    EXPECT_EQ(made(jsval_from_ValueMap(cx, {{"__proto__", Value(proto)}, {"other", Value(5)}}), description),
              "true,0,__proto__|other,1");
    const Value plain(ValueMap{{"__proto__", Value(1)},
                               {"length", Value(2)},
                               {"", Value(3)},
                               {"n", Value(ValueVector{Value(ValueMap{{"0", Value(4)}})})}});
    EXPECT_EQ(made(jsval_from_Value_plain(cx, plain),
                   "[Object.getPrototypeOf(made) === Object.prototype, Array.isArray(made.n[0]),"
                   " Object.keys(made).sort().join('|'), made.__proto__, made.length, made[''], made.n[0][0]].join()"),
              "true,false,|__proto__|length|n,1,2,3,4")
        << "the plain form keeps every key, at every depth";
}

TEST_F(ScriptValueConversions, LegacyArraysEndAtTheFirstEmptySlot) {
    // Nothing here publishes this class to scripts, so its element comes out undefined. Unlike a
    // null slot, it does not end the array.
    class Unpublished : public cocos2d::Ref {};
    auto* unpublished = new Unpublished();
    unpublished->autorelease();
    auto* node = new TestNode();
    node->autorelease();
    cocos2d::__Array* inner = cocos2d::__Array::create();
    inner->addObject(cocos2d::__Float::create(0.5f));
    cocos2d::__Array* array = cocos2d::__Array::create();
    for (cocos2d::Ref* element : std::initializer_list<cocos2d::Ref*>{
             cocos2d::__String::create("s"), cocos2d::__Double::create(1.25), cocos2d::__Integer::create(-4),
             cocos2d::__Bool::create(true), unpublished, inner, node, nullptr, cocos2d::__Integer::create(9)}) {
        array->addObject(element);
    }
    // The nullptr at index 7 ends the conversion, so the length is 7 and the 9 behind it is not
    // reached. The node at index 6 stays out of the JSON slice and is tested by its type.
    EXPECT_EQ(made(jsval_from___Array(cx, array),
                   "made.length + ':' + JSON.stringify(made.slice(0, 6)) + ':' + (made[6] instanceof TestNode)"),
              "7:[\"s\",1.25,-4,true,null,[0.5]]:true");
    // Converting the same node again must give the same script object, not a second wrapper.
    JS::RootedValue nodeObject(cx, nativeToScriptValue(cx, node));
    setGlobal("node", nodeObject);
    EXPECT_EQ(eval("made[6] === node && made[4] === undefined"), "true");
    EXPECT_EQ(made(jsval_from___Array(cx, nullptr)), "[]");
}

TEST_F(ScriptValueConversions, LegacyDictionariesKeepTheirTextKeys) {
    cocos2d::__Dictionary* byInt = cocos2d::__Dictionary::create();
    // The intptr_t argument selects the integer key; a dictionary keyed that way has no text keys
    // and gives an empty object.
    byInt->setObject(cocos2d::__Integer::create(1), intptr_t{5});
    EXPECT_EQ(made(jsval_from___Dictionary(cx, byInt)), "{}");
    EXPECT_EQ(made(jsval_from___Dictionary(cx, nullptr)), "{}");

    cocos2d::__Dictionary* nested = cocos2d::__Dictionary::create();
    nested->setObject(cocos2d::__String::create("deep"), "k");
    cocos2d::__Dictionary* dictionary = cocos2d::__Dictionary::create();
    dictionary->setObject(cocos2d::__Bool::create(false), "flag");
    dictionary->setObject(nested, "nested");
    // The left operand is evaluated first, so flag is still in the text when it is deleted. The
    // true at the end shows that these properties can be deleted, unlike those of the records.
    EXPECT_EQ(made(jsval_from___Dictionary(cx, dictionary), "JSON.stringify(made) + delete made.flag"),
              "{\"flag\":false,\"nested\":{\"k\":\"deep\"}}true");
}

} // namespace
