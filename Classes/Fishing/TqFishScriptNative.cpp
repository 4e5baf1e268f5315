/*
 * Reads a whole data file into memory and has a FishDataReader parse it into the matching map,
 * with the file's bytes kept alive until the parsing ends.
 */
#include "TqFishScriptNative.h"

#include "files/FileUtils.h"

template <class Map>
void TqFishScript_AUTO::readFile(const std::string& relativePath, void (FishDataReader::*read)(Map&), Map& map) {
    const cocos2d::Data data = cocos2d::FileUtils::getInstance()->getDataFromFile(rootFolder + relativePath);
    FishDataReader reader(data.getBytes(), data.getSize());
    (reader.*read)(map);
}

void TqFishScript_AUTO::LoadFishLineupInfo() {
    if (lineupMap.empty()) readFile("Lineup/Lineup.bytes", &FishDataReader::readLineups, lineupMap);
}

void TqFishScript_AUTO::LoadNormalTrack() {
    if (trackMap.empty()) readFile("Track/TrackNormal.bytes", &FishDataReader::readTracks, trackMap);
}

void TqFishScript_AUTO::LoadFishScriptInfo() {
    if (scriptMap.empty()) readFile("Script/Script.bytes", &FishDataReader::readScripts, scriptMap);
}

void TqFishScript_AUTO::LoadFishRandSwatch(int index) {
    // Needed because the reader keeps the first block of a key: old swatches would otherwise win
    // over new ones.
    ReleaseFishRandSwatch();
    readFile("RandSwatch/RandSwatch_" + std::to_string(index) + ".bytes", &FishDataReader::readRandSwatches,
             randSwatchMap);
}
