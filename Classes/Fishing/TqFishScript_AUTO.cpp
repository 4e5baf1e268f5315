/*
 * Binds the fishing data to the script engine as a class whose load functions answer with an
 * object of parallel integer arrays. Each call looks up its native object, checks the argument
 * count, runs the load or release on it and, for a load, builds the answer by walking the map
 * afresh. The maps stay in the native object between calls, while the arrays are copies, so a
 * release does not touch those a script already holds. A false return reports a failed call to the
 * engine; a result object that could not be made becomes null instead.
 */
#include "TqFishScript_AUTO.h"

#include "BindingReport.h"
#include "OwnScriptClass.h"
#include "TqFishScriptNative.h"
#include "js_manual_conversions.h"
#include "FailedCalls.h"

#include <initializer_list>
#include <js/PropertyAndElement.h>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr char unitSourcePath[] = "..\\Classes\\Fishing\\TqFishScript_AUTO.cpp";

// One class object serves construct, nativeOfThis and initClass, so they all mean the same class.
// The engine keeps pointing at it from the objects made, hence the static storage.
const JSClass TqFishScript_AUTO_jsClass = {"TqFishScript_AUTO", ownscriptclass::classFlags,
                                           &ownscriptclass::freeingClassOps<TqFishScript_AUTO>};

bool TqFishScript_AUTO_constructor(JSContext* cx, unsigned argc, JS::Value* vp) {
    return ownscriptclass::construct<TqFishScript_AUTO>(cx, argc, vp, &TqFishScript_AUTO_jsClass, "MyJsbTest");
}

// Callers return false at once on null, before they touch any data or set a result.
TqFishScript_AUTO* nativeOfThis(JSContext* cx, const JS::CallArgs& args, const char* functionName) {
    return static_cast<TqFishScript_AUTO*>(
        ownscriptclass::nativeOfThis(cx, args, &TqFishScript_AUTO_jsClass, functionName));
}

// Sets a property of a result object. A failure (out of memory) leaves that
// property out and the others are still set, so it must leave no exception
// behind for a native that then succeeds.
void setResultProperty(JSContext* cx, JS::HandleObject object, const char* name, JS::HandleValue value) {
    // The second test also covers an exception left pending while the value was being made, even
    // though setting the property then worked.
    if (!JS_SetProperty(cx, object, name, value) || JS_IsExceptionPending(cx)) JS_ClearPendingException(cx);
}

void setIntArray(JSContext* cx, JS::HandleObject object, const char* name, const std::vector<int>& values) {
    // Rooted because setting the property can allocate and start a garbage collection, which could
    // free or move an array held only by a bare value.
    JS::RootedValue array(cx, jsval_from_int_vector(cx, values));
    setResultProperty(cx, object, name, array);
}

// A result object, or null (and the call still succeeds) when none was made.
JSObject* newResultObject(JSContext* cx) {
    JSObject* object = JS_NewPlainObject(cx);
    // The callers go on to return true, and a native that succeeds must not leave an exception
    // pending.
    if (!object) JS_ClearPendingException(cx);
    return object;
}

// The results are parallel integer arrays filled by one walk of a map: one
// value per entry in the entry arrays, one per record in the record arrays.

// One record array: its property name and the record's field, widened by the
// field's signedness.
template <class Record>
struct Column {
    const char* name;
    // A plain function pointer is enough because the lambdas given here capture nothing. The
    // fields they return are 16-bit or signed 32-bit, so each fits an int unchanged.
    int (*value)(const Record&);
};

// The result of a map of record lists: the ids and list sizes, then one
// array per column.
template <class Key, class Record>
JSObject* flatResult(JSContext* cx, const std::unordered_map<Key, std::vector<Record>>& map, const char* idName,
                     const char* sizeName, std::initializer_list<Column<Record>> columns) {
    // Ids 3 with two records and 7 with one give ids [3, 7] and sizes [2, 1], and each column
    // holds three values, the first two of them for id 3. A script finds the records of an id by
    // adding up the sizes before it. The map is unordered, so the ids come in no particular order.
    std::vector<int> ids, sizes;
    std::vector<std::vector<int>> values(columns.size());
    for (const auto& entry : map) {
        ids.push_back(entry.first);
        sizes.push_back(static_cast<int>(entry.second.size()));
        for (const Record& record : entry.second) {
            // Steps through the value arrays alongside the columns, so the nth column fills the
            // nth array and one record lands at the same index in each.
            auto column = values.begin();
            for (const Column<Record>& field : columns) (column++)->push_back(field.value(record));
        }
    }
    // Rooted for the rest of the function, since each array made below may start a garbage
    // collection.
    JS::RootedObject object(cx, newResultObject(cx));
    if (!object) return nullptr;
    setIntArray(cx, object, idName, ids);
    setIntArray(cx, object, sizeName, sizes);
    auto column = values.begin();
    for (const Column<Record>& field : columns) setIntArray(cx, object, field.name, *column++);
    return object;
}

// Lineups hold groups that hold items: a third level of arrays.
JSObject* lineupObject(JSContext* cx, const TqFishScript_AUTO& data) {
    // A lineup 5 with two groups of two items and one item gives one id, size [2], two start and
    // two end frames, group sizes [2, 1] and three values in each item array. Reading it back
    // takes two running positions: the lineup sizes count groups, and the group sizes count items.
    std::vector<int> ids, sizes, startFrames, endFrames, groupSizes, scriptIds, appearFrames, mainIds;
    for (const auto& lineup : data.getLineupMap()) {
        ids.push_back(lineup.first);
        sizes.push_back(static_cast<int>(lineup.second.size()));
        for (const LineupGroup& group : lineup.second) {
            // The frames are unsigned in the file but go out as signed integers: 4294967295
            // reaches the script as -1.
            startFrames.push_back(static_cast<int32_t>(group.startFrame));
            endFrames.push_back(static_cast<int32_t>(group.endFrame));
            groupSizes.push_back(static_cast<int>(group.items.size()));
            for (const LineupItem& item : group.items) {
                scriptIds.push_back(item.scriptId);
                appearFrames.push_back(item.appearFrame);
                mainIds.push_back(item.mainId);
            }
        }
    }
    JS::RootedObject object(cx, newResultObject(cx));
    if (!object) return nullptr;
    // Holds pointers to the arrays filled above, so none is copied just to pair it with its name.
    const std::pair<const char*, const std::vector<int>*> arrays[] = {
        {"LineupIDArr", &ids},
        {"LineupSizeArr", &sizes},
        {"LineupStartFrameArr", &startFrames},
        {"LineupEndFrameArr", &endFrames},
        {"LineupOnSectionLineupSizeArr", &groupSizes},
        {"LineupScriptIDArr", &scriptIds},
        {"LineupScriptAppearFrameArr", &appearFrames},
        {"LineupScriptMainIDArr", &mainIds}};
    for (const auto& array : arrays) setIntArray(cx, object, array.first, *array.second);
    return object;
}

JSObject* swatchObject(JSContext* cx, const TqFishScript_AUTO& data) {
    using Item = RandSwatchItem;
    // The property names are what scripts look up, so each must keep its exact spelling,
    // "ApparrFrameArr" included. The ids are the one-byte map keys and so range from 0 to 255.
    return flatResult<uint8_t, Item>(
        cx, data.getRandSwatchMap(), "RandSwatchIDArr", "RandSwatchSize",
        {{"FishTypeArr", [](const Item& item) -> int { return item.fishType; }},
         {"TrackIDArr", [](const Item& item) -> int { return item.trackId; }},
         {"ScriptIDArr", [](const Item& item) -> int { return item.scriptId; }},
         {"FishGroupTrackIDArr", [](const Item& item) -> int { return item.fishGroupTrackId; }},
         {"ApparrFrameArr", [](const Item& item) -> int { return item.appearFrame; }},
         {"FishMainIDArr", [](const Item& item) -> int { return item.fishMainId; }}});
}

// The angles go last, each truncated toward zero to an integer.
JSObject* trackObject(JSContext* cx, const TqFishScript_AUTO& data) {
    const TrackMap& tracks = data.getTrackMap();
    JS::RootedObject object(cx, flatResult<uint16_t, TrackPoint>(
                                    cx, tracks, "TrackIDArr", "TrackSizeArr",
                                    {{"TrackXArr", [](const TrackPoint& point) -> int { return point.x; }},
                                     {"TrackYArr", [](const TrackPoint& point) -> int { return point.y; }}}));
    if (!object) return nullptr;
    // Collected apart from the columns, because a Column yields int and these are floats with a
    // converter of their own. The nth angle belongs to the nth x and y.
    std::vector<float> angles;
    for (const auto& track : tracks) { // the same walk: the map has not changed
        for (const TrackPoint& point : track.second) angles.push_back(point.angle);
    }
    JS::RootedValue angleArray(cx, jsval_from_float_vector(cx, angles));
    setResultProperty(cx, object, "TrackAngle", angleArray);
    return object;
}

JSObject* scriptObject(JSContext* cx, const TqFishScript_AUTO& data) {
    using Item = ScriptItem;
    // The signedness of the fields shows in the numbers: the two bytes FF FF come out as -1 in
    // ScriptXArr but as 65535 in TrackIDArr.
    return flatResult<uint16_t, Item>(cx, data.getScriptMap(), "ScriptIDArr", "ScriptSizeArr",
                                      {{"AppearFrameArr", [](const Item& item) -> int { return item.appearFrame; }},
                                       {"TrackIDArr", [](const Item& item) -> int { return item.trackId; }},
                                       {"ScriptFishTypeArr", [](const Item& item) -> int { return item.fishType; }},
                                       {"ScriptXArr", [](const Item& item) -> int { return item.x; }},
                                       {"ScriptYArr", [](const Item& item) -> int { return item.y; }}});
}

using BuildResult = JSObject* (*)(JSContext*, const TqFishScript_AUTO&);

// An argument given to a function that takes none: "invalid call: <name>".
bool refuseArguments(JSContext* cx, const char* functionName) {
    jsbRaiseError(cx, "invalid call: TqFishScript_AUTO::%s", functionName);
    return false;
}

// The load functions that take no argument.
bool loadWithoutArguments(JSContext* cx, unsigned argc, JS::Value* vp, const char* functionName,
                          void (TqFishScript_AUTO::*load)(), BuildResult build) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    TqFishScript_AUTO* data = nativeOfThis(cx, args, functionName);
    if (!data) return false;
    // Tested before the load, so a refused call reads no file and leaves the map as it was.
    if (argc != 0) return refuseArguments(cx, functionName);
    (data->*load)();
    // Built on each call, also when the map was already filled and no file was read. A file that
    // gave no data leads to an object built from empty lists, not to null.
    args.rval().setObjectOrNull(build(cx, *data));
    return true;
}

// The release functions, which take no argument.
bool release(JSContext* cx, unsigned argc, JS::Value* vp, const char* functionName,
             void (TqFishScript_AUTO::*releaseData)()) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    TqFishScript_AUTO* data = nativeOfThis(cx, args, functionName);
    if (!data) return false;
    if (argc != 0) return refuseArguments(cx, functionName);
    (data->*releaseData)();
    // The return slot shares its place with the called function, so it has to be set for the
    // script to see undefined.
    args.rval().setUndefined();
    return true;
}

bool TqFishScript_AUTO_SetRootFolderPath(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    TqFishScript_AUTO* data = nativeOfThis(cx, args, "SetRootFolderPath");
    if (!data) return false;
    args.rval().setUndefined();
    // Any other argument count is accepted without an error and leaves the root folder unchanged,
    // unlike the load and release functions that raise one.
    if (argc != 1) return true;
    std::string path;
    if (!jsval_to_string(cx, args[0], &path)) {
        JSB_REPORT(cx, "TqFishScript_AUTO::SetRootFolderPath",
                   "TqFishScript_AUTO SetRootFolderPath : Error processing arguments");
        return false;
    }
    // Affects later file reads only. Lineups, tracks and scripts already loaded stay until
    // released, so a new root shows for them only after a release and another load.
    data->SetRootFolderPath(path);
    return true;
}

bool TqFishScript_AUTO_LoadFishRandSwatchBind(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    TqFishScript_AUTO* data = nativeOfThis(cx, args, "LoadFishRandSwatchBind");
    if (!data) return false;
    // A wrong count answers undefined without an error, and the swatches held are kept.
    if (argc != 1) {
        args.rval().setUndefined();
        return true;
    }
    int32_t index = 0;
    // Converted before anything is released, so a bad index does not cost the swatches already
    // loaded.
    if (!jsval_to_int32_t(cx, args[0], &index)) {
        JSB_REPORT(cx, "TqFishScript_AUTO::LoadFishRandSwatchBind",
                   "TqFishScript_AUTO LoadFishRandSwatchBind : Error processing arguments");
        return false;
    }
    // Reads the file each time, even for the index loaded last, because the held swatches are
    // dropped first.
    data->LoadFishRandSwatch(index);
    args.rval().setObjectOrNull(swatchObject(cx, *data));
    return true;
}

// Frees the swatches ahead of time; the next swatch load would drop them anyway.
bool TqFishScript_AUTO_ReleaseFishRandSwatchBind(JSContext* cx, unsigned argc, JS::Value* vp) {
    return release(cx, argc, vp, "ReleaseFishRandSwatchBind", &TqFishScript_AUTO::ReleaseFishRandSwatch);
}

// Repeated calls answer from the map until ReleaseNormalTrackBind empties it, though the arrays
// are built anew for each.
bool TqFishScript_AUTO_LoadNormalTrackBind(JSContext* cx, unsigned argc, JS::Value* vp) {
    return loadWithoutArguments(cx, argc, vp, "LoadNormalTrackBind", &TqFishScript_AUTO::LoadNormalTrack,
                                trackObject);
}

// Makes the next LoadNormalTrackBind read the file again, under the root folder set by then.
bool TqFishScript_AUTO_ReleaseNormalTrackBind(JSContext* cx, unsigned argc, JS::Value* vp) {
    return release(cx, argc, vp, "ReleaseNormalTrackBind", &TqFishScript_AUTO::ReleaseNormalTrack);
}

bool TqFishScript_AUTO_LoadFishScriptInfoBind(JSContext* cx, unsigned argc, JS::Value* vp) {
    return loadWithoutArguments(cx, argc, vp, "LoadFishScriptInfoBind", &TqFishScript_AUTO::LoadFishScriptInfo,
                                scriptObject);
}

bool TqFishScript_AUTO_ReleaseScriptInfoBind(JSContext* cx, unsigned argc, JS::Value* vp) {
    return release(cx, argc, vp, "ReleaseScriptInfoBind", &TqFishScript_AUTO::ReleaseScriptInfo);
}

// Takes lineupObject as its builder, since flatResult handles only two levels and lineups have
// three.
bool TqFishScript_AUTO_LoadFishLineupInfoBind(JSContext* cx, unsigned argc, JS::Value* vp) {
    return loadWithoutArguments(cx, argc, vp, "LoadFishLineupInfoBind", &TqFishScript_AUTO::LoadFishLineupInfo,
                                lineupObject);
}

bool TqFishScript_AUTO_ReleaseLineupInfoBind(JSContext* cx, unsigned argc, JS::Value* vp) {
    return release(cx, argc, vp, "ReleaseLineupInfoBind", &TqFishScript_AUTO::ReleaseLineupInfo);
}

using ownscriptclass::functionFlags;

// The 0 in each entry is only the length property that scripts can read on the function; the
// natives check the real argument count themselves. JS_FS_END marks the end of the table, so new
// entries go before it.
const JSFunctionSpec functions[] = {
    JS_FN("SetRootFolderPath", jsb::explained<TqFishScript_AUTO_SetRootFolderPath>, 0, functionFlags),
    JS_FN("LoadFishRandSwatchBind", jsb::explained<TqFishScript_AUTO_LoadFishRandSwatchBind>, 0, functionFlags),
    JS_FN("ReleaseFishRandSwatchBind", jsb::explained<TqFishScript_AUTO_ReleaseFishRandSwatchBind>, 0, functionFlags),
    JS_FN("LoadNormalTrackBind", jsb::explained<TqFishScript_AUTO_LoadNormalTrackBind>, 0, functionFlags),
    JS_FN("ReleaseNormalTrackBind", jsb::explained<TqFishScript_AUTO_ReleaseNormalTrackBind>, 0, functionFlags),
    JS_FN("LoadFishScriptInfoBind", jsb::explained<TqFishScript_AUTO_LoadFishScriptInfoBind>, 0, functionFlags),
    JS_FN("ReleaseScriptInfoBind", jsb::explained<TqFishScript_AUTO_ReleaseScriptInfoBind>, 0, functionFlags),
    JS_FN("LoadFishLineupInfoBind", jsb::explained<TqFishScript_AUTO_LoadFishLineupInfoBind>, 0, functionFlags),
    JS_FN("ReleaseLineupInfoBind", jsb::explained<TqFishScript_AUTO_ReleaseLineupInfoBind>, 0, functionFlags),
    JS_FS_END};

} // namespace

// Has to run on a global before its scripts can construct the class.
void TqFishScript_AUTO_registerAll(JSContext* cx, JS::HandleObject global) {
    ownscriptclass::initClass(cx, global, &TqFishScript_AUTO_jsClass, jsb::explained<TqFishScript_AUTO_constructor>,
                              functions);
}
