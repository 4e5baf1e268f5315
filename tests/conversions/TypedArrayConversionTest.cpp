/*
 * Checks how script arrays and buffer views become a data pointer and a count, and how a C
 * structure gets a script object that leads back to it. For a typed array the pointer must be the
 * array's own memory; for a plain array it must point into storage the caller supplies. The
 * fixture keeps the outputs as members, so a test calls convert() and then inspects what was
 * written, also after a refusal. Failures are judged by the message of the exception they raise.
 */
#include "CProxyTables.h"
#include "ConversionFixture.h"
#include "js_manual_conversions.h"

#include <cstring>
#include <js/experimental/TypedData.h>
#include <string>

namespace {

using Kind = js::Scalar::Type;

class TypedArrayConversions : public Conversions {
protected:
    // Converts and returns the exception message ("" when none).
    std::string convert(const std::string& source, Kind expected, bool accepted) {
        // The outputs are not reset here, so a test that wants to see whether a call wrote them
        // sets them first.
        JS::RootedValue v(cx, value(source));
        EXPECT_EQ(JSB_jsval_typedarray_to_dataptr(cx, v, &count, &data, expected, &converted), accepted) << source;
        return takeExceptionMessage();
    }

    // The data pointer of the typed array a global holds.
    void* dataOf(const char* name) {
        JS::RootedValue v(cx, value(name));
        // Reading the pointer requires this proof that no collection can run, since a collection
        // may move the elements of a small array. The tests only compare the address with another
        // one.
        JS::AutoCheckCannotGC noCollection;
        bool shared = false;
        return JS_GetArrayBufferViewData(&v.toObject(), &shared, noCollection);
    }

    // No conversion gives -1, so a count that was left unwritten can be recognised.
    int count = -1;
    void* data = nullptr;
    // After a plain array is converted, data points into this member, so it has to outlive reads
    // through data.
    ScriptArrayElements converted;
};

TEST_F(TypedArrayConversions, EachGlKindIsAcceptedOnlyAsItself) {
    const struct {
        const char* constructor;
        Kind kind;
    } kinds[] = {{"Int8Array", Kind::Int8},   {"Uint8Array", Kind::Uint8},   {"Int16Array", Kind::Int16},
                 {"Uint16Array", Kind::Uint16}, {"Int32Array", Kind::Int32}, {"Uint32Array", Kind::Uint32},
                 {"Float32Array", Kind::Float32}};
    for (const auto& array : kinds) {
        // The global keeps the array alive and lets convert() and dataOf() reach the same object.
        eval(std::string("globalThis.view = new ") + array.constructor + "([1, 2, 3]);");
        for (const auto& expected : kinds) {
            SCOPED_TRACE(std::string(array.constructor) + " as kind " + std::to_string(int(expected.kind)));
            // Both outputs are reset for each of the 49 pairs, otherwise a mismatch could pass on
            // what the previous pair left behind.
            count = -1;
            data = nullptr;
            const bool same = array.kind == expected.kind;
            const std::string message = convert("view", expected.kind, same);
            EXPECT_EQ(count, 3) << "the element count is written before the kind is tested";
            EXPECT_EQ(message, same ? "" : "TypedArray type different than expected type");
            EXPECT_EQ(data, same ? dataOf("view") : nullptr);
        }
    }
}

TEST_F(TypedArrayConversions, KindsGlCannotTakeAndOtherValuesAreReported) {
    // The kinds agree here, so the refusal comes from the kind itself being unsupported. The count
    // is written even so.
    EXPECT_EQ(convert("new Float64Array(2)", Kind::Float64, false), "Unsupported typedarray type");
    EXPECT_EQ(count, 2);
    EXPECT_EQ(convert("new Uint8ClampedArray(2)", Kind::Uint8Clamped, false), "Unsupported typedarray type");
    EXPECT_EQ(convert("5", Kind::Float32, false), "Object shall be a TypedArray or Sequence");
    // Having a length is not enough to count as a sequence.
    EXPECT_EQ(convert("({length: 2})", Kind::Float32, false), "Object shall be a TypedArray or Sequence");
    // The null case also prints a report, which is captured so that its text can be checked.
    testing::internal::CaptureStdout();
    EXPECT_EQ(convert("null", Kind::Float32, false), "Error converting value to object");
    EXPECT_THAT(testing::internal::GetCapturedStdout(),
                bindingReport("JSB_jsval_typedarray_to_dataptr", "Error converting value to object"));
}

TEST_F(TypedArrayConversions, PlainArraysAreConvertedIntoTheCallersStorage) {
    // Expected elements are given as raw 32-bit patterns so that one table serves both kinds. 2.5
    // is cut to 2 and -1 is 0xFFFFFFFF in both. The string is read as the number 2^32, which gives
    // the lowest int for Int32 and wraps to 0 for Uint32.
    const struct {
        Kind kind;
        uint32_t bits[4];
    } cases[] = {
        {Kind::Int32, {1, 2, 0xFFFFFFFFu, 0x80000000u}},
        {Kind::Uint32, {1, 2, 0xFFFFFFFFu, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        EXPECT_EQ(convert("[1, 2.5, -1, '4294967296']", c.kind, true), "");
        // The comparison below reads four elements, so the test must stop here if there are fewer.
        ASSERT_EQ(count, 4);
        EXPECT_EQ(data, converted.data());
        EXPECT_EQ(std::memcmp(data, c.bits, sizeof c.bits), 0);
    }
    EXPECT_EQ(convert("[0.5, -2, '3']", Kind::Float32, true), "");
    ASSERT_EQ(count, 3);
    const float floats[] = {0.5f, -2.0f, 3.0f};
    EXPECT_EQ(std::memcmp(data, floats, sizeof floats), 0);

    EXPECT_EQ(convert("[]", Kind::Int8, true), "") << "an empty array is accepted whatever the kind";
    EXPECT_EQ(count, 0);
    EXPECT_EQ(convert("[1]", Kind::Int8, false), "Unsupported typedarray type");
    // An error thrown by the script's own valueOf reaches the caller with its message unchanged.
    EXPECT_EQ(convert("[1, {valueOf() { throw new Error('bad'); }}]", Kind::Float32, false), "bad");
    // The array has the greatest length a script allows but no elements, so making it is cheap. As
    // floats it would need 4294967295 * 4 bytes, and the conversion must refuse that size.
    EXPECT_EQ(convert("(function () { var a = []; a.length = 4294967295; return a; })()", Kind::Float32, false),
              "allocation size overflow");
}

TEST_F(TypedArrayConversions, ViewsGiveTheirByteLength) {
    // The count is in bytes, not elements: four floats give 16. A DataView that starts at offset 2
    // of an 8-byte buffer gives 6.
    const struct {
        const char* source;
        int bytes;
    } views[] = {{"new Float32Array(4)", 16}, {"new Uint8Array(5)", 5}, {"new DataView(new ArrayBuffer(8), 2)", 6}};
    for (const auto& view : views) {
        eval(std::string("globalThis.view = ") + view.source + ";");
        JS::RootedValue v(cx, value("view"));
        ASSERT_TRUE(JSB_get_arraybufferview_dataptr(cx, v, &count, &data)) << view.source;
        EXPECT_EQ(count, view.bytes) << view.source;
        EXPECT_EQ(data, dataOf("view")) << view.source;
    }
    // Plain arrays are refused here, unlike in the typed array conversion, and a refusal must
    // leave the count untouched.
    count = -1;
    for (const auto& refused : {std::make_pair("[1, 2]", "Not an ArrayBufferView object"),
                                std::make_pair("undefined", "Error converting value to object")}) {
        JS::RootedValue v(cx, value(refused.first));
        EXPECT_FALSE(JSB_get_arraybufferview_dataptr(cx, v, &count, &data)) << refused.first;
        EXPECT_EQ(takeExceptionMessage(), refused.second);
    }
    EXPECT_EQ(count, -1);
}

// The class below keeps a pointer to this table, so both are at namespace scope and outlive the
// objects made from them.
const JSClassOps cStructOps = {};
const JSClass cStructClass = {"CStruct", jsbCProxyClassFlags(), &cStructOps};

TEST_F(Conversions, CStructuresHaveOneScriptObjectThatLeadsBackToTheirHandle) {
    // The address is what serves as the handle; the value is not used.
    int structure = 0;
    const size_t handlesBefore = jsb_c_handle_count();
    JS::RootedObject noProto(cx);
    JS::RootedValue first(cx, jsval_from_c_class(cx, &structure, noProto, &cStructClass));
    JS::RootedValue second(cx, jsval_from_c_class(cx, &structure, noProto, &cStructClass));
    ASSERT_TRUE(first.isObject());
    // Converting the same address twice yields one object and adds one handle, not two.
    EXPECT_EQ(&first.toObject(), &second.toObject());
    EXPECT_EQ(jsb_c_handle_count(), handlesBefore + 1);

    void* handle = nullptr;
    CProxyRecord* record = nullptr;
    ASSERT_TRUE(jsval_to_c_class(cx, first, &handle, &record));
    EXPECT_EQ(handle, &structure);
    EXPECT_EQ(record->flags, 1u);

    for (const char* source : {"({})", "null", "7"}) {
        JS::RootedValue foreign(cx, value(source));
        EXPECT_FALSE(jsval_to_c_class(cx, foreign, &handle, nullptr)) << source;
        EXPECT_EQ(takeExceptionMessage(), "Error converting jsval to object") << source;
    }

    // The structure is a local, so its handle is unregistered and the proxy detached before the
    // address stops being valid.
    jsb_unregister_c_handle(&structure);
    JS::RootedObject object(cx, &first.toObject());
    jsb_detach_c_proxy(object);
}

} // namespace
