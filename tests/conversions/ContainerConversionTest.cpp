/*
 * Pins down how script arrays, objects and argument lists turn into engine containers: what is
 * kept, left out or refused, and what a refusal leaves in the output and in the context. Most
 * tests evaluate a script expression, run a converter on it and compare the result with a literal
 * container. Outputs often start with a marker or earlier content, so that a converter that
 * writes, replaces or appends can be told apart. Where a script error is expected, taking its
 * message also clears it, which the next conversion on the same context relies on.
 */
#include "ConversionFixture.h"
#include "base/LegacyString.h"
#include "base/LegacyValueBoxes.h"
#include "js_manual_conversions.h"

#include <memory>
#include <string>

namespace {

using cocos2d::Value;
using cocos2d::ValueMap;
using cocos2d::ValueVector;

using ContainerConversions = BoundConversions;

// The cast checks the box's type as well as its presence: an element of another class gives null.
template <class Box>
Box* boxAt(cocos2d::__Array* array, size_t index) {
    return dynamic_cast<Box*>(array->getObjectAtIndex(index));
}

// The element rule as the rows show it: a number becomes a double, a null inside an array takes no
// slot, and the property named 0 is left out of a map whose keys are strings. Nested arrays and
// objects follow the same rule.
TEST_F(ContainerConversions, SingleValuesFollowTheElementRule) {
    const struct {
        const char* source;
        Value expected;
    } cases[] = {
        {"5", Value(5.0)},
        {"'text'", Value("text")},
        {"false", Value(false)},
        {"[1, 'a', true, null]", Value(ValueVector{Value(1.0), Value("a"), Value(true)})},
        {"({a: 1, 0: 'x'})", Value(ValueMap{{"a", Value(1.0)}})},
        {"[[1, 2], {b: false}]",
         Value(ValueVector{Value(ValueVector{Value(1.0), Value(2.0)}), Value(ValueMap{{"b", Value(false)}})})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        JS::RootedValue v(cx, value(c.source));
        Value out;
        EXPECT_TRUE(jsval_to_Value(cx, v, &out));
        EXPECT_EQ(out, c.expected);
    }
    for (const char* nothing : {"undefined", "null", "Symbol()"}) {
        JS::RootedValue v(cx, value(nothing));
        // These sources convert with success but store nothing, so the caller's 7 has to survive;
        // a default Value here could not show the difference.
        Value out(7);
        EXPECT_TRUE(jsval_to_Value(cx, v, &out)) << nothing;
        EXPECT_EQ(out, Value(7)) << nothing << " leaves out untouched";
    }
}

// The exact map form keeps every key and string whole (NUL included, a lone
// surrogate as its own three bytes), at every depth; the usual form cuts
// them at a NUL and gives U+FFFD, as it always has.
TEST_F(ContainerConversions, TheExactMapKeepsEveryCodeUnit) {
    // The doubled backslashes leave the escapes to the script engine, so the lone surrogates and
    // NULs arise inside script strings and not in the C++ literal.
    JS::RootedValue v(cx, value("({'k\\ud800': 'x\\u0000y', 'k\\udc00': ['\\udc00z', {n: 'a\\u0000'}],"
                                " '\\ud83d\\ude00': '\\ufffd'})"));
    // The explicit length matters: built from the literal alone, the string would end at the NUL
    // and be empty.
    const std::string nul("\0", 1);
    ValueMap exact;
    ASSERT_TRUE(jsval_to_ValueMap_exact(cx, v, &exact));
    EXPECT_EQ(exact, (ValueMap{{"k\xED\xA0\x80", Value("x" + nul + "y")},
                               {"k\xED\xB0\x80", Value(ValueVector{Value("\xED\xB0\x80z"),
                                                                    Value(ValueMap{{"n", Value("a" + nul)}})})},
                               {"\xF0\x9F\x98\x80", Value("\xEF\xBF\xBD")}}));
    ValueMap usual;
    ASSERT_TRUE(jsval_to_ValueMap(cx, v, &usual));
    EXPECT_EQ(usual.size(), 2u) << "the two keys with lone surrogates are one key";
    EXPECT_EQ(usual.at("\xF0\x9F\x98\x80"), Value("\xEF\xBF\xBD"));
}

// A map that reached a script converts back for a list whole: its nested maps
// as maps, keys that look like numbers, integers as integers.
TEST_F(ContainerConversions, AMapGivenToAScriptConvertsBackForAListWhole) {
    // Each entry is a case that a round trip could lose: keys that are array indexes to a script
    // ("0", "12"), an empty map beside an empty list, an unsigned number above INT32_MAX, and
    // "__proto__", which plain assignment in a script would hand to the prototype setter instead
    // of storing.
    const ValueMap read{{"0", Value("zero")},
                        {"n", Value(7)},
                        {"nested", Value(ValueMap{{"b", Value(1)}, {"12", Value(ValueMap{})}})},
                        {"list", Value(ValueVector{Value(ValueMap{{"c", Value(true)}}), Value(ValueVector{})})},
                        {"__proto__", Value("p")},
                        {"big", Value(3000000000u)},
                        {"real", Value(0.5)}};
    JS::RootedValue v(cx, jsval_from_ValueMap(cx, read));
    ValueMap back;
    std::string unheld;
    ASSERT_TRUE(jsval_to_ValueMap_exact(cx, v, &back, &unheld));
    EXPECT_EQ(unheld, "");
    EXPECT_EQ(back, read);
    // The type is checked on its own because a script has one number type, and the usual
    // conversion gives doubles even for whole numbers.
    EXPECT_EQ(back.at("n").getType(), Value::Type::INTEGER);

    // The same rules for values a script made itself: 2.0 is whole and comes back as an integer,
    // while -0 has no integer form and 4294967296, which is 2 to the power of 32, is beyond 32
    // bits, so both stay doubles.
    v = value("({0: 'zero', 7: 'seven', b: 1, r: -0, whole: 2.0, big: 4294967296, list: [[], {}]})");
    // Emptied so that entries of the first trip cannot show up in the comparison.
    back.clear();
    ASSERT_TRUE(jsval_to_ValueMap_exact(cx, v, &back, &unheld));
    EXPECT_EQ(unheld, "");
    EXPECT_EQ(back, (ValueMap{{"0", Value("zero")}, {"7", Value("seven")}, {"b", Value(1)}, {"r", Value(-0.0)},
                              {"whole", Value(2)}, {"big", Value(4294967296.0)},
                              {"list", Value(ValueVector{Value(ValueVector{}), Value(ValueMap{})})}}));
    EXPECT_EQ(back.at("r").getType(), Value::Type::DOUBLE);
    EXPECT_EQ(back.at("big").getType(), Value::Type::DOUBLE);
}

// A value no list holds is named with the keys and indexes leading to it.
TEST_F(ContainerConversions, AValueNoListHoldsIsNamed) {
    // In the expected texts, property names stand in quotes and array positions in brackets,
    // joined by " > " from the outside in. For {l: [1, , 3]} the hole is at position 1 of l, hence
    // "l" > [1].
    const struct {
        const char* source;
        const char* unheld;
    } cases[] = {
        {"({a: 1, f: function () {}})", "the value at \"f\" is a function"},
        {"({a: {b: null}})", "the value at \"a\" > \"b\" is null"},
        {"({l: [1, , 3]})", "the value at \"l\" > [1] is undefined (or a hole)"},
        {"({l: [undefined]})", "the value at \"l\" > [0] is undefined (or a hole)"},
        {"({s: Symbol()})", "the value at \"s\" is a value of no list type"},
        {"(function () { var o = {}; o.me = [o]; return o; })()",
         "the value at \"me\" > [0] is an object that contains itself or nests too deep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        JS::RootedValue v(cx, value(c.source));
        ValueMap out;
        std::string unheld;
        // The call still succeeds: a caller learns of such a value from the text in unheld, not
        // from the result or from an exception.
        EXPECT_TRUE(jsval_to_ValueMap_exact(cx, v, &out, &unheld));
        EXPECT_EQ(unheld, c.unheld);
        EXPECT_FALSE(JS_IsExceptionPending(cx));
    }
}

// What a script throws while the map is read refuses it, the exception
// pending; nothing is named.
TEST_F(ContainerConversions, TheExactMapRefusesWhatAScriptThrows) {
    // The three sources throw at different steps: reading a named property after g has been read,
    // reading an array element, and listing the keys of a nested object.
    for (const char* source : {"({g: 1, get h() { throw new Error('thrown'); }})",
                               "({l: Object.defineProperty([1, 2], 0, {get() { throw new Error('thrown'); }})})",
                               "({p: new Proxy({}, {ownKeys() { throw new Error('thrown'); }})})"}) {
        SCOPED_TRACE(source);
        JS::RootedValue v(cx, value(source));
        ValueMap out;
        std::string unheld;
        EXPECT_FALSE(jsval_to_ValueMap_exact(cx, v, &out, &unheld));
        EXPECT_EQ(unheld, "");
        EXPECT_EQ(takeExceptionMessage(), "thrown");
    }
}

TEST_F(ContainerConversions, VectorsAppendAndMapsKeepEarlierKeys) {
    JS::RootedValue v(cx, value("[1, , 'x']"));
    // The vector starts with an element to show that the converter adds behind it: 0 stays in
    // front, then come 1 and 'x', with no slot for the hole.
    ValueVector vector{Value(0)};
    ASSERT_TRUE(jsval_to_ValueVector(cx, v, &vector));
    EXPECT_EQ(vector, (ValueVector{Value(0), Value(1.0), Value("x")})) << "appended; the hole gives nothing";
    v = value("({a: 1})");
    EXPECT_FALSE(jsval_to_ValueVector(cx, v, &vector)) << "a plain object is no array";

    // Each property tests one reason to be passed over: inherited sits on the prototype, hidden is
    // not enumerable by default when defined through a descriptor, and a would be taken but its
    // key already holds "old".
    v = value("Object.create({inherited: 1}, {hidden: {value: 2}, a: {value: 'new', enumerable: true}})");
    ValueMap map{{"a", Value("old")}};
    ASSERT_TRUE(jsval_to_ValueMap(cx, v, &map));
    EXPECT_EQ(map, (ValueMap{{"a", Value("old")}})) << "own enumerable properties only, without replacing";
    // Both count as an empty map: the call succeeds and adds nothing, whereas the number below is
    // refused. The size check at the end covers all these calls.
    for (const char* empty : {"null", "undefined"}) {
        v = value(empty);
        EXPECT_TRUE(jsval_to_ValueMap(cx, v, &map)) << empty;
    }
    v = value("5");
    EXPECT_FALSE(jsval_to_ValueMap(cx, v, &map));
    EXPECT_EQ(map.size(), 1u);
}

// A name counts when it is spelled the way an int is written: 0, 12 and -1 do, while '01' and '+1'
// denote ints in another spelling and are left out. '4294967296' does not fit an int.
TEST_F(ContainerConversions, IntKeyMapsTakeThePropertiesNamedByAnInt) {
    JS::RootedValue v(cx, value("({0: 'zero', 12: true, '-1': 2, '01': 3, '+1': 4, x: 5, '4294967296': 6})"));
    cocos2d::ValueMapIntKey map;
    ASSERT_TRUE(jsval_to_IntKeyMap(cx, v, &map));
    EXPECT_EQ(map, (cocos2d::ValueMapIntKey{{0, Value("zero")}, {12, Value(true)}, {-1, Value(2.0)}}));
}

TEST_F(ContainerConversions, StructuresThatContainThemselvesEnd) {
    // The array holds 1, an object whose back is the array, and the array again. Dropping both
    // ways back leaves 1 and an empty map: the object itself stays, without its property.
    JS::RootedValue v(cx, value("(function () { var a = [1, {}]; a[1].back = a; a.push(a); return a; })()"));
    ValueVector vector;
    ASSERT_TRUE(jsval_to_ValueVector(cx, v, &vector));
    EXPECT_EQ(vector, (ValueVector{Value(1.0), Value(ValueMap{})})) << "each way back into the array is left out";

    v = value("(function () { var deep = []; for (var i = 0; i < 100000; ++i) deep = [deep]; return deep; })()");
    // The converter appends, so the elements of the first case are dropped before the next one.
    vector.clear();
    EXPECT_TRUE(jsval_to_ValueVector(cx, v, &vector)) << "nesting beyond the stack is cut, not a crash";
    EXPECT_FALSE(JS_IsExceptionPending(cx));

    cocos2d::__Dictionary* dictionary = nullptr;
    v = value("(function () { var o = {n: 1}; o.self = o; return o; })()");
    ASSERT_TRUE(jsval_to___Dictionary(cx, v, &dictionary));
    // Only n is counted; self leads back to the object being converted and is left out.
    EXPECT_EQ(dictionary->count(), 1u);
}

// A getter or Proxy trap that throws anywhere in a value, at any depth,
// refuses the whole value with its exception pending, for every converter
// of containers.
TEST_F(ContainerConversions, WhatAScriptThrowsWhileAValueIsReadRefusesIt) {
    // The throwing element sits one level deeper in each row: in the array itself, in an object
    // inside it, and in the key listing of a proxy two arrays down.
    const char* const lists[] = {
        "Object.defineProperty([1, 2, 3], 1, {get() { throw new Error('thrown'); }})",
        "[1, {a: 1, get b() { throw new Error('thrown'); }}]",
        "[1, [2, new Proxy({}, {ownKeys() { throw new Error('thrown'); }})]]",
    };
    using Convert = bool (*)(JSContext*, JS::HandleValue);
    // The lambdas capture nothing, so they convert to the plain function pointer type, and each
    // declares the output type its converter needs. The map converters need an object at the top,
    // so their wrapping puts the list under a key, the number 1 for int keys.
    const struct {
        const char* converter;
        const char* wrapping; // where the list goes: "%" stands for it
        Convert convert;
    } converters[] = {
        {"jsval_to_Value", "%", [](JSContext* c, JS::HandleValue v) { Value out; return jsval_to_Value(c, v, &out); }},
        {"jsval_to_ValueVector", "%",
         [](JSContext* c, JS::HandleValue v) { ValueVector out; return jsval_to_ValueVector(c, v, &out); }},
        {"jsval_to_ValueMap", "({k: %})",
         [](JSContext* c, JS::HandleValue v) { ValueMap out; return jsval_to_ValueMap(c, v, &out); }},
        {"jsval_to_IntKeyMap", "({1: %})",
         [](JSContext* c, JS::HandleValue v) {
             cocos2d::ValueMapIntKey out;
             return jsval_to_IntKeyMap(c, v, &out);
         }},
        {"jsval_args_to_ValueVector", "%",
         [](JSContext* c, JS::HandleValue v) {
             ValueVector out;
             // The value's own address serves as an argument array of length one.
             return jsval_args_to_ValueVector(c, v.address(), 1, &out);
         }},
        {"jsval_to___Array", "%",
         [](JSContext* c, JS::HandleValue v) {
             cocos2d::__Array* out = nullptr;
             return jsval_to___Array(c, v, &out);
         }},
        {"jsval_to___Dictionary", "({k: %})",
         [](JSContext* c, JS::HandleValue v) {
             cocos2d::__Dictionary* out = nullptr;
             return jsval_to___Dictionary(c, v, &out);
         }},
    };
    for (const auto& converter : converters) {
        for (const char* list : lists) {
            std::string source = converter.wrapping;
            // With "({k: %})" the list takes the place of the one character, giving ({k: [1,
            // ...]}). Seven converters by three lists make 21 cases.
            source.replace(source.find('%'), 1, list);
            SCOPED_TRACE(std::string(converter.converter) + " of " + source);
            JS::RootedValue v(cx, value(source));
            EXPECT_FALSE(converter.convert(cx, v));
            EXPECT_EQ(takeExceptionMessage(), "thrown");
        }
    }
}

// The list converters refuse an element whose getter throws with its
// exception, where they would skip or refuse a plain element silently.
TEST_F(ContainerConversions, ListsRefuseAnElementWhoseGetterThrows) {
    JS::RootedValue v(cx, value("Object.defineProperty([1, 2], 0, {get() { throw new Error('thrown'); }})"));
    std::vector<int> numbers;
    EXPECT_FALSE(jsval_to_int_vector(cx, v, &numbers));
    // Taking the message clears the exception, so the next converter starts with none pending and
    // the message checked there is its own.
    EXPECT_EQ(takeExceptionMessage(), "thrown");
    std::vector<std::string> texts;
    EXPECT_FALSE(jsval_to_string_vector_strict(cx, v, &texts));
    EXPECT_EQ(takeExceptionMessage(), "thrown");
    cocos2d::Vec2* points = nullptr;
    int count = -1;
    EXPECT_FALSE(jsval_to_array_of_Point(cx, v, &points, &count));
    EXPECT_EQ(takeExceptionMessage(), "thrown");
    EXPECT_EQ(points, nullptr);
}

TEST_F(ContainerConversions, ArgumentsBecomeValues) {
    JS::RootedValueArray<4> args(cx);
    args[0].setInt32(1);
    args[1].set(value("'x'"));
    args[2].setNull();
    args[3].set(value("({})"));
    ValueVector vector;
    EXPECT_TRUE(jsval_args_to_ValueVector(cx, args.begin(), 4, &vector));
    // Null is left out, but the empty object becomes an empty map; the legacy array converters
    // below leave out an empty object.
    EXPECT_EQ(vector, (ValueVector{Value(1.0), Value("x"), Value(ValueMap{})}));
}

TEST_F(ContainerConversions, LegacyArraysHoldNativesAndBoxes) {
    JS::RootedValue node(cx);
    TestNode* native = makeBoundNode(&node);
    // The expression below refers to the native's script object by name, so it has to be a global
    // before the source is evaluated.
    setGlobal("node", node);
    JS::RootedValue v(cx, value("[node, 2, 'x', false, null, [1], {a: 'b'}, {}]"));
    cocos2d::__Array* array = nullptr;
    ASSERT_TRUE(jsval_to___Array(cx, v, &array));
    // The elements left out leave no gap: [1] follows null in the source and takes index 4, right
    // after false.
    ASSERT_EQ(array->count(), 6u) << "null and the empty object are left out";
    EXPECT_EQ(array->getObjectAtIndex(0), native);
    EXPECT_EQ(boxAt<cocos2d::__Double>(array, 1)->getValue(), 2.0);
    EXPECT_STREQ(boxAt<cocos2d::__String>(array, 2)->getCString(), "x");
    EXPECT_EQ(boxAt<cocos2d::__Bool>(array, 3)->getValue(), false);
    EXPECT_EQ(boxAt<cocos2d::__Array>(array, 4)->count(), 1u);
    auto* nested = boxAt<cocos2d::__Dictionary>(array, 5);
    ASSERT_NE(nested, nullptr);
    EXPECT_STREQ(dynamic_cast<cocos2d::__String*>(nested->objectForKey("a"))->getCString(), "b");

    // Having a length and an index 0 is not enough; the converter wants a real array.
    v = value("({length: 1, 0: 1})");
    EXPECT_FALSE(jsval_to___Array(cx, v, &array));
}

TEST_F(ContainerConversions, LegacyDictionariesAreMadeAtTheFirstStringName) {
    // Starts as a real dictionary, so a null afterwards proves that the converter wrote the output
    // even when it had nothing to store.
    cocos2d::__Dictionary* dictionary = cocos2d::__Dictionary::create();
    for (const char* none : {"({})", "({0: 'x'})", "null"}) {
        JS::RootedValue v(cx, value(none));
        ASSERT_TRUE(jsval_to___Dictionary(cx, v, &dictionary)) << none;
        EXPECT_EQ(dictionary, nullptr) << none;
    }
    JS::RootedValue v(cx, value("({a: 1, b: [2], c: undefined})"));
    ASSERT_TRUE(jsval_to___Dictionary(cx, v, &dictionary));
    ASSERT_NE(dictionary, nullptr);
    // a and b are stored; the undefined c adds no entry.
    EXPECT_EQ(dictionary->count(), 2u);
    EXPECT_EQ(dynamic_cast<cocos2d::__Double*>(dictionary->objectForKey("a"))->getValue(), 1.0);
    EXPECT_NE(dynamic_cast<cocos2d::__Array*>(dictionary->objectForKey("b")), nullptr);
    v = value("'text'");
    EXPECT_FALSE(jsval_to___Dictionary(cx, v, &dictionary));
}

TEST_F(ContainerConversions, ArgumentsBecomeALegacyArray) {
    JS::RootedValueArray<5> args(cx);
    // The node's script object is written straight into the third argument.
    TestNode* native = makeBoundNode(args[2]);
    args[0].setDouble(2.7);
    args[1].set(value("'x'"));
    args[3].setBoolean(true);
    args[4].set(value("({})"));
    cocos2d::__Array* array = nullptr;
    ASSERT_TRUE(jsval_args_to___Array(cx, args.begin(), 5, &array));
    // The boolean and the empty object are left out, which makes the native the third and last
    // element.
    ASSERT_EQ(array->count(), 3u);
    // A number argument is cut to an integer box, 2.7 to 2, where the array converter above makes
    // a double box.
    EXPECT_EQ(boxAt<cocos2d::__Integer>(array, 0)->getValue(), 2);
    EXPECT_STREQ(boxAt<cocos2d::__String>(array, 1)->getCString(), "x");
    EXPECT_EQ(array->getObjectAtIndex(2), native);
    // No arguments give an empty array, not null, so the count can be read.
    ASSERT_TRUE(jsval_args_to___Array(cx, nullptr, 0, &array));
    EXPECT_EQ(array->count(), 0u);
}

TEST_F(ContainerConversions, PointListsAreHandedOverWholeOrNotAtAll) {
    JS::RootedValue v(cx, value("[{x: 1, y: 2}, {x: 3, y: 4}]"));
    cocos2d::Vec2* points = nullptr;
    int count = -1;
    ASSERT_TRUE(jsval_to_array_of_Point(cx, v, &points, &count));
    // On success the caller owns the points and must free them with delete[], which this pointer
    // does even when a later check fails.
    std::unique_ptr<cocos2d::Vec2[]> owned(points);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(points[1], cocos2d::Vec2(3, 4));

    // Reset to markers, since points still holds the address of the first list, which owned will
    // free.
    points = nullptr;
    count = -1;
    v = value("[{x: 1, y: 2}, 5]");
    // The first element is a good point and the second is not. Neither output is written, so the
    // caller has no partial list to free.
    EXPECT_FALSE(jsval_to_array_of_Point(cx, v, &points, &count));
    EXPECT_EQ(points, nullptr);
    EXPECT_EQ(count, -1);
}

TEST_F(ContainerConversions, ALengthThatWouldDecideAnAllocationIsCheckedFirst) {
    // The length is 2 to the power of 32 minus 1, the largest an array can have, though it holds
    // no element. A converter that sized its memory by it would ask for billions of slots.
    JS::RootedValue sparse(cx, value("(function () { var a = []; a.length = 4294967295; return a; })()"));
    cocos2d::Vec2* points = nullptr;
    int count = 0;
    EXPECT_FALSE(jsval_to_array_of_Point(cx, sparse, &points, &count));
    EXPECT_EQ(takeExceptionMessage(), "allocation size overflow");
    cocos2d::__Array* array = nullptr;
    EXPECT_FALSE(jsval_to___Array(cx, sparse, &array));
    EXPECT_EQ(takeExceptionMessage(), "allocation size overflow");
}

TEST_F(ContainerConversions, StrictVectorsStopAtTheFirstWrongElement) {
    JS::RootedValue v(cx, value("[1, 2.9, 'x', 4]"));
    std::vector<int> numbers{7};
    EXPECT_FALSE(jsval_to_int_vector(cx, v, &numbers));
    // Unlike the point list, what was converted before the failure stays: 7 was there, 1 and 2
    // (from 2.9) were appended, 'x' stops the run and 4 is not reached.
    EXPECT_EQ(numbers, (std::vector<int>{7, 1, 2}));
    EXPECT_EQ(takeExceptionMessage(), "not supported type in array");
    v = value("[NaN, 3e9, -2.9]");
    numbers.clear();
    ASSERT_TRUE(jsval_to_int_vector(cx, v, &numbers));
    // NaN and 3e9 have no int value and both give INT32_MIN; -2.9 is cut toward zero.
    EXPECT_EQ(numbers, (std::vector<int>{INT32_MIN, INT32_MIN, -2}));
    v = value("'1,2'");
    EXPECT_FALSE(jsval_to_int_vector(cx, v, &numbers));
    EXPECT_FALSE(JS_IsExceptionPending(cx)) << "what is no array is refused silently";

    v = value("['a', '\\u00e9', 3]");
    std::vector<std::string> texts;
    EXPECT_FALSE(jsval_to_string_vector_strict(cx, v, &texts));
    // A number is not turned into text here: 3 ends the conversion after the two strings, the
    // second stored as two UTF-8 bytes.
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "\xC3\xA9"}));
    EXPECT_EQ(takeExceptionMessage(), "not supported type in array");
}

} // namespace
