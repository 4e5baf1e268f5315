#pragma once

#include "FishDataReader.h"
#include "FishDataRecords.h"

#include <string>

// The fishing data behind the script class "TqFishScript_AUTO": the four data
// files under a root folder that the scripts choose, read into maps that stay
// until they are released. The lineups, tracks and scripts load once: a load
// reads its file only while its map is empty.
class TqFishScript_AUTO {
public:
    // The prefix of every data path; no separator is added, so it normally
    // ends with "/".
    void SetRootFolderPath(const std::string& path) { rootFolder = path; }

    // <root>Lineup/Lineup.bytes
    void LoadFishLineupInfo();
    // <root>Track/TrackNormal.bytes
    void LoadNormalTrack();
    // <root>Script/Script.bytes
    void LoadFishScriptInfo();
    // <root>RandSwatch/RandSwatch_<index>.bytes; replaces the swatches held.
    void LoadFishRandSwatch(int index);

    void ReleaseLineupInfo() { lineupMap.clear(); }
    void ReleaseNormalTrack() { trackMap.clear(); }
    void ReleaseFishRandSwatch() { randSwatchMap.clear(); }
    void ReleaseScriptInfo() { scriptMap.clear(); }

    const LineupMap& getLineupMap() const { return lineupMap; }
    const TrackMap& getTrackMap() const { return trackMap; }
    const RandSwatchMap& getRandSwatchMap() const { return randSwatchMap; }
    const ScriptMap& getScriptMap() const { return scriptMap; }

private:
    // Reads the file at rootFolder + relativePath into map with the reader's
    // member for its format.
    template <class Map>
    void readFile(const std::string& relativePath, void (FishDataReader::*read)(Map&), Map& map);

    RandSwatchMap randSwatchMap;
    TrackMap trackMap;
    ScriptMap scriptMap;
    LineupMap lineupMap;
    std::string rootFolder;
};
