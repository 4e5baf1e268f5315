/*
 * Builds small data files field by field, reads them with FishDataReader and compares the maps
 * that come out. The four formats share one shape: a signed 32-bit block count, then blocks made
 * of a key, a record count and the records; in lineups the records are groups with item lists of
 * their own. The tests go from well-formed and empty blocks over repeated keys to cut, oversized
 * and random input. The buffers made by FishBytes are exactly as long as their data, so a read
 * beyond the end shows up under a sanitizer.
 */
#include "FishBytes.h"
#include "FishDataReader.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// The map type is deduced from the method passed in, so one helper serves all four formats.
template <class Map>
Map parse(const std::vector<unsigned char>& bytes, void (FishDataReader::*read)(Map&)) {
    Map map;
    FishDataReader reader(bytes.data(), bytes.size());
    (reader.*read)(map);
    return map;
}

LineupMap lineups(const FishBytes& file) { return parse(file.all(), &FishDataReader::readLineups); }
TrackMap tracks(const FishBytes& file) { return parse(file.all(), &FishDataReader::readTracks); }
RandSwatchMap swatches(const FishBytes& file) { return parse(file.all(), &FishDataReader::readRandSwatches); }
ScriptMap scripts(const FishBytes& file) { return parse(file.all(), &FishDataReader::readScripts); }

// Writes 2 + 2 + 4 + 4 = 12 bytes. The 0xABCD fills a field that the tests do not check.
void lineupItem(FishBytes& file, uint16_t scriptId, int32_t appearFrame, int32_t mainId) {
    file.u16(scriptId).u16(0xABCD).i32(appearFrame).i32(mainId);
}
void trackPoint(FishBytes& file, int16_t x, int16_t y, float angle) { file.i16(x).i16(y).f32(angle); }
// Writes 16 bytes. The constants 300, 400 and 77 come back as scriptId, fishGroupTrackId and
// fishMainId.
void swatchItem(FishBytes& file, int16_t fishType, uint16_t trackId, int32_t appearFrame) {
    file.i16(fishType).u16(trackId).u16(300).u16(400).i32(appearFrame).i32(77);
}
// Writes 12 bytes. The y is the negative of x, so a reader that swapped the two would be noticed.
void scriptItem(FishBytes& file, int32_t appearFrame, uint16_t trackId, int16_t x) {
    file.i32(appearFrame).u16(trackId).u16(9).i16(x).i16(-x);
}

TEST(FishDataReader, LineupGroupsWithANegativeItemCountHoldNoItems) {
    FishBytes file;
    file.i32(1).u16(7).u16(2);
    file.u32(10).u32(0xFFFFFFF0u).i8(-1); // 0xFF: no items, the group is 9 bytes
    file.u32(30).u32(40).i8(1);
    lineupItem(file, 0xFFFF, 5, 6);
    const LineupMap map = lineups(file);
    ASSERT_EQ(map.size(), 1u);
    const std::vector<LineupGroup>& groups = map.at(7);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].startFrame, 10u);
    EXPECT_EQ(groups[0].endFrame, 0xFFFFFFF0u);
    EXPECT_TRUE(groups[0].items.empty());
    EXPECT_EQ(groups[1].startFrame, 30u);
    ASSERT_EQ(groups[1].items.size(), 1u);
    // The script id is read as signed, so 0xFFFF becomes -1.
    EXPECT_EQ(groups[1].items[0].scriptId, -1);
    EXPECT_EQ(groups[1].items[0].appearFrame, 5);
    EXPECT_EQ(groups[1].items[0].mainId, 6);
}

TEST(FishDataReader, EmptyBlocksAreTheirHeaderAlone) {
    // Lineups, tracks and scripts: an id or a count of 0 leaves 4 bytes, and
    // the next header starts right after them whatever the count said.
    FishBytes lineupFile;
    // Three blocks, as id/count: 0/3, 4/0 and 9/1. A reader that tried to read three groups for
    // the first would swallow the headers behind it and miss lineup 9.
    lineupFile.i32(3).u16(0).u16(3).u16(4).u16(0).u16(9).u16(1);
    lineupFile.u32(1).u32(2).i8(0);
    const LineupMap lineupMap = lineups(lineupFile);
    ASSERT_EQ(lineupMap.size(), 1u);
    EXPECT_EQ(lineupMap.at(9).size(), 1u);

    FishBytes trackFile;
    trackFile.i32(2).u16(0).u16(5).u16(3).u16(1);
    trackPoint(trackFile, 1, 2, 3.0f);
    const TrackMap trackMap = tracks(trackFile);
    ASSERT_EQ(trackMap.size(), 1u);
    EXPECT_EQ(trackMap.at(3).size(), 1u);

    // Swatches: 8-byte headers, empty when either number is not positive.
    FishBytes swatchFile;
    // Blocks as id/count: -1/2, 6/0, 6/-3 and 8/1; only the last has records.
    swatchFile.i32(4).i32(-1).i32(2).i32(6).i32(0).i32(6).i32(-3).i32(8).i32(1);
    swatchItem(swatchFile, 1, 2, 3);
    const RandSwatchMap swatchMap = swatches(swatchFile);
    ASSERT_EQ(swatchMap.size(), 1u);
    EXPECT_EQ(swatchMap.at(8).size(), 1u);
}

TEST(FishDataReader, ALaterLineupReplacesAnEarlierOneOfTheSameId) {
    FishBytes file;
    file.i32(2);
    file.u16(5).u16(2).u32(1).u32(2).i8(0).u32(3).u32(4).i8(0);
    // One group against the two before it: a size of 1 shows replacement, where appending would
    // give 3.
    file.u16(5).u16(1).u32(100).u32(200).i8(0);
    const LineupMap map = lineups(file);
    ASSERT_EQ(map.at(5).size(), 1u);
    EXPECT_EQ(map.at(5)[0].startFrame, 100u);
}

TEST(FishDataReader, TheFirstTrackSwatchOrScriptOfAKeyStays) {
    FishBytes trackFile;
    trackFile.i32(3).u16(5).u16(1);
    trackPoint(trackFile, 11, -12, 1.5f);
    // The repeated block holds two points, 16 bytes, that must still be passed over, or the header
    // of track 6 would be read out of them.
    trackFile.u16(5).u16(2);
    trackPoint(trackFile, 21, 22, 0.0f);
    trackPoint(trackFile, 23, 24, 0.0f);
    trackFile.u16(6).u16(1); // read after the duplicate's records
    trackPoint(trackFile, 31, 32, 0.0f);
    const TrackMap trackMap = tracks(trackFile);
    ASSERT_EQ(trackMap.size(), 2u);
    ASSERT_EQ(trackMap.at(5).size(), 1u);
    EXPECT_EQ(trackMap.at(5)[0].x, 11);
    EXPECT_EQ(trackMap.at(5)[0].y, -12);
    EXPECT_FLOAT_EQ(trackMap.at(5)[0].angle, 1.5f);
    EXPECT_EQ(trackMap.at(6)[0].x, 31);

    // Swatch keys are the low byte of the id: 0x101 and 0x201 collide.
    FishBytes swatchFile;
    swatchFile.i32(3).i32(0x101).i32(1);
    swatchItem(swatchFile, -2, 0xFFFF, 10);
    swatchFile.i32(0x201).i32(2);
    swatchItem(swatchFile, 3, 3, 20);
    swatchItem(swatchFile, 4, 4, 30);
    swatchFile.i32(0x1FF).i32(1);
    swatchItem(swatchFile, 5, 5, 40);
    const RandSwatchMap swatchMap = swatches(swatchFile);
    ASSERT_EQ(swatchMap.size(), 2u);
    ASSERT_EQ(swatchMap.at(1).size(), 1u);
    EXPECT_EQ(swatchMap.at(1)[0].fishType, -2);
    EXPECT_EQ(swatchMap.at(1)[0].trackId, 0xFFFF);
    EXPECT_EQ(swatchMap.at(1)[0].scriptId, 300);
    EXPECT_EQ(swatchMap.at(1)[0].fishGroupTrackId, 400);
    EXPECT_EQ(swatchMap.at(1)[0].appearFrame, 10);
    EXPECT_EQ(swatchMap.at(1)[0].fishMainId, 77);
    EXPECT_EQ(swatchMap.at(0xFF)[0].appearFrame, 40);

    FishBytes scriptFile;
    scriptFile.i32(2).u16(4).u16(1);
    scriptItem(scriptFile, 50, 60, -7);
    scriptFile.u16(4).u16(1);
    scriptItem(scriptFile, 51, 61, 8);
    const ScriptMap scriptMap = scripts(scriptFile);
    ASSERT_EQ(scriptMap.at(4).size(), 1u);
    const ScriptItem& item = scriptMap.at(4)[0];
    EXPECT_EQ(item.appearFrame, 50);
    EXPECT_EQ(item.trackId, 60);
    EXPECT_EQ(item.fishType, 9);
    EXPECT_EQ(item.x, -7);
    EXPECT_EQ(item.y, 7);
}

TEST(FishDataReader, ACountOfZeroOrLessReadsNoBlocks) {
    // The block after the count is well formed, so a reader that took -1 or INT32_MIN as unsigned
    // would store a track and fail here.
    for (int32_t count : {0, -1, INT32_MIN}) {
        FishBytes file;
        file.i32(count).u16(1).u16(1);
        trackPoint(file, 1, 1, 1.0f);
        EXPECT_TRUE(tracks(file).empty()) << count;
    }
}

// Total records held, per format, so that prefixes can be compared.
size_t recordCount(const LineupMap& map) {
    size_t count = 0;
    for (const auto& entry : map) {
        for (const LineupGroup& group : entry.second) count += 1 + group.items.size();
    }
    return count;
}
// Serves the other three maps; for a LineupMap the non-template overload above wins.
template <class Map>
size_t recordCount(const Map& map) {
    size_t count = 0;
    for (const auto& entry : map) count += entry.second.size();
    return count;
}

// Reads every prefix from 0 bytes to the whole file. The count may never drop as the file grows,
// and after the loop previous holds the result for the full length, which must equal fullCount.
template <class Map>
void expectEveryTruncationKeepsTheCompleteRecords(const FishBytes& file, void (FishDataReader::*read)(Map&),
                                                  size_t fullCount) {
    size_t previous = 0;
    for (size_t length = 0; length <= file.size(); ++length) {
        const size_t count = recordCount(parse(file.prefix(length), read));
        EXPECT_GE(count, previous) << "length " << length;
        previous = count;
    }
    EXPECT_EQ(previous, fullCount);
}

TEST(FishDataReader, TruncatedFilesKeepWhatWasCompleteAndNeverReadPastTheEnd) {
    FishBytes lineupFile;
    lineupFile.i32(2).u16(1).u16(2).u32(1).u32(2).i8(2);
    lineupItem(lineupFile, 1, 2, 3);
    lineupItem(lineupFile, 4, 5, 6);
    lineupFile.u32(7).u32(8).i8(0).u16(2).u16(1).u32(9).u32(10).i8(1);
    lineupItem(lineupFile, 7, 8, 9);
    // Three groups and three items make 6, since a group counts as a record itself.
    expectEveryTruncationKeepsTheCompleteRecords(lineupFile, &FishDataReader::readLineups, 6);

    FishBytes trackFile;
    trackFile.i32(2).u16(1).u16(2);
    trackPoint(trackFile, 1, 2, 3.0f);
    trackPoint(trackFile, 4, 5, 6.0f);
    trackFile.u16(1).u16(1); // a duplicate whose records are skipped
    trackPoint(trackFile, 7, 8, 9.0f);
    expectEveryTruncationKeepsTheCompleteRecords(trackFile, &FishDataReader::readTracks, 2);

    FishBytes swatchFile;
    swatchFile.i32(2).i32(1).i32(1);
    swatchItem(swatchFile, 1, 2, 3);
    swatchFile.i32(2).i32(2);
    swatchItem(swatchFile, 4, 5, 6);
    swatchItem(swatchFile, 7, 8, 9);
    expectEveryTruncationKeepsTheCompleteRecords(swatchFile, &FishDataReader::readRandSwatches, 3);

    FishBytes scriptFile;
    scriptFile.i32(1).u16(3).u16(3);
    for (int i = 0; i < 3; ++i) scriptItem(scriptFile, i, 1, 1);
    expectEveryTruncationKeepsTheCompleteRecords(scriptFile, &FishDataReader::readScripts, 3);

    // Cut inside the second point: the block and its first point stay.
    const TrackMap cut = parse(trackFile.prefix(4 + 4 + 8 + 3), &FishDataReader::readTracks);
    // The cut is at 4 + 4 + 8 + 3 = 19 bytes: count, block header, one point and three bytes of
    // the next.
    ASSERT_EQ(cut.at(1).size(), 1u);
    EXPECT_EQ(cut.at(1)[0].x, 1);
}

TEST(FishDataReader, HugeCountsInShortFilesStopAtTheEnd) {
    FishBytes file;
    // A file of 28 bytes claims INT32_MAX blocks of INT32_MAX items. Memory sized from such an
    // item count, at 16 bytes each, would come to about 32 GiB, a product that does not fit in 32
    // bits.
    file.i32(INT32_MAX).i32(1).i32(INT32_MAX);
    swatchItem(file, 1, 1, 1);
    EXPECT_EQ(recordCount(swatches(file)), 1u);
}

TEST(FishDataReader, RandomAndMutatedBytesNeverCrash) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(20240616);
    FishBytes valid;
    valid.i32(3).u16(1).u16(2).u32(1).u32(2).i8(1);
    lineupItem(valid, 1, 2, 3);
    valid.u32(4).u32(5).i8(0);
    valid.u16(2).u16(1).u32(6).u32(7).i8(1);
    lineupItem(valid, 4, 5, 6);
    for (int round = 0; round < 3000; ++round) {
        std::vector<unsigned char> bytes;
        // Even rounds use pure noise of 0 to 95 bytes. Odd rounds overwrite up to three bytes of a
        // valid file and cut it at a random length, which keeps much of its structure and so leads
        // further into the readers.
        if (round % 2 == 0) {
            bytes.resize(random() % 96);
            for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(random());
        } else {
            bytes = valid.all();
            for (int flips = 0; flips < 3; ++flips) bytes[random() % bytes.size()] = static_cast<unsigned char>(random());
            bytes.resize(random() % (bytes.size() + 1));
        }
        // The maps are dropped: the check is that each read returns, whatever it stored.
        parse(bytes, &FishDataReader::readLineups);
        parse(bytes, &FishDataReader::readTracks);
        parse(bytes, &FishDataReader::readRandSwatches);
        parse(bytes, &FishDataReader::readScripts);
    }
}

TEST(FishDataReader, NoBytesReadNothing) {
    // With length 0 the null pointer must not be followed, not even for the block count.
    FishDataReader reader(nullptr, 0);
    LineupMap map;
    reader.readLineups(map);
    EXPECT_TRUE(map.empty());
}

} // namespace
