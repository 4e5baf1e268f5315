/*
 * Lets script read and write the fields of armature records as ordinary properties. Macros turn
 * lists of fields into getter and setter natives, which pass the call to a static accessor struct;
 * that finds the record through recordOf, then converts the value and returns or stores it. Plain
 * fields share FieldAccessor, while lists and maps have accessors of their own that build the new
 * content aside and move it in last, so a refused value leaves the record as it was.
 * registerArmatureRecordProperties puts the tables of natives on the class prototypes, which must
 * exist by then.
 */
#include "ArmatureRecordProperties.h"

#include "BindingReport.h"
#include "NumberStores.h"
#include "ProxyTables.h"
#include "ScriptProxies.h"
#include "StudioManualUnit.h"
#include "auto/jsb_cocos2dx_studio_auto.h"
#include "js_manual_conversions.h"
#include "studio/armature/ArmatureRecords.h"
#include "FailedCalls.h"
#include "cocostudio/StudioEnumValues.h"

#include <js/Array.h>
#include <js/Conversions.h>

#include <string>
#include <type_traits>

using namespace cocostudio;

namespace {

// The properties turn up when script walks an object with for-in, and script cannot delete or
// redefine them.
constexpr unsigned recordPropertyAttributes = JSPROP_ENUMERATE | JSPROP_PERMANENT;

// The record behind the accessor's object, or null after raising
// "<accessor> : Invalid native object.".
template <class Record>
Record* recordOf(JSContext* cx, const JS::CallArgs& args, const char* accessor) {
    ProxyRecord* record = args.thisv().isObject() ? jsb_find_proxy_by_object(&args.thisv().toObject()) : nullptr;
    // A missing record, a null ref and an object of another class all end as null here, so one
    // message covers them.
    Record* native = record && record->ref ? dynamic_cast<Record*>(record->ref) : nullptr;
    if (!native) jsbRaiseError(cx, "%s : Invalid native object.", accessor);
    return native;
}

// The branch is picked at compile time from the field's type. Integers and enumerations share the
// last one and reach script as int32.
template <class Field>
bool fieldValue(JSContext* cx, const Field& field, JS::MutableHandleValue out) {
    if constexpr (std::is_same<Field, float>::value) {
        // The script engine keeps type tags in NaN bit patterns, so a NaN from a float has to be
        // made canonical before it becomes a value. Other numbers are widened exactly: 0.1f reads
        // back as 0.10000000149011612.
        out.set(JS::CanonicalizedDoubleValue(field));
    } else if constexpr (std::is_same<Field, bool>::value) {
        out.setBoolean(field);
    } else if constexpr (std::is_same<Field, std::string>::value) {
        out.set(jsval_from_string(cx, field));
        return !out.isNull();
    } else {
        out.setInt32(static_cast<int32_t>(field));
    }
    return true;
}

// The field is written only after the value has converted, so false leaves it unchanged. A setter
// called with no argument passes undefined, which a bool field stores as false.
template <class Field>
bool storeField(JSContext* cx, JS::HandleValue value, Field* field, const char* accessor) {
    // This conversion cannot fail and follows script truth: 0 and NaN give false, while the text
    // "false" gives true.
    if constexpr (std::is_same<Field, bool>::value) {
        *field = JS::ToBoolean(value);
    } else if constexpr (std::is_same<Field, std::string>::value) {
        std::string text;
        if (!jsval_to_string(cx, value, &text)) {
            JSB_REPORT(cx, accessor, "%s : Error processing arguments", accessor);
            return false;
        }
        *field = text;
    } else if constexpr (std::is_enum<Field>::value) {
        // A number the field's enumeration cannot hold is refused; the field
        // keeps its value.
        if (!jsb::jsval_to_enum(cx, value, field)) {
            JSB_REPORT(cx, accessor, "%s : Error processing arguments: the field holds %.0f to %.0f", accessor,
                       jsb::EnumBounds<Field>::low, jsb::EnumBounds<Field>::high);
            return false;
        }
    } else {
        double number = 0;
        // Conversion can call the value's own valueOf; when that throws, the exception is already
        // pending and no report is added.
        if (!JS::ToNumber(cx, value, &number)) return false;
        // What is neither bool, text, enumeration nor float is taken for an integer, so a double
        // field added to a record would go through toInt32 as well.
        if constexpr (std::is_same<Field, float>::value) {
            *field = numberstore::toFloat(number);
        } else {
            *field = static_cast<Field>(numberstore::toInt32(number));
        }
    }
    return true;
}

// A plain field's getter and setter.
template <class Record, class Field, Field Record::*Member>
struct FieldAccessor {
    static bool get(JSContext* cx, const JS::CallArgs& args, const char* accessor) {
        Record* record = recordOf<Record>(cx, args, accessor);
        return record && fieldValue(cx, record->*Member, args.rval());
    }
    static bool set(JSContext* cx, const JS::CallArgs& args, const char* accessor) {
        Record* record = recordOf<Record>(cx, args, accessor);
        if (!record || !storeField(cx, args.get(0), &(record->*Member), accessor)) return false;
        args.rval().setUndefined();
        return true;
    }
};

// ---- the fields that are lists and maps ----

struct MovementNamesAccessor {
    static bool get(JSContext* cx, const JS::CallArgs& args, const char* accessor) {
        AnimationData* record = recordOf<AnimationData>(cx, args, accessor);
        if (!record) return false;
        args.rval().set(jsval_from_string_vector(cx, record->movementNames));
        return !args.rval().isNull();
    }
    static bool set(JSContext* cx, const JS::CallArgs& args, const char* accessor) {
        AnimationData* record = recordOf<AnimationData>(cx, args, accessor);
        if (!record) return false;
        // The names gather here and move into the record only when the whole list has converted,
        // so a bad list leaves the old one in place.
        std::vector<std::string> names;
        if (!jsval_to_string_vector_strict(cx, args.get(0), &names)) {
            JSB_REPORT(cx, accessor, "%s : Error processing arguments.", accessor);
            return false;
        }
        record->movementNames = std::move(names);
        args.rval().setUndefined();
        return true;
    }
};

struct MovementDataDicAccessor {
    static bool get(JSContext* cx, const JS::CallArgs& args, const char* accessor) {
        AnimationData* record = recordOf<AnimationData>(cx, args, accessor);
        if (!record) return false;
        args.rval().set(stringMapToScriptObject<MovementData>(cx, record->movementDataDic));
        return !args.rval().isNull();
    }
    static bool set(JSContext* cx, const JS::CallArgs& args, const char* accessor) {
        AnimationData* record = recordOf<AnimationData>(cx, args, accessor);
        if (!record) return false;
        JS::HandleValue value = args.get(0);
        args.rval().setUndefined();
        // Null and undefined are accepted without effect: the map stays as it was. An empty object
        // does empty it, as the map collected from it has no entries.
        if (value.isNullOrUndefined()) return true;
        if (!value.isObject()) {
            JSB_REPORT(cx, accessor, "js_set_AnimationData_movementDataDic: the js value is not an object.");
            return false;
        }
        cocos2d::Map<std::string, MovementData*> movements;
        if (!collectMovements(cx, value, accessor, &movements)) return false;
        record->movementDataDic = std::move(movements);
        return true;
    }

private:
    // Fills out from the object's enumerable properties: with {walk: w, run: r}, the movement
    // behind w is stored under "walk" and that behind r under "run". It stops at the first value
    // it cannot use, and the caller then drops the partial map.
    static bool collectMovements(JSContext* cx, JS::HandleValue value, const char* accessor,
                                 cocos2d::Map<std::string, MovementData*>* out) {
        JS::RootedObject object(cx, &value.toObject());
        JS::Rooted<JS::IdVector> ids(cx, JS::IdVector(cx));
        if (!JS_Enumerate(cx, object, &ids)) return false;
        for (size_t i = 0; i < ids.length(); ++i) {
            // Names written as whole numbers, such as "7", are integer ids in the script engine
            // and are passed over.
            if (!ids[i].isString()) continue;
            JS::RootedId id(cx, ids[i]);
            JS::RootedValue element(cx);
            if (!JS_GetPropertyById(cx, object, id, &element)) return false;
            const std::string key = jsidText(cx, id);
            if (!element.isObject()) {
                JSB_REPORT(cx, accessor, "js_set_AnimationData_movementDataDic : Error processing arguments.");
                return false;
            }
            MovementData* movement = nativeOfValue<MovementData>(element);
            if (!movement) {
                JSB_REPORT(cx, accessor, "js_set_AnimationData_movementDataDic : Invalid Native Object.");
                return false;
            }
            // The map retains what it holds, so the movement stays alive even if its script object
            // goes.
            out->insert(key, movement);
        }
        return true;
    }

    // Takes string ids only, as toString is not valid on others; the loop above passes those over.
    // The id is wrapped as a value because jsval_to_string takes one.
    static std::string jsidText(JSContext* cx, JS::HandleId id) {
        JS::RootedString text(cx, id.toString());
        JS::RootedValue value(cx, JS::StringValue(text));
        std::string result;
        jsval_to_string(cx, value, &result);
        return result;
    }
};

// get makes a fresh script array on each read, so pushing onto the result leaves the record alone
// until the array is assigned back.
struct VertexListAccessor {
    static bool get(JSContext* cx, const JS::CallArgs& args, const char* accessor) {
        ContourData* record = recordOf<ContourData>(cx, args, accessor);
        if (!record) return false;
        JS::RootedObject array(cx, JS::NewArrayObject(cx, 0));
        if (!array) return false;
        uint32_t index = 0;
        for (const cocos2d::Vec2& vertex : record->vertexList) {
            JS::RootedValue point(cx, jsval_from_Vec2(cx, vertex));
            if (!JS_SetElement(cx, array, index++, point)) return false;
        }
        args.rval().setObject(*array);
        return true;
    }
    static bool set(JSContext* cx, const JS::CallArgs& args, const char* accessor) {
        ContourData* record = recordOf<ContourData>(cx, args, accessor);
        JS::RootedObject array(cx);
        if (!record || !arrayOf(cx, args.get(0), &array, accessor, "points")) return false;
        // The length is read once. If a getter shortens the array during the loop, the missing
        // elements come back undefined and are skipped.
        uint32_t length = 0;
        if (!JS::GetArrayLength(cx, array, &length)) return false;
        std::vector<cocos2d::Vec2> vertices;
        for (uint32_t i = 0; i < length; ++i) {
            JS::RootedValue element(cx);
            cocos2d::Vec2 vertex;
            // Elements that are no objects are skipped; a getter or valueOf
            // that throws refuses the list.
            if (!JS_GetElement(cx, array, i, &element)) return false;
            // The list closes up over skipped elements: [{x: 1, y: 2}, 5, {x: 3, y: 4}] stores two
            // vertices, with (3, 4) at index 1.
            if (!element.isObject()) continue;
            if (!jsval_to_Vec2(cx, element, &vertex)) {
                JSB_REPORT(cx, accessor, "%s : Error processing arguments: an array of points", accessor);
                return false;
            }
            vertices.push_back(vertex);
        }
        record->vertexList = std::move(vertices);
        args.rval().setUndefined();
        return true;
    }

    // The array a list field is set to; anything else is refused, saying
    // what the list holds.
    static bool arrayOf(JSContext* cx, JS::HandleValue value, JS::MutableHandleObject out, const char* accessor,
                        const char* elements) {
        // Stays false for a value that is no object, which then gets the same report as an object
        // that is no array. When IsArrayObject itself fails, its error is passed on without a
        // report.
        bool isArray = false;
        if (value.isObject()) {
            out.set(&value.toObject());
            if (!JS::IsArrayObject(cx, out, &isArray)) return false;
        }
        if (!isArray) JSB_REPORT(cx, accessor, "%s : Error processing arguments: an array of %s", accessor, elements);
        return isArray;
    }
};

// Contours are shared, not copied: the vector keeps the very ContourData objects behind the script
// objects, so a later change to one shows in the record.
struct ContourDataListAccessor {
    static bool get(JSContext* cx, const JS::CallArgs& args, const char* accessor) {
        TextureData* record = recordOf<TextureData>(cx, args, accessor);
        if (!record) return false;
        args.rval().set(vectorToScriptArray<ContourData>(cx, record->contourDataList));
        return !args.rval().isNull();
    }
    static bool set(JSContext* cx, const JS::CallArgs& args, const char* accessor) {
        TextureData* record = recordOf<TextureData>(cx, args, accessor);
        JS::RootedObject array(cx);
        if (!record || !VertexListAccessor::arrayOf(cx, args.get(0), &array, accessor, "contours")) return false;
        uint32_t length = 0;
        if (!JS::GetArrayLength(cx, array, &length)) return false;
        cocos2d::Vector<ContourData*> contours;
        for (uint32_t i = 0; i < length; ++i) {
            JS::RootedValue element(cx);
            if (!JS_GetElement(cx, array, i, &element)) return false;
            // Stricter than the vertex list: one element that is no object refuses the whole
            // array, and the record keeps its old contours.
            if (!element.isObject()) {
                JSB_REPORT(cx, accessor, "js_set_TextureData_contourDataList : Error processing arguments");
                return false;
            }
            ContourData* contour = nativeOfValue<ContourData>(element);
            if (!contour) {
                JSB_REPORT(cx, accessor, "Invalid Native Object");
                return false;
            }
            // pushBack retains the contour; on an early return the local vector releases those
            // gathered so far.
            contours.pushBack(contour);
        }
        record->contourDataList = std::move(contours);
        args.rval().setUndefined();
        return true;
    }
};

// ---- the natives, by name ----

#define JSB_RECORD_ACCESSORS(Class, field, Accessor)                                                              \
    bool js_get_##Class##_##field(JSContext* cx, unsigned argc, JS::Value* vp) {                                  \
        return Accessor::get(cx, JS::CallArgsFromVp(argc, vp), "js_get_" #Class "_" #field);                     \
    }                                                                                                             \
    bool js_set_##Class##_##field(JSContext* cx, unsigned argc, JS::Value* vp) {                                  \
        return Accessor::set(cx, JS::CallArgsFromVp(argc, vp), "js_set_" #Class "_" #field);                     \
    }
// JSB_RECORD_FIELD(BaseData, x) makes the alias BaseData_x_accessor and the natives
// js_get_BaseData_x and js_set_BaseData_x. The type is taken from the field itself, so changing a
// field's type also changes how it converts.
#define JSB_RECORD_FIELD(Class, field)                                                                            \
    using Class##_##field##_accessor = FieldAccessor<Class, decltype(Class::field), &Class::field>;               \
    JSB_RECORD_ACCESSORS(Class, field, Class##_##field##_accessor)

// The rows are expanded twice, once to define the natives and once to fill the property table, so
// a new plain field needs only a row here.
#define JSB_BASEDATA_FIELDS(X)                                                                                    \
    X(BaseData, x, "x") X(BaseData, y, "y") X(BaseData, zOrder, "zOrder") X(BaseData, skewX, "skewX")             \
    X(BaseData, skewY, "skewY") X(BaseData, scaleX, "scaleX") X(BaseData, scaleY, "scaleY")                       \
    X(BaseData, tweenRotate, "tweenRotate") X(BaseData, isUseColorInfo, "isUseColorInfo") X(BaseData, a, "a")     \
    X(BaseData, r, "r") X(BaseData, g, "g") X(BaseData, b, "b")
#define JSB_MOVEMENTDATA_FIELDS(X)                                                                                \
    X(MovementData, name, "name") X(MovementData, duration, "duration") X(MovementData, scale, "scale")           \
    X(MovementData, durationTo, "durationTo") X(MovementData, durationTween, "durationTween")                     \
    X(MovementData, loop, "loop") X(MovementData, tweenEasing, "tweenEasing")
#define JSB_TEXTUREDATA_FIELDS(X)                                                                                 \
    X(TextureData, name, "name") X(TextureData, width, "width") X(TextureData, height, "height")                  \
    X(TextureData, pivotX, "pivotX") X(TextureData, pivotY, "pivotY")

#define JSB_DEFINE_RECORD_FIELD(Class, field, scriptName) JSB_RECORD_FIELD(Class, field)
// The natives have to be defined before the tables below, which name them as template arguments.
JSB_BASEDATA_FIELDS(JSB_DEFINE_RECORD_FIELD)
JSB_MOVEMENTDATA_FIELDS(JSB_DEFINE_RECORD_FIELD)
JSB_TEXTUREDATA_FIELDS(JSB_DEFINE_RECORD_FIELD)
JSB_RECORD_FIELD(AnimationData, name)
JSB_RECORD_ACCESSORS(AnimationData, movementNames, MovementNamesAccessor)
JSB_RECORD_ACCESSORS(AnimationData, movementDataDic, MovementDataDicAccessor)
JSB_RECORD_ACCESSORS(ContourData, vertexList, VertexListAccessor)
JSB_RECORD_ACCESSORS(TextureData, contourDataList, ContourDataListAccessor)

struct RecordProperty {
    const char* name;
    JSNative getter;
    JSNative setter;
};

// A row of accessors, each under the rule of FailedCalls.h.
#define JSB_RECORD_PROPERTY(scriptName, Class, field)                                                             \
    {scriptName, jsb::explained<js_get_##Class##_##field>, jsb::explained<js_set_##Class##_##field>},
#define JSB_RECORD_PROPERTY_ROW(Class, field, scriptName) JSB_RECORD_PROPERTY(scriptName, Class, field)

// Each expanded row ends in a comma of its own, so the tables list rows without separators.
const RecordProperty baseDataProperties[] = {JSB_BASEDATA_FIELDS(JSB_RECORD_PROPERTY_ROW)};
const RecordProperty animationDataProperties[] = {
    JSB_RECORD_PROPERTY("name", AnimationData, name)
    JSB_RECORD_PROPERTY("movementNames", AnimationData, movementNames)
    JSB_RECORD_PROPERTY("movementDataDic", AnimationData, movementDataDic)
};
const RecordProperty movementDataProperties[] = {JSB_MOVEMENTDATA_FIELDS(JSB_RECORD_PROPERTY_ROW)};
// Script knows this property as "vertextList"; its natives and their error texts are named after
// the field, vertexList.
const RecordProperty contourDataProperties[] = {
    JSB_RECORD_PROPERTY("vertextList", ContourData, vertexList)
};
const RecordProperty textureDataProperties[] = {
    JSB_RECORD_PROPERTY("contourDataList", TextureData, contourDataList)
    JSB_TEXTUREDATA_FIELDS(JSB_RECORD_PROPERTY_ROW)};

// The row count comes from the array's type, so a table can grow without a count to keep in step.
template <size_t N>
void defineRecordProperties(JSContext* cx, JSObject* prototype, const RecordProperty (&rows)[N]) {
    if (!prototype) return;
    JS::RootedObject target(cx, prototype);
    for (const RecordProperty& row : rows) {
        JS_DefineProperty(cx, target, row.name, row.getter, row.setter, recordPropertyAttributes);
    }
}

} // namespace

// Has to run after the studio classes are registered: a prototype that is still null gets no
// properties, and nothing is reported.
void registerArmatureRecordProperties(JSContext* cx) {
    defineRecordProperties(cx, js_cocos2dx_studio_BaseData_prototype, baseDataProperties);
    defineRecordProperties(cx, js_cocos2dx_studio_AnimationData_prototype, animationDataProperties);
    defineRecordProperties(cx, js_cocos2dx_studio_MovementData_prototype, movementDataProperties);
    defineRecordProperties(cx, js_cocos2dx_studio_ContourData_prototype, contourDataProperties);
    defineRecordProperties(cx, js_cocos2dx_studio_TextureData_prototype, textureDataProperties);
}
