/*
 * Checks how the fish data loader turns small binary files into maps keyed by id. A test builds a
 * file with FishBytes, writes it into a temporary folder that FileUtils searches, calls a Load
 * method and looks the id up in the matching map. The root folder and the data already held both
 * persist in the loader between calls, so the order of SetRootFolderPath, Load and Release decides
 * what a test sees.
 */
#include "FishBytes.h"
#include "TempFolder.h"
#include "TqFishScriptNative.h"
#include "files/FileUtils.h"

#include <gtest/gtest.h>

namespace {

// One track file with a single track: id and its one point's x.
std::string trackFile(uint16_t id, int16_t x) {
    FishBytes file;
    // The leading 1 is the track count and the u16 after the id is the point count; a reader that
    // disagrees on one width misreads all that follows.
    file.i32(1).u16(id).u16(1).i16(x).i16(0).f32(0.0f);
    return file.str();
}

std::string swatchFile(int32_t id) {
    FishBytes file;
    file.i32(1).i32(id).i32(1).i16(1).u16(2).u16(3).u16(4).i32(5).i32(6);
    return file.str();
}

class FishData : public ::testing::Test {
protected:
    // FileUtils is a singleton that outlives the test, so TearDown has to take the folder out of
    // the search paths again.
    void SetUp() override { cocos2d::FileUtils::getInstance()->setSearchPaths({game.path()}); }
    void TearDown() override { cocos2d::FileUtils::getInstance()->setSearchPaths({}); }

    TempFolder game;
    TqFishScript_AUTO data;
};

TEST_F(FishData, WithoutARootFolderTheBareRelativePathsAreRead) {
    game.write("Track/TrackNormal.bytes", trackFile(3, 1));
    FishBytes lineups;
    lineups.i32(1).u16(2).u16(1).u32(1).u32(2).i8(0);
    game.write("Lineup/Lineup.bytes", lineups.str());
    FishBytes scripts;
    scripts.i32(1).u16(4).u16(1).i32(1).u16(1).u16(1).i16(1).i16(1);
    game.write("Script/Script.bytes", scripts.str());
    game.write("RandSwatch/RandSwatch_12.bytes", swatchFile(5));

    data.LoadNormalTrack();
    data.LoadFishLineupInfo();
    data.LoadFishScriptInfo();
    // The argument picks the file, RandSwatch_12.bytes, while the map key comes from inside it: 5,
    // not 12.
    data.LoadFishRandSwatch(12);
    EXPECT_EQ(data.getTrackMap().count(3), 1u);
    EXPECT_EQ(data.getLineupMap().count(2), 1u);
    EXPECT_EQ(data.getScriptMap().count(4), 1u);
    EXPECT_EQ(data.getRandSwatchMap().count(5), 1u);
}

TEST_F(FishData, TheRootFolderIsAPlainPrefix) {
    game.write("fishTrack/TrackNormal.bytes", trackFile(8, 1));
    data.SetRootFolderPath("fish");
    data.LoadNormalTrack();
    EXPECT_EQ(data.getTrackMap().count(8), 1u) << "no separator is added after the root folder";
}

TEST_F(FishData, LoadedDataStaysUntilReleasedWhateverTheRootFolder) {
    game.write("a/Track/TrackNormal.bytes", trackFile(1, 10));
    game.write("b/Track/TrackNormal.bytes", trackFile(2, 20));
    data.SetRootFolderPath("a/");
    data.LoadNormalTrack();
    data.SetRootFolderPath("b/");
    // Track data is still held, so this load reads nothing: b/ neither replaces nor adds to what
    // came from a/.
    data.LoadNormalTrack();
    EXPECT_EQ(data.getTrackMap().count(1), 1u);
    EXPECT_EQ(data.getTrackMap().count(2), 0u);

    data.ReleaseNormalTrack();
    EXPECT_TRUE(data.getTrackMap().empty());
    data.LoadNormalTrack();
    EXPECT_EQ(data.getTrackMap().count(2), 1u);
    EXPECT_EQ(data.getTrackMap().size(), 1u);
}

TEST_F(FishData, AFileThatYieldsNothingIsReadAgainByTheNextLoad) {
    FishBytes negative;
    // A count of -1 gives no tracks. The map stays empty, and an empty map is what lets the next
    // load read the file again.
    negative.i32(-1);
    game.write("Track/TrackNormal.bytes", negative.str());
    data.LoadNormalTrack();
    EXPECT_TRUE(data.getTrackMap().empty());
    game.write("Track/TrackNormal.bytes", trackFile(4, 1));
    data.LoadNormalTrack();
    EXPECT_EQ(data.getTrackMap().count(4), 1u);
}

TEST_F(FishData, MissingFilesLoadNothing) {
    data.LoadNormalTrack();
    data.LoadFishLineupInfo();
    data.LoadFishScriptInfo();
    data.LoadFishRandSwatch(1);
    EXPECT_TRUE(data.getTrackMap().empty());
    EXPECT_TRUE(data.getLineupMap().empty());
    EXPECT_TRUE(data.getScriptMap().empty());
    EXPECT_TRUE(data.getRandSwatchMap().empty());
}

TEST_F(FishData, EverySwatchLoadReplacesTheSwatchesHeld) {
    game.write("RandSwatch/RandSwatch_2.bytes", swatchFile(20));
    game.write("RandSwatch/RandSwatch_3.bytes", swatchFile(30));
    // Unlike tracks, swatches need no release between loads: id 20 is gone once file 3 is read.
    data.LoadFishRandSwatch(2);
    data.LoadFishRandSwatch(3);
    ASSERT_EQ(data.getRandSwatchMap().size(), 1u);
    EXPECT_EQ(data.getRandSwatchMap().count(30), 1u);
    data.LoadFishRandSwatch(-4); // no such file: nothing is left
    EXPECT_TRUE(data.getRandSwatchMap().empty());
}

} // namespace
