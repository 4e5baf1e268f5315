/*
 * Drives the fishing script class from JavaScript source and compares what eval gives back as
 * strings. The fixture makes a global object fish; a test writes binary files into the temporary
 * folder, a Load call reads them through the object's own native, and the result is a set of
 * parallel arrays. Further tests cover argument counts, calls on the wrong object and the lifetime
 * of the native objects, which lasts until the context ends unless their root is removed earlier.
 */
#include "FishBytes.h"
#include "FishingScriptFixture.h"
#include "ProxyTables.h"

#include <cstring>

namespace {

class FishScript : public FishingScriptFixture {
protected:
    // The base comes first, since eval needs its context and realm. Declared with var, fish is a
    // property of the global object, where the finalizer test looks it up.
    void SetUp() override {
        FishingScriptFixture::SetUp();
        eval("var fish = new TqFishScript_AUTO();");
    }
};

// Writes a track file: tracks 3 (two points) and 9 (one point).
void writeTracks(const TempFolder& game, const std::string& folder) {
    FishBytes file;
    file.i32(2);
    // The fractions tell truncation from rounding: 90.7 gives 90, not 91, and -0.5 gives 0, where
    // flooring would give -1.
    file.u16(3).u16(2).i16(-5).i16(6).f32(90.7f).i16(7).i16(-8).f32(-0.5f);
    file.u16(9).u16(1).i16(100).i16(200).f32(-181.9f);
    game.write(folder + "Track/TrackNormal.bytes", file.str());
}

// The points of all tracks lie in one run, so the script keeps a running index and takes
// TrackSizeArr[i] points per track. Since 0 and -0 print alike, the answer of Object.is goes
// before each angle: false0 proves that -0.5 became a positive zero.
TEST_F(FishScript, TrackArraysAreParallelAndAnglesAreTruncated) {
    writeTracks(game, "");
    eval("var t = fish.LoadNormalTrackBind();");
    EXPECT_EQ(eval("Object.keys(t).join()"), "TrackIDArr,TrackSizeArr,TrackXArr,TrackYArr,TrackAngle");
    // Pair every track with its points, whatever order the map walked.
    EXPECT_EQ(eval("var out = [], at = 0;"
                   "for (var i = 0; i < t.TrackIDArr.length; i++) {"
                   "  var points = [];"
                   "  for (var p = 0; p < t.TrackSizeArr[i]; p++, at++)"
                   "    points.push(t.TrackXArr[at] + '/' + t.TrackYArr[at] + '/' + Object.is(t.TrackAngle[at], -0) + t.TrackAngle[at]);"
                   "  out.push(t.TrackIDArr[i] + ':' + points.join(' '));"
                   "}"
                   "out.sort().join(' | ')"),
              "3:-5/6/false90 7/-8/false0 | 9:100/200/false-181");
}

TEST_F(FishScript, FieldsWidenBySignednessInEveryResult) {
    FishBytes lineups;
    lineups.i32(1).u16(0xFFFF).u16(2);
    // The start frame reaches the script as a signed 32-bit number, so 0xFFFFFFFF becomes -1. The
    // lineup id 0xFFFF stays 65535, while the same bits as a script id give -1.
    lineups.u32(0xFFFFFFFFu).u32(20).i8(1).u16(0xFFFF).u16(0).i32(-3).i32(4);
    lineups.u32(30).u32(40).i8(0);
    game.write("Lineup/Lineup.bytes", lineups.str());
    EXPECT_EQ(eval("JSON.stringify(fish.LoadFishLineupInfoBind())"),
              "{\"LineupIDArr\":[65535],\"LineupSizeArr\":[2],\"LineupStartFrameArr\":[-1,30],"
              "\"LineupEndFrameArr\":[20,40],\"LineupOnSectionLineupSizeArr\":[1,0],\"LineupScriptIDArr\":[-1],"
              "\"LineupScriptAppearFrameArr\":[-3],\"LineupScriptMainIDArr\":[4]}");

    FishBytes swatches;
    // The key is the low byte, 0x1FE & 0xFF = 254. The 16-bit ids widen as unsigned, so 0x8000
    // gives 32768.
    swatches.i32(1).i32(0x1FE).i32(1).i16(-2).u16(0xFFFF).u16(0x8000).u16(0xFFFE).i32(-5).i32(6);
    game.write("RandSwatch/RandSwatch_0.bytes", swatches.str());
    EXPECT_EQ(eval("JSON.stringify(fish.LoadFishRandSwatchBind(0))"),
              "{\"RandSwatchIDArr\":[254],\"RandSwatchSize\":[1],\"FishTypeArr\":[-2],\"TrackIDArr\":[65535],"
              "\"ScriptIDArr\":[32768],\"FishGroupTrackIDArr\":[65534],\"ApparrFrameArr\":[-5],\"FishMainIDArr\":[6]}");

    FishBytes scripts;
    scripts.i32(1).u16(0x8001).u16(1).i32(-7).u16(0xFFFF).u16(0xFFFF).i16(-1).i16(0x7FFF);
    game.write("Script/Script.bytes", scripts.str());
    EXPECT_EQ(eval("JSON.stringify(fish.LoadFishScriptInfoBind())"),
              "{\"ScriptIDArr\":[32769],\"ScriptSizeArr\":[1],\"AppearFrameArr\":[-7],\"TrackIDArr\":[65535],"
              "\"ScriptFishTypeArr\":[65535],\"ScriptXArr\":[-1],\"ScriptYArr\":[32767]}");
}

// The arrays exist even without a file, so a script can read their lengths without checking for
// them first.
TEST_F(FishScript, NothingLoadedGivesEmptyArrays) {
    EXPECT_EQ(eval("JSON.stringify(fish.LoadNormalTrackBind())"),
              "{\"TrackIDArr\":[],\"TrackSizeArr\":[],\"TrackXArr\":[],\"TrackYArr\":[],\"TrackAngle\":[]}");
}

TEST_F(FishScript, LoadsFollowTheRootFolderAndTheReleaseRules) {
    writeTracks(game, "fish/");
    eval("fish.SetRootFolderPath('fish/');");
    EXPECT_EQ(eval("fish.LoadNormalTrackBind().TrackIDArr.length"), "2");
    // A new folder matters only to a load that really reads; the data in memory stays until the
    // release below.
    eval("fish.SetRootFolderPath('elsewhere/');");
    EXPECT_EQ(eval("fish.LoadNormalTrackBind().TrackIDArr.length"), "2") << "loaded once";
    EXPECT_EQ(eval("fish.ReleaseNormalTrackBind()"), "undefined");
    EXPECT_EQ(eval("fish.LoadNormalTrackBind().TrackIDArr.length"), "0");
    EXPECT_EQ(eval("var other = new TqFishScript_AUTO(); other.SetRootFolderPath('fish/');"
                   "other.LoadNormalTrackBind().TrackIDArr.length + ' ' + fish.LoadNormalTrackBind().TrackIDArr.length"),
              "2 0")
        << "two objects share nothing";
    EXPECT_EQ(eval("fish.SetRootFolderPath(12); fish.SetRootFolderPath(); fish.SetRootFolderPath('a', 'b')"),
              "undefined");
    // The folder is a bare prefix: "12" leads to 12Track/TrackNormal.bytes, with no separator
    // added. The earlier load that found nothing is not remembered, so this one reads the file
    // without a release.
    writeTracks(game, "12");
    EXPECT_EQ(eval("fish.LoadNormalTrackBind().TrackIDArr.length"), "2")
        << "a number converts, and other argument counts change nothing";
}

// LoadFishRandSwatchBind and SetRootFolderPath let a wrong number of arguments pass in silence,
// while the other methods throw. An explicit undefined counts as an argument.
TEST_F(FishScript, ArgumentCountQuirks) {
    const struct {
        const char* call;
        const char* outcome;
    } cases[] = {
        {"fish.LoadFishRandSwatchBind()", "no exception"},
        {"fish.LoadFishRandSwatchBind(1, 2)", "no exception"},
        {"fish.LoadFishRandSwatchBind({})", "TqFishScript_AUTO LoadFishRandSwatchBind : Error processing arguments"},
        {"fish.SetRootFolderPath({})", "TqFishScript_AUTO SetRootFolderPath : Error processing arguments"},
        {"fish.SetRootFolderPath(null)", "TqFishScript_AUTO SetRootFolderPath : Error processing arguments"},
        {"fish.ReleaseNormalTrackBind(1)", "invalid call: TqFishScript_AUTO::ReleaseNormalTrackBind"},
        {"fish.ReleaseFishRandSwatchBind(1)", "invalid call: TqFishScript_AUTO::ReleaseFishRandSwatchBind"},
        {"fish.ReleaseLineupInfoBind(1)", "invalid call: TqFishScript_AUTO::ReleaseLineupInfoBind"},
        {"fish.ReleaseScriptInfoBind(1)", "invalid call: TqFishScript_AUTO::ReleaseScriptInfoBind"},
        {"fish.LoadNormalTrackBind(1)", "invalid call: TqFishScript_AUTO::LoadNormalTrackBind"},
        {"fish.LoadFishScriptInfoBind(1)", "invalid call: TqFishScript_AUTO::LoadFishScriptInfoBind"},
        {"fish.LoadFishLineupInfoBind(undefined)", "invalid call: TqFishScript_AUTO::LoadFishLineupInfoBind"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(thrownMessage(c.call), c.outcome) << c.call;
        // The script's own catch must have cleared the error, or it would leak into the next case.
        EXPECT_FALSE(JS_IsExceptionPending(cx));
    }
    EXPECT_EQ(eval("fish.LoadFishRandSwatchBind()"), "undefined");
}

// The receivers in turn: a prototype without a native, a plain object, an object of the other
// class, a number, and none at all, since (0, f)() drops it.
TEST_F(FishScript, CallsOnObjectsWithoutTheirNativeAreRefused) {
    const char* calls[] = {"TqFishScript_AUTO.prototype.LoadNormalTrackBind()",
                           "fish.LoadNormalTrackBind.call({})",
                           "fish.ReleaseLineupInfoBind.call(new TqSoundManager_AUTO())",
                           "fish.LoadNormalTrackBind.call(5)",
                           "(0, fish.LoadNormalTrackBind)()"};
    for (const char* call : calls) {
        EXPECT_EQ(thrownMessage(call), "Invalid object call for function " +
                                           std::string(std::strstr(call, "Release") ? "ReleaseLineupInfoBind"
                                                                                     : "LoadNormalTrackBind"))
            << call;
    }
}

TEST_F(FishScript, ObjectsLiveUntilTheContextEndsAndThenFreeTheirData) {
    writeTracks(game, "");
    // Neither object can be reached from the script any more, yet the root kept for each holds it
    // through a full collection.
    eval("fish.LoadNormalTrackBind(); fish = null; new TqFishScript_AUTO();");
    collectGarbage();
    EXPECT_EQ(jsb_proxy_pair_count(), 2u) << "rooted under their name";
    restartHost(); // the sanitizer's leak check sees whether the natives were freed
    EXPECT_EQ(jsb_proxy_pair_count(), 0u);
}

TEST_F(FishScript, AFinalizedObjectLeavesNoPairBehind) {
    JS::RootedValue value(cx);
    JS::RootedObject global(cx, host->getGlobal());
    ASSERT_TRUE(JS_GetProperty(cx, global, "fish", &value));
    ProxyRecord* record = jsb_find_proxy_by_object(&value.toObject());
    ASSERT_NE(record, nullptr);
    // Taken before the collection, while the record is still valid. Afterwards the pointer serves
    // as a lookup key and is not followed.
    void* native = record->native;
    removeObjectRoot(cx, &record->object);
    eval("fish = null;");
    // The root, the global variable and this rooted value each kept the object alive; with one
    // left in place, the collection would not finalize it.
    value.setUndefined();
    collectGarbage();
    EXPECT_EQ(jsb_find_proxy_by_native(native), nullptr);
    EXPECT_EQ(jsb_proxy_pair_count(), 0u);
}

} // namespace
